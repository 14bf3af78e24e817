// The checkout table: listed rows, every row that follows a rule, the empty rows and the
// invariants every row keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <span>

#include "rules/checkout.h"

namespace tolvane {

// GoogleTest finds this overload by argument-dependent lookup, which does not search an unnamed
// namespace, so it stands outside the one below. Without a printer a failed comparison would show
// the raw bytes of the advice.
void PrintTo(const CheckoutAdvice& advice, std::ostream* out) {
    *out << '{' << advice.first << ", " << advice.second << ", " << advice.third << '}';
}

namespace {

struct Row {
    std::int32_t score;
    CheckoutAdvice advice;
};

void ExpectRows(std::span<const Row> rows) {
    for (const Row& row : rows) {
        EXPECT_EQ(LookUpCheckout(row.score), row.advice) << "score " << row.score;
    }
}

// A code holds its ring in the hundreds and its number in the rest: 119 is {319, 310, 216}, that
// is 57 + 30 + 32. Places not needed are 0 and stand at the end.
TEST(LookUpCheckout, GivesTheListedRows) {
    const Row cases[] = {{2, {201, 0, 0}},       {3, {101, 201, 0}},     {26, {213, 0, 0}},
                         {28, {214, 0, 0}},      {30, {215, 0, 0}},      {39, {107, 216, 0}},
                         {40, {220, 0, 0}},      {41, {101, 220, 0}},    {60, {120, 220, 0}},
                         {61, {307, 220, 0}},    {62, {310, 216, 0}},    {75, {315, 215, 0}},
                         {88, {318, 217, 0}},    {94, {318, 220, 0}},    {95, {320, 103, 216}},
                         {96, {320, 218, 0}},    {98, {320, 219, 0}},    {99, {320, 107, 216}},
                         {100, {320, 220, 0}},   {101, {320, 109, 216}}, {110, {320, 110, 220}},
                         {119, {319, 310, 216}}, {120, {320, 120, 220}}, {121, {315, 320, 208}},
                         {124, {320, 216, 216}}, {125, {315, 220, 220}}, {127, {319, 318, 208}},
                         {132, {320, 220, 216}}, {135, {320, 315, 215}}, {155, {320, 319, 219}},
                         {158, {320, 320, 219}}, {160, {320, 320, 220}}, {161, {320, 317, 401}},
                         {164, {320, 318, 401}}, {167, {320, 319, 401}}, {170, {320, 320, 401}}};
    ExpectRows(cases);
}

// Every row that follows a rule, written out: the even scores to 40 as their double alone, the odd
// ones to 39 as a single and the double worth the largest power of two below the score, 41 to 60
// as a single and double 20, and the three-dart rows of 95, 99, 101 to 118 and 120.
TEST(LookUpCheckout, GivesEveryRuleRow) {
    // clang-format off
    const Row cases[] = {
        {2, {201, 0, 0}}, {3, {101, 201, 0}}, {4, {202, 0, 0}}, {5, {101, 202, 0}},
        {6, {203, 0, 0}}, {7, {103, 202, 0}}, {8, {204, 0, 0}}, {9, {101, 204, 0}},
        {10, {205, 0, 0}}, {11, {103, 204, 0}}, {12, {206, 0, 0}}, {13, {105, 204, 0}},
        {14, {207, 0, 0}}, {15, {107, 204, 0}}, {16, {208, 0, 0}}, {17, {101, 208, 0}},
        {18, {209, 0, 0}}, {19, {103, 208, 0}}, {20, {210, 0, 0}}, {21, {105, 208, 0}},
        {22, {211, 0, 0}}, {23, {107, 208, 0}}, {24, {212, 0, 0}}, {25, {109, 208, 0}},
        {26, {213, 0, 0}}, {27, {111, 208, 0}}, {28, {214, 0, 0}}, {29, {113, 208, 0}},
        {30, {215, 0, 0}}, {31, {115, 208, 0}}, {32, {216, 0, 0}}, {33, {101, 216, 0}},
        {34, {217, 0, 0}}, {35, {103, 216, 0}}, {36, {218, 0, 0}}, {37, {105, 216, 0}},
        {38, {219, 0, 0}}, {39, {107, 216, 0}}, {40, {220, 0, 0}}, {41, {101, 220, 0}},
        {42, {102, 220, 0}}, {43, {103, 220, 0}}, {44, {104, 220, 0}}, {45, {105, 220, 0}},
        {46, {106, 220, 0}}, {47, {107, 220, 0}}, {48, {108, 220, 0}}, {49, {109, 220, 0}},
        {50, {110, 220, 0}}, {51, {111, 220, 0}}, {52, {112, 220, 0}}, {53, {113, 220, 0}},
        {54, {114, 220, 0}}, {55, {115, 220, 0}}, {56, {116, 220, 0}}, {57, {117, 220, 0}},
        {58, {118, 220, 0}}, {59, {119, 220, 0}}, {60, {120, 220, 0}}, {95, {320, 103, 216}},
        {99, {320, 107, 216}}, {101, {320, 109, 216}}, {102, {320, 110, 216}},
        {103, {320, 111, 216}}, {104, {320, 112, 216}}, {105, {320, 113, 216}},
        {106, {320, 114, 216}}, {107, {320, 115, 216}}, {108, {320, 116, 216}},
        {109, {320, 117, 216}}, {110, {320, 110, 220}}, {111, {320, 111, 220}},
        {112, {320, 112, 220}}, {113, {320, 113, 220}}, {114, {320, 114, 220}},
        {115, {320, 115, 220}}, {116, {320, 116, 220}}, {117, {320, 117, 220}},
        {118, {320, 118, 220}}, {120, {320, 120, 220}},
    };
    // clang-format on
    ExpectRows(cases);
}

// Two kinds of score share the empty answer: seven between 2 and 170 that three darts ending on a
// double cannot make, and those outside that range. 180 can be thrown, but only with three
// trebles, so no double ends it.
TEST(LookUpCheckout, EmptyRowsAndScoresOutOfRangeGiveNoAdvice) {
    // The extreme values would expose a lookup that subtracts an offset from the score before
    // checking its range, since that can overflow.
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    const std::int32_t scores[] = {159, 162, 163, 165, 166, 168,  169,    171,    180,
                                   501, 1,   0,   -1,  -2,  -170, lowest, highest};
    for (const std::int32_t score : scores) {
        // The extra parentheses keep the preprocessor from splitting the braced list into several
        // macro arguments at its commas.
        EXPECT_EQ(LookUpCheckout(score), (CheckoutAdvice{0, 0, 0})) << "score " << score;
    }
}

// Rows may use singles and doubles 1 to 20, trebles 7 to 10 and 12 to 20, and the double bull 401.
// Treble 11, the trebles below 7 and the single bull 400 are rejected, so a new row that uses one
// needs a change here too.
bool IsAllowedAdviceCode(DartCode code) {
    return (code >= 101 && code <= 120) || (code >= 201 && code <= 220) ||
           (code >= 307 && code <= 310) || (code >= 312 && code <= 320) || code == 401;
}

TEST(LookUpCheckout, EveryRowFinishesItsScoreWithADouble) {
    // The same seven scores as in the test above; if a row gains or loses its advice, both lists
    // have to change.
    const std::array<std::int32_t, 7> emptyRows = {159, 162, 163, 165, 166, 168, 169};
    // The range runs from double 1 alone, worth 2, to 60 + 60 + 50 with the double bull last.
    for (std::int32_t score = 2; score <= 170; ++score) {
        const CheckoutAdvice advice = LookUpCheckout(score);
        const std::array<DartCode, 3> darts = {advice.first, advice.second, advice.third};
        const bool expectEmpty =
            std::find(emptyRows.begin(), emptyRows.end(), score) != emptyRows.end();
        // An empty row has no last dart, so it must skip the checks on the count and on the final
        // double.
        if (expectEmpty) {
            EXPECT_EQ(advice, (CheckoutAdvice{0, 0, 0})) << "score " << score;
            continue;
        }
        // Counts the darts before the first 0. A row such as {320, 0, 216} gives 1, and the loop
        // below then fails on the third dart because a code follows the gap.
        std::size_t count = 0;
        while (count < darts.size() && darts[count] != 0) {
            ++count;
        }
        for (std::size_t i = 0; i < darts.size(); ++i) {
            if (i >= count) {
                EXPECT_EQ(darts[i], 0) << "score " << score << ": gap before dart " << i + 1;
                continue;
            }
            EXPECT_TRUE(IsAllowedAdviceCode(darts[i]))
                << "score " << score << ": dart " << i + 1 << " is " << darts[i];
        }
        // This has to stop the test: count is unsigned, so at 0 the index count - 1 would wrap to
        // a huge value.
        ASSERT_GT(count, 0u) << "score " << score << " has no advice";
        const DartCode last = darts[count - 1];
        EXPECT_TRUE((last >= 201 && last <= 220) || last == 401)
            << "score " << score << ": last dart " << last << " is no double";
        // Zeros add nothing, so rows of one, two and three darts share this check: 95 is 60 + 3 +
        // 32.
        EXPECT_EQ(PointsOf(advice.first, advice.second, advice.third), score) << "score " << score;
    }
}

}  // namespace
}  // namespace tolvane
