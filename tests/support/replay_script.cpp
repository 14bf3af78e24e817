// Reading and writing the steps of replay scripts.
#include "tests/support/replay_script.h"

#include <cctype>
#include <charconv>

namespace tolvane {

// Converts between the text of a replay script and its steps. SplitScript cuts the text at spaces
// into views, which are valid only as long as the script's own characters, and ParseStep turns one
// view into a name and numbers. FormatStep writes the same notation back, and ReplayCaseLine wraps
// a whole script as a table entry.
std::vector<std::string_view> SplitScript(std::string_view script) {
    std::vector<std::string_view> steps;
    std::size_t start = script.find_first_not_of(' ');
    while (start != std::string_view::npos) {
        const std::size_t end = script.find(' ', start);
        // For the last step end is npos; the length is then larger than what is left, and substr
        // cuts it to the rest.
        steps.push_back(script.substr(start, end - start));
        start = end == std::string_view::npos ? end : script.find_first_not_of(' ', end);
    }
    return steps;
}

std::optional<ScriptStep> ParseStep(std::string_view step) {
    std::size_t letters = 0;
    // isalpha is undefined for negative values, which a plain char may hold, hence the cast.
    while (letters < step.size() && std::isalpha(static_cast<unsigned char>(step[letters])))
        ++letters;
    if (letters == 0)
        return std::nullopt;
    ScriptStep parsed{std::string(step.substr(0, letters)), {}};
    std::string_view rest = step.substr(letters);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view text = rest.substr(0, comma);
        std::int32_t number = 0;
        const char* end = text.data() + text.size();
        const auto [readTo, error] = std::from_chars(text.data(), end, number);
        // The whole text must be read: "12x" stops early and "99999999999" does not fit 32 bits,
        // so both reject the step.
        if (text.empty() || error != std::errc{} || readTo != end)
            return std::nullopt;
        parsed.numbers.push_back(number);
        if (comma == std::string_view::npos)
            break;
        rest = rest.substr(comma + 1);
        if (rest.empty())
            return std::nullopt;  // a comma with no number after it
    }
    return parsed;
}

std::string FormatStep(std::string_view name, std::span<const std::int32_t> numbers) {
    std::string text(name);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        text += i == 0 ? "" : ",";
        text += std::to_string(numbers[i]);
    }
    return text;
}

std::string ReplayCaseLine(std::uint64_t seed, std::uint64_t step, std::string_view script,
                           std::string_view moreFields) {
    return "{\"seed " + std::to_string(seed) + " step " + std::to_string(step) + "\", \"" +
           std::string(script) + "\"" + std::string(moreFields) + "},";
}

}  // namespace tolvane
