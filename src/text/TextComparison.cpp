#include "TextComparison.h"

#include "TextCompare.h"
#include "TextCompareObjectBuffer.h"
#include "TextPreparation.h"
#include "UniMemFile.h"
#include "internal/ComparisonFiles.h"
#include "platform/CodePages.h"
#include "store/session/SessionFlags.h"

#include <algorithm>
#include <cassert>

namespace {

bool IsMarkless16(int codePage)
{
    return codePage == CP_UTF16LE || codePage == CP_UTF16BE;
}

// True when two lines the comparison paired have different terminators.
bool TerminatorsDiffer(const CTextCompareObjectBuffer& left, const CTextCompareObjectBuffer& right,
                       const std::vector<TEXT_HUNK>& hunks, int leftCount, int rightCount)
{
    int l = 0;
    int r = 0;
    auto pairedDiffer = [&](int leftEnd) {
        for (; l < leftEnd && r < rightCount; ++l, ++r)
            if (left.GetLineTerminator(l) != right.GetLineTerminator(r))
                return true;
        return false;
    };
    for (const TEXT_HUNK& hunk : hunks) {
        if (pairedDiffer(hunk.firstLeft))
            return true;
        l = hunk.lastLeft + 1;
        r = hunk.lastRight + 1;
    }
    return pairedDiffer(leftCount);
}

// The parser states a run found for the real lines become the buffer's states for its lines,
// as long as the filler lines among them leave a state as it was: the first view to colour a
// line deep in a big text would otherwise parse every line before it again, on the UI thread.
void KeepParserStates(CTextCompareObjectBuffer& buffer, CTextSyntax* syntax,
                      const std::vector<unsigned>& realStates)
{
    if (!syntax || buffer.GetSyntax().get() != syntax)
        return;
    unsigned state = 0;
    size_t real = 0;
    for (int line = 0; line < buffer.GetLineCount(); ++line) {
        if (buffer.IsFillerLine(line)) {
            int blockCount = 0;
            if (syntax->ParseLine(state, {}, nullptr, blockCount) != state)
                return;
        } else {
            if (real == realStates.size())
                return;
            state = realStates[real++];
        }
        buffer.SetParserState(line, state);
    }
}

} // namespace

CTextComparison::CTextComparison(CTextCompareObjectBuffer& left, CTextCompareObjectBuffer& right,
                                 TextComparisonUse use)
    : m_buffers{&left, &right}, m_use(use), m_sections(left, right)
{
    m_sections.SetObserver(this);
}

void CTextComparison::SetPrompt(IPrompt* prompt)
{
    m_prompt = prompt;
    m_sections.SetPrompt(prompt);
}

void CTextComparison::SetRules(uint32_t rules, std::string lineFilter)
{
    m_rules = rules;
    m_lineFilter = std::move(lineFilter);
}

int CTextComparison::Fail(const std::string& message)
{
    ShowError(m_prompt, message);
    return -1;
}

int CTextComparison::Load(const TEXT_COMPARISON_SIDE sides[2], TextSource source,
                          const CProgress& progress)
{
    m_linesBefore = 0;
    m_trimmedTerminatorsDiffer = false;
    m_hunks.clear();
    m_verdict = TextVerdict::Identical;
    m_byteReason = ByteComparisonReason::None;
    m_tooLarge[0] = m_tooLarge[1] = false;
    m_lossHidesDifference = false;
    COMPARISON_FILE files[2];
    for (int side = 0; side < 2; ++side) {
        std::string error;
        if (OpenComparisonFile(sides[side].path, sides[side].name,
                               source == TextSource::CommandLine, files[side], error) != 0)
            return Fail(error);
    }
    if (progress.StopRequested())
        return TASK_STOPPED;
    // What decides the answer without loading: a file too large for text, or a binary one
    // (for which the sizes alone may tell).
    for (int side = 0; side < 2; ++side)
        m_tooLarge[side] = files[side].size > UniMemFile::kMaxFileSize;
    if (m_tooLarge[0] || m_tooLarge[1])
        return CompareAsBytes(files, ByteComparisonReason::TooLargeForText);
    for (int side = 0; side < 2; ++side)
        if (StartsAsBinary(files[side].readPath, IsMarkless16(sides[side].codePage)))
            return CompareAsBytes(files, ByteComparisonReason::BinaryFile);
    // Lines are compared whole: a stream is held to its end, as far as memory allows (asked
    // only then: the folder text method loads thousands of files that are no streams).
    if (!files[0].IsWhole() || !files[1].IsWhole()) {
        const uint64_t streamLimit = StreamMemoryLimit(UniMemFile::kMaxFileSize);
        for (int side = 0; side < 2; ++side) {
            std::string error;
            if (ReadWholeStream(files[side], sides[side].name, streamLimit, error) != 0)
                return Fail(error);
        }
    }
    return LoadAsText(sides, files, progress);
}

