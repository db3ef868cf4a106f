#include "TextContentComparer.h"

#include "TextCompareObjectBuffer.h"
#include "TextComparison.h"
#include "TextFileSupport.h"
#include "store/session/SessionFlags.h"

namespace {

// The rules that take part in the text method: whitespace, blank lines, case and the line
// filter. Leading and trailing space and comments do not, and line endings never count.
constexpr uint32_t kTextMethodRules =
    TCR_IGNORE_ALL_SPACE | TCR_IGNORE_SPACE_DIFFERENCES | TCR_IGNORE_TAB_EXPANSION |
    TCR_IGNORE_BLANK_LINES | TCR_IGNORE_CASE | TCR_IGNORE_LINES_MATCHING_FILTER | TCR_IGNORE_EOLS;

} // namespace

int CTextContentComparer::CompareFiles(const std::string& left, const std::string& right,
                                       const TEXT_CONTENT_OPTIONS& options)
{
    CTextCompareObjectBuffer buffers[2];
    for (CTextCompareObjectBuffer& buffer : buffers)
        buffer.SetTabSize(options.tabSize);
    CTextComparison comparison(buffers[0], buffers[1], TextComparisonUse::Listing);
    comparison.SetRules((uint32_t(options.rules) & kTextMethodRules) | TCR_IGNORE_EOLS,
                        options.lineFilter);
    const TEXT_COMPARISON_SIDE sides[2] = {{left, left, GetDefaultCodePage()},
                                           {right, right, GetDefaultCodePage()}};
    if (comparison.Load(sides, TextSource::Files, {}) != 0 || comparison.Compare() != 0)
        return -1;
    if (comparison.GetVerdict() != TextVerdict::Identical)
        return 1;
    // Hunks of either kind are a difference for this method.
    return comparison.GetHunks().empty() ? 0 : 1;
}
