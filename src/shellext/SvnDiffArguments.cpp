#include "SvnDiffArguments.h"

#include <string_view>

namespace {

// svn's own diff options that have a text rule of the program, and the rule's switch item.
struct OPTION_RULE {
    std::string_view option;
    std::string_view rule;
};

constexpr OPTION_RULE kOptionRules[] = {
    {"-b", "isd"},
    {"--ignore-space-change", "isd"},
    {"-w", "ias"},
    {"--ignore-all-space", "ias"},
    {"--ignore-eol-style", "ieol"},
};

// Options that take the next argument as their value.
bool TakesValue(std::string_view option)
{
    return option == "-L" || option == "-U" || option == "--context";
}

// A relative name that starts with '-' would be read as a switch.
std::string AsPath(const std::string& name)
{
    return name.starts_with('-') ? "./" + name : name;
}

} // namespace

std::optional<std::vector<std::string>> MapSvnDiffArguments(const std::vector<std::string>& svn)
{
    if (svn.size() < 2)
        return std::nullopt;
    // The files are always the last two; everything before them is options.
    const size_t files = svn.size() - 2;
    std::string rules;
    for (size_t i = 0; i < files; ++i) {
        if (TakesValue(svn[i])) {
            ++i;
            continue;
        }
        for (const OPTION_RULE& known : kOptionRules) {
            if (svn[i] == known.option && rules.find(known.rule) == std::string::npos)
                rules += (rules.empty() ? "" : "|") + std::string(known.rule);
        }
    }
    std::vector<std::string> arguments = {"-c", "-ro:1"};
    // Rules apply to a text comparison only, so they come with its type.
    if (!rules.empty()) {
        arguments.push_back("-t:text");
        arguments.push_back("-r:" + rules);
    }
    arguments.push_back(AsPath(svn[files]));
    arguments.push_back(AsPath(svn[files + 1]));
    return arguments;
}

std::optional<std::vector<std::string>> MapSvnMergeArguments(const std::vector<std::string>& svn)
{
    if (svn.size() < 4)
        return std::nullopt;
    const std::string& base = svn[0];
    const std::string& theirs = svn[1];
    const std::string& mine = svn[2];
    const std::string& merged = svn[3];
    return std::vector<std::string>{"-merge", AsPath(mine), AsPath(base), AsPath(theirs),
                                    "-output:" + merged};
}
