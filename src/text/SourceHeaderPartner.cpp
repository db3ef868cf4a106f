/*
 * Sorts C/C++ file names into sources and headers by their extension, ignoring case. It also finds
 * a file's partner by replacing the extension with each candidate one in turn, and returns the
 * first candidate that GetFindData accepts.
 */
#include "SourceHeaderPartner.h"

#include "platform/FileSystem.h"

#include <cstring>
#include <strings.h>
#include <vector>

namespace {

bool EndsWithNoCase(const std::string& text, const char* suffix)
{
    const size_t length = strlen(suffix);
    // The suffix is compared against the end of the text, so ".h" matches "Util.H" but not
    // "Util.hpp".
    return text.size() >= length && strcasecmp(text.c_str() + text.size() - length, suffix) == 0;
}

} // namespace

SourceHeaderKind SourceHeaderKindOf(const std::string& path)
{
    for (const char* source : {".c", ".cpp", ".cxx"})
        if (EndsWithNoCase(path, source))
            return SourceHeaderKind::Source;
    for (const char* header : {".h", ".hpp", ".hxx", ".inl"})
        if (EndsWithNoCase(path, header))
            return SourceHeaderKind::Header;
    return SourceHeaderKind::None;
}

std::string FindSourceHeaderPartner(const std::string& path)
{
    std::vector<std::string> candidates;
    // Cuts only the extension letters and keeps the dot: stem(3) of "Main.CPP" is "Main.", and
    // adding "h" gives "Main.h".
    auto stem = [&](size_t cut) { return path.substr(0, path.size() - cut); };
    if (EndsWithNoCase(path, ".c")) {
        candidates = {stem(1) + "h"};
    } else if (EndsWithNoCase(path, ".cpp")) {
        candidates = {stem(3) + "h"};
    } else if (EndsWithNoCase(path, ".inl")) {
        candidates = {stem(3) + "c", stem(3) + "cpp"};
    } else if (EndsWithNoCase(path, ".hpp")) {
        candidates = {stem(3) + "inl", stem(3) + "c", stem(3) + "cpp"};
    } else if (EndsWithNoCase(path, ".h")) {
        candidates = {stem(1) + "hpp", stem(1) + "inl", stem(1) + "c", stem(1) + "cpp"};
    } else {
        // Names with no listed extension, ".cxx" and ".hxx" among them, are tried as themselves.
        candidates = {path};
    }
    FINDDATA data;
    // An empty path gives an empty candidate, which is skipped.
    for (const std::string& candidate : candidates)
        if (!candidate.empty() && GetFindData(candidate, data))
            return candidate;
    return {};
}
