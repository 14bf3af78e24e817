// The round brush: distance of each pixel centre from the strokes' segments.
#include "brush.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Projects p onto the line through a and b and clamps the result to the segment, which rounds the
// stroke's ends. With a (0, 0), b (10, 0) and p (13, 4), t is 130 / 100, clamped to 1, and the
// distance is hypot(3, 4) = 5.
double DistanceToSegment(Point p, Point a, Point b) {
    const double abx = b.x - a.x, aby = b.y - a.y;
    const double lengthSquared = abx * abx + aby * aby;
    double t = 0.0;
    // A dot or a repeated point has no length; t stays 0, which avoids dividing by zero and
    // measures from a.
    if (lengthSquared > 0.0) {
        t = std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / lengthSquared, 0.0, 1.0);
    }
    return std::hypot(p.x - (a.x + t * abx), p.y - (a.y + t * aby));
}

double DistanceToStroke(Point p, const Stroke& stroke) {
    // Needs at least one point, which PaintStrokes checks first. Starting from a segment of no
    // length covers the single-point stroke.
    double best = DistanceToSegment(p, stroke.front(), stroke.front());
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        best = std::min(best, DistanceToSegment(p, stroke[i - 1], stroke[i]));
    }
    return best;
}

}  // namespace

Stroke Arc(Point centre, double rx, double ry, double fromDegrees, double toDegrees) {
    // One point per three degrees keeps the chords well under a pixel from the true curve.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::abs(toDegrees - fromDegrees) / 3.0)));
    Stroke points;
    // Both ends are included: 0 to 90 degrees takes 30 steps and gives 31 points.
    for (int i = 0; i <= steps; ++i) {
        const double degrees = fromDegrees + (toDegrees - fromDegrees) * i / steps;
        const double radians = degrees * std::numbers::pi / 180.0;
        points.push_back({centre.x + rx * std::sin(radians), centre.y - ry * std::cos(radians)});
    }
    return points;
}

// The last point of stroke and the first of tail become neighbours, so painting joins them with a
// straight segment.
void Extend(Stroke& stroke, const Stroke& tail) {
    stroke.insert(stroke.end(), tail.begin(), tail.end());
}

void PaintStrokes(IndexedImage& image, std::span<const Stroke> strokes, double radius, Colour ink) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Point centre{x + 0.5, y + 0.5};
            const bool inked = std::any_of(strokes.begin(), strokes.end(), [&](const Stroke& s) {
                return !s.empty() && DistanceToStroke(centre, s) <= radius;
            });
            if (inked)
                image.Set(x, y, ink);
        }
    }
}
