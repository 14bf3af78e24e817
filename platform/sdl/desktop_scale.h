// How many screen pixels a side each board pixel takes: the desktop's scale as the system reports
// it, in whole pixels, and only as far as the board still fits on the screen.
#pragma once

namespace tolvane::platform {

// The desktop's scale as the system reports it, 1.0 being 96 dpi (Windows: the primary monitor's
// DPI; X11: the Xft.dpi resource, else GDK_SCALE; elsewhere 1.0). Needs SDL's video started.
double SystemDesktopScale();

// The whole pixels a side for each logical pixel: the scale rounded to the nearest whole number
// (halves up), reduced while the screen divided by it is smaller than 640 x 480; never below 1.
// A scale that is not a finite positive number counts as 1.
int WholePixelScale(double desktopScale, int screenWidth, int screenHeight);

}  // namespace tolvane::platform
