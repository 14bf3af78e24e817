// The board picture and the hit-test agree: every wire lies on a boundary the hit-test draws,
// every boundary has its wire, and every segment shows the colour of what the hit-test says is
// there. So a click always lands in the segment the player sees.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/board_segments.h"
#include "picture_probes.h"
#include "resources/ids.h"

namespace tolvane {
namespace {

using namespace testsupport;

// The client area the pointer can reach.
constexpr int kClientWidth = 638;
constexpr int kClientHeight = 478;
// How far a wire's middle may stand from the boundary it marks.
constexpr double kTolerance = 2.0;

bool DarkSinglesSector(std::int32_t number) {
    for (std::int32_t dark : {20, 18, 13, 10, 2, 3, 7, 8, 14, 12}) {
        if (number == dark)
            return true;
    }
    return false;
}

// The colour the picture shows for the segment the hit-test names, away from its wires.
Rgb SegmentColour(HitResult hit) {
    switch (hit.ringKind) {
        case RingKind::DoubleRing:
        case RingKind::TripleRing:
            return DarkSinglesSector(hit.number) ? kRed : kDarkGreen;
        case RingKind::OuterSingle:
        case RingKind::InnerSingle:
            return DarkSinglesSector(hit.number) ? kBlack : kLightGrey;
        case RingKind::SingleBull:
            return kRed;
        case RingKind::DoubleBull:
            return kDarkGreen;
        default:
            return kPurple;
    }
}

// What a player tells apart: the ring and, where it scores by sector, the number.
std::int32_t Segment(HitResult hit) {
    const auto ring = static_cast<std::int32_t>(hit.ringKind);
    const bool bySector = ring >= 1 && ring <= 4;
    return ring * 100 + (bySector ? hit.number : 0);
}

std::string Where(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Along rays from the centre: wherever the hit-test's ring changes, a wire runs within the
// tolerance, and a few pixels to either side the picture shows the segments the hit-test names.
TEST(BoardAndHitTest, WiresStandOnTheHitTestsRingBoundaries) {
    const DecodedImage board = ProgramPicture(kBoardPictureId);
    // Sector middles and the angles half-way to their sides, clear of the radial wires.
    for (double degrees : {0.0, 4.5, 36.0, 85.5, 90.0, 148.5, 180.0, 211.5, 270.0, 274.5, 337.5}) {
        const double radians = degrees * std::numbers::pi / 180.0;
        const auto x = [&](double r) {
            return static_cast<int>(std::lround(kBoardCentreX + r * std::sin(radians)));
        };
        const auto y = [&](double r) {
            return static_cast<int>(std::lround(kBoardCentreY - r * std::cos(radians)));
        };
        RingKind previousRing = HitTest(kBoardCentreX, kBoardCentreY).ringKind;
        for (double r = 0; r <= 212; r += 0.25) {
            const RingKind ring = HitTest(x(r), y(r)).ringKind;
            if (ring == previousRing)
                continue;
            previousRing = ring;
            bool wire = false;
            for (double w = r - kTolerance; w <= r + kTolerance; w += 0.25) {
                wire = wire || board.At(x(w), y(w)) == kBlack;
            }
            EXPECT_TRUE(wire) << degrees << " degrees: the hit-test's ring changes at radius " << r
                              << " and no wire lies within " << kTolerance << " pixels";
            for (double side : {r - 4, r + 4}) {
                const HitResult hit = HitTest(x(side), y(side));
                const Rgb shown = board.At(x(side), y(side));
                const bool lettering = hit.ringKind == RingKind::OffBoard && shown == kYellow;
                EXPECT_TRUE(shown == SegmentColour(hit) || lettering)
                    << degrees << " degrees, radius " << side << ": pixel (" << x(side) << ", "
                    << y(side) << ") shows " << shown << ", the hit-test says ring "
                    << static_cast<int>(hit.ringKind) << " number " << hit.number;
            }
        }
    }
}

class BoardAgainstHitTest : public ::testing::Test {
  protected:
    BoardAgainstHitTest() {
        for (int y = 0; y < kClientHeight; ++y) {
            for (int x = 0; x < kClientWidth; ++x)
                hits_.push_back(HitTest(x, y));
        }
    }
    HitResult Hit(int x, int y) const {
        return hits_[static_cast<std::size_t>(y * kClientWidth + x)];
    }
    static bool InClient(int x, int y) {
        return x >= 0 && y >= 0 && x < kClientWidth && y < kClientHeight;
    }
    // Whether a pixel within the tolerance of (x, y) lies in another segment. Half a pixel more
    // allows for the whole-pixel positions on the far side of a slanted boundary.
    bool NearBoundary(int x, int y) const {
        constexpr double kReach = kTolerance + 0.5;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                if (dx * dx + dy * dy > kReach * kReach || !InClient(x + dx, y + dy))
                    continue;
                if (Segment(Hit(x + dx, y + dy)) != Segment(Hit(x, y)))
                    return true;
            }
        }
        return false;
    }
    // Whether (x, y) touches a black pixel that stands on a boundary.
    bool BesideWire(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (InClient(nx, ny) && board_.At(nx, ny) == kBlack && NearBoundary(nx, ny)) {
                    return true;
                }
            }
        }
        return false;
    }
    bool NearColour(int x, int y, Rgb colour) const {
        const int reach = static_cast<int>(kTolerance);
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (dx * dx + dy * dy > kTolerance * kTolerance ||
                    !board_.Contains(x + dx, y + dy)) {
                    continue;
                }
                if (board_.At(x + dx, y + dy) == colour)
                    return true;
            }
        }
        return false;
    }

    const DecodedImage board_ = ProgramPicture(kBoardPictureId);

  private:
    std::vector<HitResult> hits_;
};

