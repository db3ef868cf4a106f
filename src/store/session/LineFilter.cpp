// Compiling and searching the line filter with glibc's GNU regex functions, in UTF-8.
#include "LineFilter.h"

#include <climits>
#include <clocale>
#include <mutex>

namespace {

// The regex functions read the character set from the calling thread's locale. The filter
// switches the thread to a UTF-8 character set while it compiles and searches, so the answer
// does not depend on LC_ALL or LANG; other threads and the rest of the locale are untouched.
class CUtf8Scope {
public:
    CUtf8Scope() : m_previous(Utf8Locale() ? uselocale(Utf8Locale()) : nullptr) {}
    ~CUtf8Scope()
    {
        if (m_previous)
            uselocale(m_previous);
    }
    CUtf8Scope(const CUtf8Scope&) = delete;
    CUtf8Scope& operator=(const CUtf8Scope&) = delete;

private:
    static locale_t Utf8Locale()
    {
        // Made once and kept for the life of the process, as uselocale needs it to live.
        static const locale_t utf8 = [] {
            locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
            return made ? made : newlocale(LC_CTYPE_MASK, "en_US.UTF-8", nullptr);
        }();
        return utf8;
    }

    locale_t m_previous;
};

// re_set_syntax changes a process-wide setting that re_compile_pattern reads.
std::mutex& SyntaxMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

CLineFilter::CLineFilter(std::string_view pattern)
{
    CUtf8Scope utf8;
    m_pattern.fastmap = m_fastMap;
    m_pattern.translate = nullptr;
    const char* error;
    {
        // The default syntax (no option bits) is the traditional one described in the header.
        std::lock_guard lock(SyntaxMutex());
        re_set_syntax(0);
        error = re_compile_pattern(pattern.data(), pattern.size(), &m_pattern);
    }
    m_compiled = error == nullptr;
    if (error)
        m_compileError = error;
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
    CUtf8Scope utf8;
    int length = static_cast<int>(line.size());
    auto* pattern = const_cast<re_pattern_buffer*>(&m_pattern);
    return re_search(pattern, line.data(), length, 0, length, nullptr) >= 0;
}

std::string CheckLineFilter(std::string_view pattern)
{
    CLineFilter filter(pattern);
    if (filter.IsValid())
        return {};
    return "The line filter '" + std::string(pattern) +
           "' is not a valid regular expression: " + filter.GetCompileError() +
           ". Correct the expression or clear the line filter.";
}
