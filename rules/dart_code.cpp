// Making a dart code from a ring kind and a number, and counting the points of dart codes.
#include "rules/dart_code.h"

#include <limits>

namespace tolvane {
namespace {

DartCode AddNumber(DartCode base, std::int32_t number) {
    if (number > std::numeric_limits<std::int32_t>::max() - base) {
        return kNoRing;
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
    if (code == kSingleBull) {
        return 25;
    }
    if (code == kDoubleBull) {
        return 50;
    }
    return 0;
}

}  // namespace

DartCode MakeDartCode(RingKind kind, std::int32_t number) {
    switch (kind) {
        case RingKind::DoubleBull:
            return kDoubleBull;
        case RingKind::SingleBull:
            return kSingleBull;
        case RingKind::OuterSingle:
        case RingKind::InnerSingle:
            return AddNumber(100, number);
        case RingKind::TripleRing:
            return AddNumber(300, number);
        case RingKind::DoubleRing:
            return AddNumber(200, number);
        case RingKind::OffBoard:
            return kMiss;
    }
    return kNoRing;  // a value cast from outside the enumeration
}

std::int32_t PointsOf(DartCode a, DartCode b, DartCode c) {
    return PointsOfOne(a) + PointsOfOne(b) + PointsOfOne(c);
}

}  // namespace tolvane
