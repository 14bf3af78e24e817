// Making a dart code from a ring kind and a number, and counting the points of dart codes.
#include "rules/dart_code.h"

#include <limits>

namespace {

DartCode AddNumber(DartCode base, std::int32_t number) {
    if (number > std::numeric_limits<std::int32_t>::max() - base) {
        return NoRing;
    }
    return base + number;
}

std::int32_t PointsOfOne(DartCode code) {
    if (code > 100 && code < 200) {
        return code - 100;
    }
    if (code > 200 && code < 300) {
        return 2 * (code - 200);
    }
    if (code > 300 && code < 400) {
        return 3 * (code - 300);
    }
    if (code == SingleBull) {
        return 25;
    }
    if (code == DoubleBull) {
        return 50;
    }
    return 0;
}

}  // namespace

DartCode MakeDartCode(RingKind kind, std::int32_t number) {
    switch (kind) {
        case 6:
            return DoubleBull;
        case 5:
            return SingleBull;
        case 2:
        case 4:
            return AddNumber(100, number);
        case 3:
            return AddNumber(300, number);
        case 1:
            return AddNumber(200, number);
        case 0:
            return Miss;
        default:
            return NoRing;
    }
}

std::int32_t PointsOf(DartCode a, DartCode b, DartCode c) {
    return PointsOfOne(a) + PointsOfOne(b) + PointsOfOne(c);
}
