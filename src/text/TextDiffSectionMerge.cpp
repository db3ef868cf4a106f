// Merging: copying sections, selections and blocks from one side to the other as undo
// groups with the merge action, and deleting, selecting and copying blocks.
#include "TextDiffSectionList.h"

#include "TextCompareObjectBuffer.h"

namespace {

// Lines from the comparison still carry a filler or difference mark; an edited line has
// lost its marks.
bool IsMarked(const CTextCompareObjectBuffer& buffer, int line)
{
    return line < buffer.GetLineCount() && (buffer.GetLineFlags(line) & 0xFF000000u) != 0;
}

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

} // namespace

bool CTextDiffSectionList::IsUnedited(const CTextSection& section) const
{
    return IsMarked(Buffer(0), section.lastApparentLeft) &&
           IsMarked(Buffer(1), section.lastApparentLeft);
}

void CTextDiffSectionList::Recompare()
{
    if (m_recompare)
        m_recompare();
}

// The target has more lines than the source in the section: its lines from the source's
// first filler line on go, the line before them taking over the terminator of the last.
void CTextDiffSectionList::DeleteSurplusLines(CTextCompareObjectBuffer& target, int firstFiller,
                                              int lastLine)
{
    TEXTPOS start = firstFiller == 0 ? TEXTPOS{0, 0} : LineEnd(target, firstFiller - 1);
    TEXTPOS end = firstFiller == 0 ? AfterLine(target, lastLine) : LineEnd(target, lastLine);
    target.DeleteRange(nullptr, start.line, start.ch, end.line, end.ch, MergeAction);
}

int CTextDiffSectionList::CopySection(int index, int fromSide, bool mergeUndoGroup)
{
    const int toSide = 1 - fromSide;
    if (m_readOnly[toSide] || index < 0 || index >= GetSectionCount())
        return -1;
    const CTextSection section = m_sections[size_t(index)];
    if (!IsUnedited(section)) {
        if (m_showError)
            m_showError(kCannotMergeMessage);
        return -1;
    }
    CTextCompareObjectBuffer& source = Buffer(fromSide);
    CTextCompareObjectBuffer& target = Buffer(toSide);
    const bool sourceModified = source.IsModified();
    const bool wasMerging = m_merging;
    m_merging = true;
    target.StartUndoGroup(mergeUndoGroup);
    int lastToCopy = section.lastApparentLeft;
    if (int filler = section.FirstFiller(fromSide); filler != -1) {
        DeleteSurplusLines(target, filler, section.lastApparentLeft);
        ContinueUndoGroup(target);
        lastToCopy = filler - 1;
    }
    for (int line = section.firstApparentLeft; line <= lastToCopy; ++line) {
        target.ReplaceWholeLine(nullptr, line, source.GetLineInfo(line).FullText(), MergeAction);
        ContinueUndoGroup(target);
    }
    target.CloseUndoGroup();
    m_current = -1;
    source.SetModified(sourceModified);
    m_merging = wasMerging;
    Recompare();
    return 0;
}

int CTextDiffSectionList::CopyAll(int fromSide)
{
    if (m_readOnly[1 - fromSide] || m_sections.empty())
        return -1;
    bool joinGroup = false;
    m_merging = true;
    // From the last section backwards, the sections still to copy keep their lines.
    for (int index = GetSectionCount() - 1; index >= 0; --index)
        if (index < GetSectionCount() && CopySection(index, fromSide, joinGroup) == 0)
            joinGroup = true;
    m_merging = false;
    return joinGroup ? 0 : -1;
}

int CTextDiffSectionList::CopyRange(int fromSide, TEXTPOS sourceStart, TEXTPOS sourceEnd,
                                    TEXTPOS targetStart, TEXTPOS targetEnd)
{
    const int toSide = 1 - fromSide;
    if (m_readOnly[toSide])
        return -1;
    CTextCompareObjectBuffer& source = Buffer(fromSide);
    CTextCompareObjectBuffer& target = Buffer(toSide);
    std::string text;
    source.CopyRange(sourceStart.line, sourceStart.ch, sourceEnd.line, sourceEnd.ch, text);
    const bool sourceModified = source.IsModified();
    m_merging = true;
    target.StartUndoGroup();
    if (!(targetStart == targetEnd))
        target.DeleteRange(nullptr, targetStart.line, targetStart.ch, targetEnd.line, targetEnd.ch,
                           MergeAction);
    int endLine = 0;
    int endChar = 0;
    if (!text.empty())
        target.InsertTextAt(nullptr, targetStart.line, targetStart.ch, text, endLine, endChar,
                            MergeAction);
    target.CloseUndoGroup();
    m_current = -1;
    source.SetModified(sourceModified);
    m_merging = false;
    Recompare();
    return 0;
}

int CTextDiffSectionList::InsertBlock(int fromSide)
{
    const int toSide = 1 - fromSide;
    if (m_readOnly[toSide] || m_current < 0)
        return -1;
    const CTextSection section = m_sections[size_t(m_current)];
    if (!IsUnedited(section)) {
        if (m_showError)
            m_showError(kCannotMergeMessage);
        return -1;
    }
    CTextCompareObjectBuffer& source = Buffer(fromSide);
    CTextCompareObjectBuffer& target = Buffer(toSide);
    std::string text = CopyBlockText(fromSide);
    if (text.empty())
        return -1;
    TEXTPOS at = AfterLine(target, section.lastApparentLeft);
    if (at.ch > 0) {
        // The section ends the buffer: the block goes after the last line, which then needs
        // a terminator of its own while the block's last one is dropped.
        size_t cut = CSwiftTextLineInfo::TerminatorLengthOf(text);
        text = std::string(target.GetEolString()) + text.substr(0, text.size() - cut);
    }
    const bool sourceModified = source.IsModified();
    m_merging = true;
    target.StartUndoGroup();
    int endLine = 0;
    int endChar = 0;
    if (!text.empty())
        target.InsertTextAt(nullptr, at.line, at.ch, text, endLine, endChar, MergeAction);
    target.CloseUndoGroup();
    m_current = -1;
    source.SetModified(sourceModified);
    m_merging = false;
    Recompare();
    return 0;
}

int CTextDiffSectionList::DeleteBlock(int side)
{
    TEXTPOS start, end;
    if (m_readOnly[side] || !GetBlockRange(side, start, end))
        return -1;
    CTextCompareObjectBuffer& buffer = Buffer(side);
    buffer.DeleteRange(nullptr, start.line, start.ch, end.line, end.ch);
    return 0;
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
