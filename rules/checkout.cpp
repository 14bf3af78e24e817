// The checkout table, built at compile time: rule rows generated, the other rows typed in.
#include "rules/checkout.h"

#include <array>
#include <cstddef>

namespace tolvane {
namespace {

// Answers a remaining score from a constant array of 169 rows, indexed by the score minus 2.
// BuildTable fills it from two sources, the rows RuleRow computes and those in kTypedRows, and a
// static_assert proves that the two never claim the same score. A row that neither source fills
// stays all zero, so a first dart of 0 means that there is no advice. At run time LookUpCheckout
// only checks the range and reads a row.
constexpr std::int32_t kLowestCheckout = 2;
constexpr std::int32_t kHighestCheckout = 170;
constexpr std::size_t kRowCount = kHighestCheckout - kLowestCheckout + 1;
using CheckoutRows = std::array<CheckoutAdvice, kRowCount>;

// The argument of S, D and T is the number on the board, not the points: D(20) is code 220 and
// scores 40, T(20) is code 320 and scores 60.
constexpr DartCode S(std::int32_t n) {
    return 100 + n;
}
constexpr DartCode D(std::int32_t n) {
    return 200 + n;
}
constexpr DartCode T(std::int32_t n) {
    return 300 + n;
}

// Carries its own score because the typed scores have gaps, so a row's position says nothing. The
// darts must add up to the score, as in 61 = 21 + 40; the static_assert below tests only the
// score, not this sum.
struct TypedRow {
    std::int32_t score;
    CheckoutAdvice darts;
};

// Finishes that follow no simple rule: first the two-dart rows (a triple, then a double), then
// the three-dart rows.
// clang-format off
constexpr std::array<TypedRow, 82> kTypedRows{{
    {61, {T(7), D(20), 0}},       {62, {T(10), D(16), 0}},      {63, {T(13), D(12), 0}},
    {64, {T(8), D(20), 0}},       {65, {T(15), D(10), 0}},      {66, {T(10), D(18), 0}},
    {67, {T(9), D(20), 0}},       {68, {T(16), D(10), 0}},      {69, {T(19), D(6), 0}},
    {70, {T(18), D(8), 0}},       {71, {T(13), D(16), 0}},      {72, {T(20), D(6), 0}},
    {73, {T(19), D(8), 0}},       {74, {T(14), D(16), 0}},      {75, {T(15), D(15), 0}},
    {76, {T(20), D(8), 0}},       {77, {T(15), D(16), 0}},      {78, {T(14), D(18), 0}},
    {79, {T(13), D(20), 0}},      {80, {T(16), D(16), 0}},      {81, {T(15), D(18), 0}},
    {82, {T(14), D(20), 0}},      {83, {T(17), D(16), 0}},      {84, {T(16), D(18), 0}},
    {85, {T(15), D(20), 0}},      {86, {T(18), D(16), 0}},      {87, {T(17), D(18), 0}},
    {88, {T(18), D(17), 0}},      {89, {T(19), D(16), 0}},      {90, {T(18), D(18), 0}},
    {91, {T(17), D(20), 0}},      {92, {T(20), D(16), 0}},      {93, {T(19), D(18), 0}},
    {94, {T(18), D(20), 0}},      {96, {T(20), D(18), 0}},      {97, {T(19), D(20), 0}},
    {98, {T(20), D(19), 0}},      {100, {T(20), D(20), 0}},     {119, {T(19), T(10), D(16)}},
    {121, {T(15), T(20), D(8)}},  {122, {T(20), T(18), D(4)}},  {123, {T(20), T(13), D(12)}},
    {124, {T(20), D(16), D(16)}}, {125, {T(15), D(20), D(20)}}, {126, {T(20), T(18), D(6)}},
    {127, {T(19), T(18), D(8)}},  {128, {T(20), T(12), D(16)}}, {129, {T(20), T(19), D(6)}},
    {130, {T(20), T(18), D(8)}},  {131, {T(20), T(13), D(16)}}, {132, {T(20), D(20), D(16)}},
    {133, {T(20), T(19), D(8)}},  {134, {T(20), T(14), D(16)}}, {135, {T(20), T(15), D(15)}},
    {136, {T(20), T(20), D(8)}},  {137, {T(20), T(15), D(16)}}, {138, {T(20), T(14), D(18)}},
    {139, {T(20), T(13), D(20)}}, {140, {T(20), T(16), D(16)}}, {141, {T(20), T(15), D(18)}},
    {142, {T(20), T(14), D(20)}}, {143, {T(20), T(17), D(16)}}, {144, {T(20), T(20), D(12)}},
    {145, {T(20), T(15), D(20)}}, {146, {T(20), T(18), D(16)}}, {147, {T(20), T(17), D(18)}},
    {148, {T(20), T(16), D(20)}}, {149, {T(20), T(19), D(16)}}, {150, {T(20), T(18), D(18)}},
    {151, {T(20), T(17), D(20)}}, {152, {T(20), T(20), D(16)}}, {153, {T(20), T(19), D(18)}},
    {154, {T(20), T(18), D(20)}}, {155, {T(20), T(19), D(19)}}, {156, {T(20), T(20), D(18)}},
    {157, {T(20), T(19), D(20)}}, {158, {T(20), T(20), D(19)}}, {160, {T(20), T(20), D(20)}},
    {161, {T(20), T(17), kDoubleBull}}, {164, {T(20), T(18), kDoubleBull}},
    {167, {T(20), T(19), kDoubleBull}}, {170, {T(20), T(20), kDoubleBull}},
}};
// clang-format on

// The double worth the largest power of two below an odd score up to 39, the single the rest.
constexpr CheckoutAdvice OddFinishUpTo39(std::int32_t score) {
    // Needs an odd score of at least 3. For 39 the loop runs 2, 4, 8, 16, 32 and stops as 64 is
    // too large, giving single 7 and double 16; for 3 it stops at once with single 1 and double 1.
    // Starting at 2 keeps the value even, so halving it names a real double.
    std::int32_t doublePoints = 2;
    while (doublePoints * 2 < score) {
        doublePoints *= 2;
    }
    return {S(score - doublePoints), D(doublePoints / 2), 0};
}

// The rows that follow a rule; all zero for the scores whose rows are typed in or empty.
constexpr CheckoutAdvice RuleRow(std::int32_t score) {
    // The branches run upwards and each relies on the earlier ones having returned. This one also
    // relies on the callers starting at 2, since a score of 0 would yield the code 200.
    if (score <= 40) {
        return score % 2 == 0 ? CheckoutAdvice{D(score / 2), 0, 0} : OddFinishUpTo39(score);
    }
    // Double 20 takes 40 points and leaves a single from 1 to 20: 57 becomes single 17, double 20.
    if (score <= 60) {
        return {S(score - 40), D(20), 0};
    }
    // Triple 20 and double 16 make 92, so the single covers the rest: 95 needs single 3, 109 needs
    // single 17. The scores 96, 97, 98 and 100 are left out because typed rows finish them in two
    // darts.
    if (score == 95 || score == 99 || (score >= 101 && score <= 109)) {
        return {T(20), S(score - 92), D(16)};
    }
    // Here the fixed darts make 100: 110 needs single 10 and 120 needs single 20. The formula
    // would fit 119 too, but that score has a typed row.
    if ((score >= 110 && score <= 118) || score == 120) {
        return {T(20), S(score - 100), D(20)};
    }
    return {0, 0, 0};
}

constexpr CheckoutRows BuildTable() {
    CheckoutRows table{};
    for (std::int32_t score = kLowestCheckout; score <= kHighestCheckout; ++score) {
        table[score - kLowestCheckout] = RuleRow(score);
    }
    // Plain overwriting is enough here, because the static_assert below rejects a typed row that
    // would replace a rule's row.
    for (const TypedRow& row : kTypedRows) {
        table[row.score - kLowestCheckout] = row.darts;
    }
    return table;
}

// A typed row must land on a score in range that no rule and no other typed row has claimed.
constexpr bool TypedRowsFillOnlyFreeScores() {
    std::array<bool, kRowCount> claimed{};
    for (std::int32_t score = kLowestCheckout; score <= kHighestCheckout; ++score) {
        claimed[score - kLowestCheckout] = RuleRow(score).first != 0;
    }
    for (const TypedRow& row : kTypedRows) {
        // The range tests must come first, as they keep the index into claimed within its bounds.
        if (row.score < kLowestCheckout || row.score > kHighestCheckout ||
            claimed[row.score - kLowestCheckout]) {
            return false;
        }
        // Marking the score makes a second typed row for it fail the test above, so duplicates are
        // caught as well as clashes with a rule.
        claimed[row.score - kLowestCheckout] = true;
    }
    return true;
}
static_assert(TypedRowsFillOnlyFreeScores(), "a typed checkout row overlaps another row");

constexpr CheckoutRows kCheckoutTable = BuildTable();

}  // namespace

CheckoutAdvice LookUpCheckout(std::int32_t remainingScore) {
    // Scores outside the table are ordinary input: a player on 441 simply gets no advice.
    if (remainingScore < kLowestCheckout || remainingScore > kHighestCheckout) {
        return {0, 0, 0};
    }
    return kCheckoutTable[remainingScore - kLowestCheckout];
}

}  // namespace tolvane
