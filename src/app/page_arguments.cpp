/*
 * Sorts a list of arguments into those the parser takes and those it refuses. The arguments are
 * grouped by flag and each group is parsed alone, so one bad flag cannot spoil the rest. The
 * accepted groups are then parsed once more together, and that second parse gives the options.
 */
#include "app/page_arguments.h"

#include <string_view>

#include "platform/services/log.h"

namespace nf::app {

namespace {

constexpr std::string_view kProgram = "ninefold";

// A single dash does not count, so "-1" after "--seed" is read as its value. substr also copes
// with arguments shorter than two characters.
bool isFlag(std::string_view argument) {
    return argument.substr(0, 2) == "--";
}

std::optional<CommandLine> parseAll(const std::vector<std::string>& arguments,
                                    std::string& failure) {
    // The pointers borrow from kProgram, a literal and so null-terminated, and from the caller's
    // strings, which must stay unchanged during the parse.
    std::vector<const char*> argv{kProgram.data()};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    int exitCode = 0;
    return CommandLine::parse(int(argv.size()), argv.data(), exitCode, &failure);
}

// The parser's message without its advice to run --help, and without the flag's name before it
// ("--seed: Value -1 ..." -> "Value -1 ...").
std::string reasonOf(const std::string& failure, std::string_view flag) {
    std::string line = failure.substr(0, failure.find('\n'));
    const std::string named = "--" + std::string(flag) + ": ";
    if (line.compare(0, named.size(), named) == 0)
        line.erase(0, named.size());
    return line;
}

}  // namespace

PageArguments PageArguments::parse(const std::vector<std::string>& flags) {
    PageArguments out;
    // Each flag with the values that follow it.
    std::vector<std::vector<std::string>> groups;
    for (const std::string& argument : flags) {
        // A value ahead of the first flag opens a group of its own, so back() is never called on
        // an empty list. "--seed", "7", "--offline" gives two groups.
        if (isFlag(argument) || groups.empty())
            groups.emplace_back();
        groups.back().push_back(argument);
    }
    std::vector<std::string> accepted;
    for (const auto& group : groups) {
        std::string failure;
        if (parseAll(group, failure)) {
            accepted.insert(accepted.end(), group.begin(), group.end());
            continue;
        }
        std::string_view name = group.front();
        if (isFlag(name))
            name.remove_prefix(2);
        std::string value;
        // The value is copied before the name is cut: "seed=-1" gives value "-1", then name
        // "seed".
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            value = std::string(name.substr(equals + 1));
            name = name.substr(0, equals);
        }
        for (std::size_t i = 1; i < group.size(); ++i)
            value += (value.empty() ? "" : " ") + group[i];
        const std::string flag = services::echoed(name);
        out.refused.push_back({flag, services::echoed(value), reasonOf(failure, flag)});
    }
    std::string failure;
    if (auto options = parseAll(accepted, failure)) {
        out.options = std::move(*options);
    } else {
        // Flags that each pass but not together: the game starts with none of them.
        out.refused.push_back({"", "", reasonOf(failure, "")});
    }
    return out;
}

}  // namespace nf::app