int CTextComparison::LoadAsText(const TEXT_COMPARISON_SIDE sides[2], const COMPARISON_FILE* files,
                                const CProgress& progress)
{
    COMPARISON_FILE parts[2];
    const COMPARISON_FILE* load = files;
    if (MayTrimEnds(sides, files)) {
        int trimmed = LoadMiddles(sides, files, parts);
        if (trimmed < 0)
            return -1;
        if (trimmed > 0)
            load = parts;
    }
    for (int side = 0; side < 2; ++side) {
        if (progress.StopRequested())
            return TASK_STOPPED;
        std::string error;
        int loaded =
            Buffer(side).LoadFile(load[side].readPath, EolMode::Auto, sides[side].codePage, error);
        if (loaded == LoadBinary) {
            m_linesBefore = 0;
            m_trimmedTerminatorsDiffer = false;
            return CompareAsBytes(files, ByteComparisonReason::BinaryFile);
        }
        if (loaded == LoadFailed)
            return Fail("Cannot read '" + sides[side].name + "': " + error);
    }
    if (Buffer(0).HadLostCharacters() || Buffer(1).HadLostCharacters()) {
        std::string error;
        int bytes = files[0].size != files[1].size
                        ? 1
                        : CompareFileBytes(files[0].readPath, files[1].readPath, error);
        if (bytes < 0)
            return Fail(error);
        m_lossHidesDifference = bytes == 1;
    }
    return 0;
}

int CTextComparison::CompareAsBytes(const COMPARISON_FILE* files, ByteComparisonReason reason)
{
    m_byteReason = reason;
    m_verdict = TextVerdict::Binary;
    if (files[0].IsWhole() && files[1].IsWhole() && files[0].size != files[1].size)
        return 0;
    std::string error;
    int result = CompareFileBytes(files, error);
    if (result < 0)
        return Fail(error);
    if (result == 0)
        m_verdict = TextVerdict::Identical;
    return 0;
}

// Lines of equal bytes are equal lines under any rule when both files are read the same way,
// except for the rules that rewrite a line before the engine sees it (comments may open in
// the part left out).
bool CTextComparison::MayTrimEnds(const TEXT_COMPARISON_SIDE sides[2],
                                  const COMPARISON_FILE* files) const
{
    const uint32_t rewritingRules =
        TCR_IGNORE_COMMENTS | TCR_IGNORE_LEADING_SPACE | TCR_IGNORE_TRAILING_SPACE;
    return m_use == TextComparisonUse::Listing && !(m_rules & rewritingRules) &&
           sides[0].codePage == sides[1].codePage && !IsMarkless16(sides[0].codePage) &&
           !StartsWithByteOrderMark(files[0].readPath) &&
           !StartsWithByteOrderMark(files[1].readPath);
}

