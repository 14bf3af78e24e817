// The checkout table: listed rows, the rules behind the generated rows, the empty rows and the
// invariants every row keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>

#include "rules/checkout.h"

namespace tolvane {

void PrintTo(const CheckoutAdvice& advice, std::ostream* out) {
    *out << '{' << advice.first << ", " << advice.second << ", " << advice.third << '}';
}

namespace {

TEST(LookUpCheckout, GivesTheListedRows) {
    struct Case {
        std::int32_t score;
        CheckoutAdvice advice;
    };
    const Case cases[] = {{2, {201, 0, 0}},       {3, {101, 201, 0}},     {26, {213, 0, 0}},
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
    for (const Case& c : cases) {
        EXPECT_EQ(LookUpCheckout(c.score), c.advice) << "score " << c.score;
    }
}

TEST(LookUpCheckout, RuleRowsFollowTheirRules) {
    struct Rule {
        std::int32_t from, to, step;
        CheckoutAdvice (*darts)(std::int32_t score);
    };
    // clang-format off
    const Rule rules[] = {
        {2, 40, 2,    [](std::int32_t s) { return CheckoutAdvice{200 + s / 2, 0, 0}; }},
        {3, 3, 1,     [](std::int32_t) { return CheckoutAdvice{101, 201, 0}; }},
        {5, 7, 2,     [](std::int32_t s) { return CheckoutAdvice{100 + s - 4, 202, 0}; }},
        {9, 15, 2,    [](std::int32_t s) { return CheckoutAdvice{100 + s - 8, 204, 0}; }},
        {17, 31, 2,   [](std::int32_t s) { return CheckoutAdvice{100 + s - 16, 208, 0}; }},
        {33, 39, 2,   [](std::int32_t s) { return CheckoutAdvice{100 + s - 32, 216, 0}; }},
        {41, 60, 1,   [](std::int32_t s) { return CheckoutAdvice{100 + s - 40, 220, 0}; }},
        {95, 99, 4,   [](std::int32_t s) { return CheckoutAdvice{320, 100 + s - 92, 216}; }},
        {101, 109, 1, [](std::int32_t s) { return CheckoutAdvice{320, 100 + s - 92, 216}; }},
        {110, 118, 1, [](std::int32_t s) { return CheckoutAdvice{320, 100 + s - 100, 220}; }},
        {120, 120, 1, [](std::int32_t) { return CheckoutAdvice{320, 120, 220}; }},
    };
    // clang-format on
    for (const Rule& rule : rules) {
        for (std::int32_t score = rule.from; score <= rule.to; score += rule.step) {
            EXPECT_EQ(LookUpCheckout(score), rule.darts(score)) << "score " << score;
        }
    }
}

TEST(LookUpCheckout, EmptyRowsAndScoresOutOfRangeGiveNoAdvice) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    const std::int32_t scores[] = {159, 162, 163, 165, 166, 168,  169,    171,    180,
                                   501, 1,   0,   -1,  -2,  -170, lowest, highest};
    for (const std::int32_t score : scores) {
        EXPECT_EQ(LookUpCheckout(score), (CheckoutAdvice{0, 0, 0})) << "score " << score;
    }
}

bool IsAllowedAdviceCode(DartCode code) {
    return (code >= 101 && code <= 120) || (code >= 201 && code <= 220) ||
           (code >= 307 && code <= 310) || (code >= 312 && code <= 320) || code == 401;
}

TEST(LookUpCheckout, EveryRowFinishesItsScoreWithADouble) {
    const std::array<std::int32_t, 7> emptyRows = {159, 162, 163, 165, 166, 168, 169};
    for (std::int32_t score = 2; score <= 170; ++score) {
        const CheckoutAdvice advice = LookUpCheckout(score);
        const std::array<DartCode, 3> darts = {advice.first, advice.second, advice.third};
        const bool expectEmpty =
            std::find(emptyRows.begin(), emptyRows.end(), score) != emptyRows.end();
        if (expectEmpty) {
            EXPECT_EQ(advice, (CheckoutAdvice{0, 0, 0})) << "score " << score;
            continue;
        }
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
        ASSERT_GT(count, 0u) << "score " << score << " has no advice";
        const DartCode last = darts[count - 1];
        EXPECT_TRUE((last >= 201 && last <= 220) || last == 401)
            << "score " << score << ": last dart " << last << " is no double";
        EXPECT_EQ(PointsOf(advice.first, advice.second, advice.third), score) << "score " << score;
    }
}

}  // namespace
}  // namespace tolvane
