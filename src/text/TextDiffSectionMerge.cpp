// Merging: copying sections, selections and blocks from one side to the other as undo
// groups with the merge action, and deleting, selecting and copying blocks.
#include "TextDiffSectionList.h"

#include "TextCompareObjectBuffer.h"

namespace {

// Lines from the comparison still carry a filler or difference mark; an edited line has
// lost its marks.
bool IsMarked(const CTextCompareObjectBuffer& buffer, int line)
{
    return line < buffer.GetLineCount() &&
           (buffer.GetLineFlags(line) & (LF_FILLER | LF_DIFFERENCE_MASK)) != 0;
}

// The message when the target refused an edit of a merge.
constexpr const char* kMergeRefusedMessage =
    "The differences could not be copied completely: the other side refused the change. "
    "Undo the copy or make the file editable, then recompare.";

// Joins what follows to the undo group so far, so that one undo takes back the whole merge.
void ContinueUndoGroup(CTextCompareObjectBuffer& buffer)
{
    buffer.CloseUndoGroup();
    buffer.StartUndoGroup(true);
}

TEXTPOS LineEnd(const CTextCompareObjectBuffer& buffer, int line)
{
    return {line, buffer.GetLineLength(line)};
}

// The start of the line after `line`, or the end of `line` when it is the buffer's last.
TEXTPOS AfterLine(const CTextCompareObjectBuffer& buffer, int line)
{
    return line + 1 < buffer.GetLineCount() ? TEXTPOS{line + 1, 0} : LineEnd(buffer, line);
}

bool InsertText(CTextCompareObjectBuffer& target, TEXTPOS at, std::string_view text)
{
    int endLine = 0;
    int endChar = 0;
    return text.empty() ||
           target.InsertTextAt(nullptr, at.line, at.ch, text, endLine, endChar, MergeAction);
}

} // namespace

bool CTextDiffSectionList::IsUnedited(const CTextSection& section) const
{
    return IsMarked(Buffer(0), section.lastApparentLeft) &&
           IsMarked(Buffer(1), section.lastApparentLeft);
}

void CTextDiffSectionList::Recompare()
{
    if (m_observer && !m_copyingAll)
        m_observer->OnMerged();
}

// The target has more lines than the source in the section: its lines from the source's
// first filler line on go, the line before them taking over the terminator of the last.
bool CTextDiffSectionList::DeleteSurplusLines(CTextCompareObjectBuffer& target, int firstFiller,
                                              int lastLine)
{
    TEXTPOS start = firstFiller == 0 ? TEXTPOS{0, 0} : LineEnd(target, firstFiller - 1);
    TEXTPOS end = firstFiller == 0 ? AfterLine(target, lastLine) : LineEnd(target, lastLine);
    return target.DeleteRange(nullptr, start.line, start.ch, end.line, end.ch, MergeAction);
}

// The frame of every merge: the read-only and edited checks, one undo group on the target
// (joined to the one before with mergeUndoGroup), the source's modified flag kept, no current
// section afterwards, and a recomparison. An edit the target refused is told through the
// prompt and makes the merge fail; what was done stays in the undo group.
int CTextDiffSectionList::Merge(int fromSide, const CTextSection* section, bool mergeUndoGroup,
                                const MergeEdit& edit)
{
    if (m_readOnly[1 - fromSide] || (section && IsComparing()))
        return -1;
    if (section && !IsUnedited(*section)) {
        ShowError(m_prompt, kCannotMergeMessage);
        return -1;
    }
    CTextCompareObjectBuffer& source = Buffer(fromSide);
    CTextCompareObjectBuffer& target = Buffer(1 - fromSide);
    const bool sourceModified = source.IsModified();
    const bool wasMerging = m_merging;
    m_merging = true;
    target.StartUndoGroup(mergeUndoGroup);
    const bool done = edit(source, target);
    target.CloseUndoGroup();
    m_current = -1;
    source.SetModified(sourceModified);
    m_merging = wasMerging;
    if (!done)
        ShowError(m_prompt, kMergeRefusedMessage);
    Recompare();
    return done ? 0 : -1;
}

