// Compiling and searching the line filter with glibc's GNU regex functions.
#include "LineFilter.h"

#include <climits>

CLineFilter::CLineFilter(std::string_view pattern)
{
    // The default syntax (no option bits) is the traditional one described in the header.
    // The setting is process-wide, so it is set right before each compilation.
    re_set_syntax(0);
    m_pattern.fastmap = m_fastMap;
    m_pattern.translate = nullptr;
    m_compiled = re_compile_pattern(pattern.data(), pattern.size(), &m_pattern) == nullptr;
}

CLineFilter::~CLineFilter()
{
    // regfree would also free the fast map, which belongs to this object.
    m_pattern.fastmap = nullptr;
    regfree(&m_pattern);
}

bool CLineFilter::Matches(std::string_view line) const
{
    if (!m_compiled || line.size() > static_cast<size_t>(INT_MAX))
        return false;
    int length = static_cast<int>(line.size());
    auto* pattern = const_cast<re_pattern_buffer*>(&m_pattern);
    return re_search(pattern, line.data(), length, 0, length, nullptr) >= 0;
}