TEST_F(BoardAgainstHitTest, EverySegmentShowsTheColourOfWhatTheHitTestFindsThere) {
    int failures = 0;
    for (int y = 0; y < kClientHeight && failures < 5; ++y) {
        for (int x = 0; x < kClientWidth && failures < 5; ++x) {
            const HitResult hit = Hit(x, y);
            const Rgb shown = board_.At(x, y);
            const Rgb segment = SegmentColour(hit);
            const bool wire = shown == kBlack && segment != kBlack;
            const bool shadow = (shown == kDarkGrey && segment == kLightGrey) ||
                                (shown == kDarkRed && segment == kRed);
            const bool lettering = shown == kYellow && hit.ringKind == RingKind::OffBoard;
            if (shown == segment || lettering)
                continue;
            if (wire && NearBoundary(x, y))
                continue;
            if (shadow && BesideWire(x, y))
                continue;
            ++failures;
            ADD_FAILURE() << "pixel " << Where(x, y) << " shows " << shown
                          << "; the hit-test says ring " << static_cast<int>(hit.ringKind)
                          << ", number " << hit.number << ", shown as " << segment;
        }
    }
}

TEST_F(BoardAgainstHitTest, EveryBoundaryBetweenSegmentsHasItsWire) {
    int failures = 0;
    for (int y = 0; y + 1 < kClientHeight && failures < 5; ++y) {
        for (int x = 0; x + 1 < kClientWidth && failures < 5; ++x) {
            for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                if (Segment(Hit(x, y)) == Segment(Hit(nx, ny)))
                    continue;
                if (NearColour(x, y, kBlack))
                    continue;
                ++failures;
                ADD_FAILURE() << "the hit-test changes from ring "
                              << static_cast<int>(Hit(x, y).ringKind) << " number "
                              << Hit(x, y).number << " at " << Where(x, y) << " to ring "
                              << static_cast<int>(Hit(nx, ny).ringKind) << " number "
                              << Hit(nx, ny).number << " at " << Where(nx, ny)
                              << " with no wire within " << kTolerance << " pixels";
            }
        }
    }
}

}  // namespace
}  // namespace tolvane
