// Feeds arbitrary patterns and names to the filter pattern matcher: the input is split at its
// first NUL into a pattern and a name. Patterns come from comparison files and command lines,
// so besides not crashing a match must stay fast whatever the pattern (run with -timeout);
// a list of one pattern must answer as the pattern does.
#include "folder/WildcardPattern.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view pattern = input.substr(0, split);
    const std::string_view name =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    const bool matches = MatchPattern(pattern, name);
    if (!pattern.empty() && pattern.find(';') == std::string_view::npos &&
        MatchPatternList(pattern, name) != matches)
        std::abort();
    return 0;
}
