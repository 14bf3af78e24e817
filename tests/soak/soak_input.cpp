// Drawing soak inputs at random, and their steps in replay scripts. Keys are SDL scancodes, so
// every physical key SDL knows can be pressed, most of them meaning nothing to the board.
#include "tests/soak/soak_input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "geometry/board_segments.h"
#include "geometry/command_areas.h"
#include "tests/support/replay_script.h"

namespace tolvane {
namespace {

using Random = std::mt19937_64;

// Both ends can be drawn, so callers pass the last valid value, such as kClientWidth - 1, and low
// must not exceed high. The C++ standard leaves the distribution's algorithm to the library, so a
// seed repeats its inputs only with the same standard library.
int Uniform(Random& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Next throws away what this accepts. A click outside the client area never counts, because it
// does not reach the board's handler, and the && keeps such points away from FindCommandArea.
// Moves, paints, ticks and focus fall through to false.
bool ClosesTheProgram(const SoakInput& input) {
    if (input.kind == SoakInput::Kind::Click) {
        return InClientArea(input.x, input.y) &&
               FindCommandArea(input.x, input.y) == CommandArea::ExitArea;
    }
    const bool keyed = input.kind == SoakInput::Kind::Key || input.kind == SoakInput::Kind::Hold;
    return keyed && MeaningOf(input.scancode).kind == KeyMeaning::Kind::Exit;
}

SoakInput At(SoakInput::Kind kind, int x, int y) {
    return {.kind = kind, .x = x, .y = y};
}

// Anywhere on the screen and a little beyond it: the black main window, the board window's
// border and positions no window covers.
SoakInput Anywhere(Random& random, SoakInput::Kind kind) {
    return At(kind, Uniform(random, -260, 900), Uniform(random, -200, 680));
}

SoakInput OnTheClientArea(Random& random) {
    return At(SoakInput::Kind::Click, Uniform(random, 0, kClientWidth - 1),
              Uniform(random, 0, kClientHeight - 1));
}

// Uniform in angle and radius, so bulls and trebles come up often enough for legs to be won.
SoakInput OnTheBoard(Random& random) {
    // Angle 0 points straight up and grows clockwise.
    const double angle = std::uniform_real_distribution<double>(0, 2 * std::numbers::pi)(random);
    // An even radius crowds the centre: half the clicks land within 106 of it, although that is
    // only a quarter of the circle's area.
    const double radius = std::uniform_real_distribution<double>(0, 212)(random);
    // Screen y grows downwards, hence the minus before the cosine: radius 100 at pi / 2 lands 100
    // to the right of the centre, level with it.
    return At(SoakInput::Kind::Click,
              kBoardCentreX + static_cast<int>(std::lround(radius * std::sin(angle))),
              kBoardCentreY - static_cast<int>(std::lround(radius * std::cos(angle))));
}

SoakInput InArea(Random& random, CommandArea area) {
    for (const CommandAreaBounds& bounds : kCommandAreas) {
        if (bounds.area == area) {
            // Uniform includes its upper end, so bounds.right counts as a column of the area.
            return At(SoakInput::Kind::Click, Uniform(random, bounds.left, bounds.right),
                      Uniform(random, kCommandAreaTop, kClientHeight - 1));
        }
    }
    // Reached only for an area with no row in kCommandAreas.
    return OnTheClientArea(random);
}

int RandomScancode(Random& random) {
    // SDL numbers both digit blocks 1 to 9 and then 0, so each range is ascending and holds ten
    // keys. Both digits are drawn before the choice and use up random numbers even when they are
    // not returned; moving them would change the inputs that a seed gives.
    const int digitRow = Uniform(random, SDL_SCANCODE_1, SDL_SCANCODE_0);
    const int keypadDigit = Uniform(random, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_0);
    const std::array<int, 3> oops{SDL_SCANCODE_O, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE};
    const std::array<int, 2> enter{SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER};
    // The thresholds are cumulative thousandths: 35% digit row, 15% keypad digits, 20% Enter, 7.5%
    // Oops, 0.3% N and the remaining 22.2% any key. N stays rare so that legs last long enough to
    // be won.
    const int choice = Uniform(random, 0, 999);
    if (choice < 350)
        return digitRow;
    if (choice < 500)
        return keypadDigit;
    if (choice < 700)
        return enter[static_cast<std::size_t>(Uniform(random, 0, 1))];
    if (choice < 775)
        return oops[static_cast<std::size_t>(Uniform(random, 0, 2))];
    if (choice < 778)
        return SDL_SCANCODE_N;
    // This can also hit E or repeat a key from the groups above; Next rejects E afterwards.
    return Uniform(random, 0, SDL_NUM_SCANCODES - 1);  // any key at all, most of them meaningless
}

SoakInput Keyed(Random& random, SoakInput::Kind kind) {
    SoakInput input{.kind = kind, .scancode = RandomScancode(random)};
    // A plain Key keeps repeats at 0, the value ParseInputs gives it, so a drawn key compares
    // equal after a round trip through a script.
    if (kind == SoakInput::Kind::Hold)
        input.repeats = Uniform(random, 1, 8);
    return input;
}

// Where a dart of the code lands: the middle of its ring band, in the middle of its sector.
SoakInput AtDart(DartCode code) {
    // The hundreds pick the radius and the rest names the sector: code 320 gives index 3, radius
    // 128, in sector 20.
    constexpr std::array<int, 4> kBandMiddle{0, 162, 197, 128};  // by the hundreds of the code
    // The bulls must be handled before the lookup, since their place does not come from a ring and
    // a sector.
    if (code == kDoubleBull)
        return At(SoakInput::Kind::Click, kBoardCentreX, kBoardCentreY);
    if (code == kSingleBull)
        return At(SoakInput::Kind::Click, kBoardCentreX, kBoardCentreY - 24);
    // Any other code must end in a number listed in kSectorNumbers.
    const auto sector = std::find(kSectorNumbers.begin(), kSectorNumbers.end(), code % 100);
    // Sectors are pi / 10, or 18 degrees, apart, clockwise from the top: index 5 gives pi / 2,
    // directly right of the centre.
    const double angle =
        static_cast<double>(sector - kSectorNumbers.begin()) * std::numbers::pi / 10;
    const double radius = kBandMiddle[static_cast<std::size_t>(code / 100 % 4)];
    return At(SoakInput::Kind::Click,
              kBoardCentreX + static_cast<int>(std::lround(radius * std::sin(angle))),
              kBoardCentreY - static_cast<int>(std::lround(radius * std::cos(angle))));
}

// Holds references only, so it must not outlive the generator and the match state it was built
// from.
struct Context {
    Random& random;
    const MatchState& state;
};

// A dart at the first advice on show, so that legs get finished; anywhere on the board otherwise.
SoakInput AtTheAdvice(Context& c) {
    const std::size_t first = FirstSlotOf(SideToThrow(c.state));
    for (std::size_t i = first; i < first + 3; ++i) {
        // An advice slot holds the dart code plus kAdviceOffset, which has to come off before
        // AtDart can split the code. The first advice in slot order is taken.
        if (IsAdvice(c.state.dartSlots[i]))
            return AtDart(c.state.dartSlots[i] - kAdviceOffset);
    }
    return OnTheBoard(c.random);
}

// A plain function pointer, so the lambdas in kChoices must not capture; all they need comes
// through Context.
struct Choice {
    double weight;
    SoakInput (*draw)(Context&);
};

using K = SoakInput::Kind;
// Weights are relative and need not add up to 100. They total 103, so a Key comes up in about 35%
// of draws and a New Leg click in about one of 1,030. Adding, removing or reordering rows changes
// what a seed produces.
constexpr std::array<Choice, 13> kChoices{{
    {20, [](Context& c) { return OnTheClientArea(c.random); }},
    {12, [](Context& c) { return OnTheBoard(c.random); }},
    {6, AtTheAdvice},
    {0.1, [](Context& c) { return InArea(c.random, CommandArea::NewLegArea); }},
    {3, [](Context& c) { return InArea(c.random, CommandArea::OopsArea); }},
    {4, [](Context& c) { return Anywhere(c.random, K::Click); }},
    {0.2,
     [](Context& c) {
         // Straddles the bottom edge: y 477 is the last client row and 478 the first outside,
         // while x -1 and 638 lie just past the sides.
         return At(K::Click, Uniform(c.random, -1, 638), Uniform(c.random, 477, 478));
     }},
    {12, [](Context& c) { return Anywhere(c.random, K::Move); }},
    {36, [](Context& c) { return Keyed(c.random, K::Key); }},
    {3, [](Context& c) { return Keyed(c.random, K::Hold); }},
    {0.2, [](Context&) { return SoakInput{.kind = K::Paint}; }},
    {6, [](Context&) { return SoakInput{.kind = K::Tick}; }},
    {0.5, [](Context&) { return SoakInput{.kind = K::Focus}; }},
}};

// The distribution returns positions in kChoices, so the weights must keep the table's order.
std::discrete_distribution<std::size_t> ChoiceDistribution() {
    std::array<double, kChoices.size()> weights{};
    for (std::size_t i = 0; i < kChoices.size(); ++i)
        weights[i] = kChoices[i].weight;
    return {weights.begin(), weights.end()};
}

struct KindName {
    SoakInput::Kind kind;
    std::string_view name;
    std::size_t numbers;  // how many numbers follow the name
};
// Serves writing and reading alike, so names must be unique. A new Kind needs a row here, because
// FormatInputs uses the found row without a null check.
constexpr std::array<KindName, 7> kKindNames{{
    {SoakInput::Kind::Click, "click", 2},
    {SoakInput::Kind::Move, "move", 2},
    {SoakInput::Kind::Key, "key", 1},
    {SoakInput::Kind::Hold, "hold", 2},
    {SoakInput::Kind::Paint, "paint", 0},
    {SoakInput::Kind::Tick, "tick", 0},
    {SoakInput::Kind::Focus, "focus", 0},
}};

// The numbers written after an input's name, as many as its kind takes.
std::array<std::int32_t, 2> NumbersOf(const SoakInput& input) {
    switch (input.kind) {
        case SoakInput::Kind::Click:
        case SoakInput::Kind::Move:
            return {input.x, input.y};
        case SoakInput::Kind::Key:
        case SoakInput::Kind::Hold:
            return {input.scancode, input.repeats};
        default:
            return {};
    }
}

const KindName* NameOf(SoakInput::Kind kind) {
    const auto found = std::find_if(kKindNames.begin(), kKindNames.end(),
                                    [kind](const KindName& k) { return k.kind == kind; });
    return found == kKindNames.end() ? nullptr : &*found;
}

const KindName* NameOf(std::string_view name) {
    const auto found = std::find_if(kKindNames.begin(), kKindNames.end(),
                                    [name](const KindName& k) { return k.name == name; });
    return found == kKindNames.end() ? nullptr : &*found;
}

}  // namespace

// The physical ranges are tested first, so digits do not depend on the keymap. Counting from the 1
// key and taking the remainder by 10 turns the tenth key into 0: scancode 39 gives (39 - 30 + 1) %
// 10 = 0.
KeyMeaning MeaningOf(int scancode) {
    using K = KeyMeaning::Kind;
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
        return {K::Digit, (scancode - SDL_SCANCODE_1 + 1) % 10};
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0)
        return {K::Digit, (scancode - SDL_SCANCODE_KP_1 + 1) % 10};
    // Keypad Enter has its own symbol, SDLK_KP_ENTER, which the switch below does not list.
    if (scancode == SDL_SCANCODE_KP_ENTER)
        return {K::Enter};
    switch (SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode))) {
        case SDLK_n:
            return {K::NewLeg};
        case SDLK_e:
            return {K::Exit};
        case SDLK_o:
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return {K::Oops};
        case SDLK_RETURN:
        case SDLK_RETURN2:
            return {K::Enter};
        default:
            return {K::None};
    }
}