// 1 with the differing middles copied into `parts`, 0 when leaving out the ends would save
// too little to be worth a copy, -1 when a file cannot be read.
int CTextComparison::LoadMiddles(const TEXT_COMPARISON_SIDE sides[2], const COMPARISON_FILE* files,
                                 COMPARISON_FILE* parts)
{
    const std::string paths[2] = {files[0].readPath, files[1].readPath};
    const uint64_t sizes[2] = {files[0].size, files[1].size};
    DIFFERING_MIDDLE middle;
    std::string error;
    if (FindDifferingMiddle(paths, sizes, m_context, middle, error) != 0)
        return Fail(error);
    for (int side = 0; side < 2; ++side)
        if ((middle.end[side] - middle.start[side]) * 2 > sizes[side])
            return 0;
    for (int side = 0; side < 2; ++side)
        if (CopyFilePart(paths[side], middle.start[side], middle.end[side], parts[side], error) !=
            0)
            return Fail("Cannot read '" + sides[side].name + "': " + error);
    m_linesBefore = middle.linesBefore;
    m_trimmedTerminatorsDiffer = middle.terminatorsDiffer;
    return 1;
}

int CTextComparison::MakeRun(RunLines lines, std::shared_ptr<CTextComparisonRun>& run)
{
    run.reset();
    if (m_byteReason == ByteComparisonReason::BinaryFile ||
        m_byteReason == ByteComparisonReason::TooLargeForText)
        return 0;
    m_byteReason = ByteComparisonReason::None;
    const bool filtered = (m_rules & TCR_IGNORE_LINES_MATCHING_FILTER) && !m_lineFilter.empty();
    if (filtered) {
        if (std::string message = CheckLineFilter(m_lineFilter); !message.empty())
            return Fail(message);
    }
    run = std::make_shared<CTextComparisonRun>(Buffer(0), Buffer(1), m_rules, m_lineFilter, lines);
    return 0;
}

int CTextComparison::Compare(const CProgress& progress)
{
    std::shared_ptr<CTextComparisonRun> run;
    if (int made = MakeRun(RunLines::InPlace, run); made != 0 || !run)
        return made;
    if (run->Run(progress) != 0)
        return TASK_STOPPED;
    return ApplyRun(*run);
}

int CTextComparison::ApplyRun(const CTextComparisonRun& run)
{
    assert(run.GetStatus() == 0 && "only a finished run has a result");
    if (!run.IsFor(Buffer(0), Buffer(1)))
        return -1;
    // The hunks count real lines: the filler lines go first.
    if (m_use == TextComparisonUse::Document)
        m_sections.RemoveAlignment();
    m_hunks = run.GetHunks();
    m_verdict = VerdictOfHunks(run.GetLineCount(0), run.GetLineCount(1));
    if (m_verdict != TextVerdict::Different && m_lossHidesDifference) {
        m_verdict = TextVerdict::Binary;
        m_byteReason = ByteComparisonReason::UndecodableText;
    }
    if (m_use == TextComparisonUse::Document) {
        for (const TEXT_HUNK& hunk : m_hunks)
            m_sections.AddHunk(hunk);
        const bool noNewline[2] = {run.LacksNewline(0), run.LacksNewline(1)};
        m_sections.BuildSections(m_rules, noNewline);
        for (int side = 0; side < 2; ++side)
            KeepParserStates(Buffer(side), run.GetSyntax(side), run.GetParserStates(side));
    }
    return 0;
}

// Called before the sections align the buffers, whose lines are then the texts' lines.
TextVerdict CTextComparison::VerdictOfHunks(int leftCount, int rightCount) const
{
    if (std::any_of(m_hunks.begin(), m_hunks.end(),
                    [](const TEXT_HUNK& hunk) { return hunk.kind == HunkChange; }))
        return TextVerdict::Different;
    if (!(m_rules & TCR_IGNORE_EOLS) &&
        (m_trimmedTerminatorsDiffer ||
         TerminatorsDiffer(Buffer(0), Buffer(1), m_hunks, leftCount, rightCount)))
        return TextVerdict::LineEndingsOnly;
    return TextVerdict::Identical;
}

void CTextComparison::OnMerged()
{
    Compare();
}
