// Hit-test by distance and angle from the board centre.
// Offsets and their squares are 64-bit, so no position overflows; results agree with 32-bit
// arithmetic wherever that does not overflow.
#include "geometry/board_segments.h"

#include <cmath>
#include <cstddef>

namespace tolvane {
namespace {

struct RingBand {
    std::int32_t outerRadius;
    RingKind kindInside;
};

// Outermost first; each band the position lies inside overrides the one before.
constexpr std::array<RingBand, 6> kRingBands{{
    {kDoubleRingOuterRadius, RingKind::DoubleRing},
    {kDoubleRingInnerRadius, RingKind::OuterSingle},
    {kTripleRingOuterRadius, RingKind::TripleRing},
    {kTripleRingInnerRadius, RingKind::InnerSingle},
    {kSingleBullOuterRadius, RingKind::SingleBull},
    {kDoubleBullOuterRadius, RingKind::DoubleBull},
}};

// q is a whole number, so comparing it with the squared radii gives the same bands as
// comparing its square root with the radii.
RingKind RingKindAt(std::uint64_t squaredDistance) {
    RingKind kind = RingKind::OffBoard;
    for (const RingBand& band : kRingBands) {
        const auto radius = static_cast<std::uint64_t>(band.outerRadius);
        if (squaredDistance < radius * radius) {
            kind = band.kindInside;
        }
    }
    return kind;
}

// The angle is measured from straight below, positive towards the right: atan2(dx, dy). The
// constants and the order of operations are fixed, because they decide the sector of the
// positions on the four diagonals (the sector above each diagonal on screen).
std::int32_t SectorNumberAt(std::int64_t dx, std::int64_t dy) {
    const double angle = std::atan2(static_cast<double>(dx), static_cast<double>(dy));
    const double turns = ((3.14159265 - angle) * 20) * 0.15915494327375637 + 0.5;
    // atan2 lies in [-pi, pi], so turns lies in [0.49..., 20.5] and the index in 0 to 20.
    auto sector = static_cast<std::int32_t>(std::floor(turns));
    if (sector == 20) {
        sector = 0;
    }
    return kSectorNumbers[static_cast<std::size_t>(sector)];
}

}  // namespace

HitResult HitTest(std::int32_t x, std::int32_t y) {
    const std::int64_t dx = std::int64_t{x} - kBoardCentreX;
    const std::int64_t dy = std::int64_t{y} - kBoardCentreY;
    // Each square is below 2^63; their sum can exceed it, but not 2^64.
    const std::uint64_t squaredDistance =
        static_cast<std::uint64_t>(dx * dx) + static_cast<std::uint64_t>(dy * dy);
    return {RingKindAt(squaredDistance), SectorNumberAt(dx, dy)};
}

}  // namespace tolvane
