// A round brush drawn along polylines, for hand-lettered glyphs and hand-drawn marks. Pixels are
// either inked or left alone: there is no anti-aliasing, so only palette colours occur.
#pragma once

#include <span>
#include <vector>

#include "indexed_image.h"

struct Point {
    double x;
    double y;
};

// One continuous brush movement through its points; a single point is a dot.
using Stroke = std::vector<Point>;

// Points along an elliptical arc around centre with radii rx and ry. Angles are in degrees,
// measured clockwise from straight up (12 o'clock) as seen on the screen; the arc runs from
// fromDegrees to toDegrees, backwards when toDegrees is the smaller.
Stroke Arc(Point centre, double rx, double ry, double fromDegrees, double toDegrees);

// Appends the points of tail to stroke, so a stroke can be built from pieces.
void Extend(Stroke& stroke, const Stroke& tail);

// Inks every pixel whose centre lies within radius of one of the strokes.
void PaintStrokes(IndexedImage& image, std::span<const Stroke> strokes, double radius, Colour ink);