TestKey KeyOf(int scancode) {
    return {SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)), scancode};
}

RandomInputs::RandomInputs(std::uint64_t seed) : random_(seed), pick_(ChoiceDistribution()) {}

// Redraws until the input leaves the program running. Rejected draws also advance random_, but the
// result still depends only on the seed and the states passed in, since the advice choice reads
// the match.
SoakInput RandomInputs::Next(const MatchState& state) {
    Context context{random_, state};
    while (true) {
        const SoakInput input = kChoices[pick_(random_)].draw(context);
        if (!ClosesTheProgram(input))
            return input;
    }
}

std::string FormatInputs(const std::vector<SoakInput>& inputs) {
    std::string text;
    for (const SoakInput& input : inputs) {
        const KindName* kind = NameOf(input.kind);
        const std::array<std::int32_t, 2> numbers = NumbersOf(input);
        text += text.empty() ? "" : " ";
        text += FormatStep(kind->name, std::span(numbers).first(kind->numbers));
    }
    return text;
}

std::optional<std::vector<SoakInput>> ParseInputs(std::string_view text, std::string* error) {
    std::vector<SoakInput> inputs;
    for (const std::string_view written : SplitScript(text)) {
        const std::optional<ScriptStep> step = ParseStep(written);
        const KindName* kind = step ? NameOf(step->name) : nullptr;
        // Rejects an unreadable step, an unknown name and a wrong count, such as click with one
        // number. The count check is what makes the indexing of n below valid. One bad step
        // discards the whole script, and *error is written only then, so error must point to a
        // string.
        if (!kind || step->numbers.size() != kind->numbers) {
            *error = written;
            return std::nullopt;
        }
        SoakInput input{.kind = kind->kind};
        const std::vector<std::int32_t>& n = step->numbers;
        if (kind->kind == SoakInput::Kind::Click || kind->kind == SoakInput::Kind::Move) {
            input.x = n[0];
            input.y = n[1];
        } else if (kind->numbers > 0) {
            input.scancode = n[0];
            input.repeats = kind->numbers > 1 ? n[1] : 0;
        }
        inputs.push_back(input);
    }
    return inputs;
}

}  // namespace tolvane