int CTextDiffSectionList::CopySection(int index, int fromSide, bool mergeUndoGroup)
{
    if (index < 0 || index >= GetSectionCount())
        return -1;
    const CTextSection section = m_sections[size_t(index)];
    return Merge(fromSide, &section, mergeUndoGroup,
                 [&](CTextCompareObjectBuffer& source, CTextCompareObjectBuffer& target) {
                     int lastToCopy = section.lastApparentLeft;
                     if (int filler = section.FirstFiller(fromSide); filler != -1) {
                         if (!DeleteSurplusLines(target, filler, section.lastApparentLeft))
                             return false;
                         ContinueUndoGroup(target);
                         lastToCopy = filler - 1;
                     }
                     for (int line = section.firstApparentLeft; line <= lastToCopy; ++line) {
                         if (!target.ReplaceWholeLine(
                                 nullptr, line, source.GetLineInfo(line).FullText(), MergeAction))
                             return false;
                         ContinueUndoGroup(target);
                     }
                     return true;
                 });
}

int CTextDiffSectionList::CopyAll(int fromSide)
{
    if (m_readOnly[1 - fromSide] || m_sections.empty() || IsComparing())
        return -1;
    bool joinGroup = false;
    m_merging = true;
    // From the last section backwards, the sections still to copy keep their lines and
    // marks, so they are copied as they are and the text is compared once at the end: a
    // comparison after each would cost a pass over the whole text per section.
    m_copyingAll = true;
    for (int index = GetSectionCount() - 1; index >= 0; --index)
        if (CopySection(index, fromSide, joinGroup) == 0)
            joinGroup = true;
    m_copyingAll = false;
    m_merging = false;
    if (joinGroup)
        Recompare();
    return joinGroup ? 0 : -1;
}

int CTextDiffSectionList::CopyRange(int fromSide, TEXTPOS sourceStart, TEXTPOS sourceEnd,
                                    TEXTPOS targetStart, TEXTPOS targetEnd)
{
    return Merge(fromSide, nullptr, false,
                 [&](CTextCompareObjectBuffer& source, CTextCompareObjectBuffer& target) {
                     std::string text;
                     source.CopyRange(sourceStart.line, sourceStart.ch, sourceEnd.line,
                                      sourceEnd.ch, text);
                     if (!(targetStart == targetEnd) &&
                         !target.DeleteRange(nullptr, targetStart.line, targetStart.ch,
                                             targetEnd.line, targetEnd.ch, MergeAction))
                         return false;
                     return InsertText(target, targetStart, text);
                 });
}

int CTextDiffSectionList::InsertBlock(int fromSide)
{
    std::string text = CopyBlockText(fromSide);
    if (m_current < 0 || text.empty())
        return -1;
    const CTextSection section = m_sections[size_t(m_current)];
    return Merge(fromSide, &section, false,
                 [&](CTextCompareObjectBuffer&, CTextCompareObjectBuffer& target) {
                     TEXTPOS at = AfterLine(target, section.lastApparentLeft);
                     if (at.ch > 0) {
                         // The section ends the buffer: the block goes after the last line,
                         // which then needs a terminator while the block's last one goes.
                         size_t cut = CSwiftTextLineInfo::TerminatorLengthOf(text);
                         text = target.GetEolString() + text.substr(0, text.size() - cut);
                     }
                     return InsertText(target, at, text);
                 });
}

int CTextDiffSectionList::DeleteBlock(int side)
{
    TEXTPOS start, end;
    if (m_readOnly[side] || IsComparing() || !GetBlockRange(side, start, end))
        return -1;
    CTextCompareObjectBuffer& buffer = Buffer(side);
    return buffer.DeleteRange(nullptr, start.line, start.ch, end.line, end.ch) ? 0 : -1;
}

bool CTextDiffSectionList::GetBlockRange(int side, TEXTPOS& start, TEXTPOS& end) const
{
    if (m_current < 0)
        return false;
    const CTextSection& section = m_sections[size_t(m_current)];
    start = {section.firstApparentLeft, 0};
    end = AfterLine(Buffer(side), section.lastApparentLeft);
    return true;
}

std::string CTextDiffSectionList::CopyBlockText(int side) const
{
    std::string text;
    if (m_current < 0)
        return text;
    const CTextSection& section = m_sections[size_t(m_current)];
    const CTextCompareObjectBuffer& buffer = Buffer(side);
    for (int line = section.firstApparentLeft; line <= section.lastApparentLeft; ++line)
        text += buffer.GetLineInfo(line).FullText();
    return text;
}
