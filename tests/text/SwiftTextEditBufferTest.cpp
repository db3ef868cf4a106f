// The editable text buffer: insertion and deletion, the position rules of the update
// contexts, undo groups and the history limit, redo, flags and marks, line endings and the
// parser-state cache.
#include "TextTestSupport.h"
#include "syntax/SyntaxParserFactory.h"
#include "text/UpdateContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Update {
    unsigned hint;
    int line;
};

// A view that records what the buffer tells it.
class CRecordingView : public CTextBufferObserver {
public:
    void OnBufferUpdate(CTextBufferObserver*, const CUpdateContext*, unsigned hint,
                        int line) override
    {
        updates.push_back(Update{hint, line});
    }
    void OnUndoGroupClosed(int action, std::string_view) override
    {
        closedActions.push_back(action);
    }
    std::vector<Update> updates;
    std::vector<int> closedActions;
};

class SwiftTextEditBufferTest : public testing::Test {
protected:
    void Load(const std::string& text)
    {
        ASSERT_NE(LoadFailed, LoadBytes(m_buffer, m_folder, text));
        m_buffer.AttachView(&m_view);
    }
    TEXTPOS Insert(int line, int ch, std::string_view text, int action = 0)
    {
        TEXTPOS end;
        EXPECT_TRUE(m_buffer.InsertTextAt(&m_view, line, ch, text, end.line, end.ch, action));
        return end;
    }

    CTempDir m_folder;
    CSwiftTextEditBufferEx m_buffer;
    CRecordingView m_view;
};

TEST_F(SwiftTextEditBufferTest, InsertingALineIntoAnEmptyBuffer)
{
    m_buffer.ResetToEmpty(EolMode::Crlf);
    m_buffer.AttachView(&m_view);
    EXPECT_EQ((TEXTPOS{1, 0}), Insert(0, 0, "x\r\n"));
    ASSERT_EQ(2, m_buffer.GetLineCount());
    EXPECT_EQ("x\r\n", m_buffer.GetLineInfo(0).FullText());
    EXPECT_EQ("", m_buffer.GetLineInfo(1).FullText());
    EXPECT_EQ(UPDATE_LINES, m_view.updates.back().hint);
}

// Inserting "XY" at (0,1) of "ab\n" ends at (0,3), one past the inserted text, and the line keeps
// its LF. A change inside one line is reported as a single-line update and marks the buffer
// modified.
TEST_F(SwiftTextEditBufferTest, InsertingWithinALineKeepsItsTerminator)
{
    Load("ab\ncd");
    EXPECT_EQ((TEXTPOS{0, 3}), Insert(0, 1, "XY"));
    EXPECT_EQ("aXYb\n", m_buffer.GetLineInfo(0).FullText());
    EXPECT_EQ(UPDATE_SINGLELINE, m_view.updates.back().hint);
    EXPECT_TRUE(m_buffer.IsModified());
}

TEST_F(SwiftTextEditBufferTest, DeletingAcrossLinesJoinsOntoTheFirst)
{
    Load("abcd\r\nefg\nhij\rtail");
    ASSERT_TRUE(m_buffer.DeleteRange(&m_view, 0, 2, 2, 1));
    EXPECT_EQ("abij\r", m_buffer.GetLineInfo(0).FullText());
    EXPECT_EQ("tail", m_buffer.GetLineText(1));
    EXPECT_EQ((TEXTPOS{0, 2}), m_buffer.GetLastChange());
}

// One row of the position table: whether the edit is an insertion, the position before the edit
// and where it must end up.
struct ContextCase {
    const char* name;
    bool insertion;
    TEXTPOS position;
    TEXTPOS expected;
};

// Lets gtest print a failing row by its name instead of its bytes.
void PrintTo(const ContextCase& row, std::ostream* out)
{
    *out << row.name;
}

class ContextAdjust : public testing::TestWithParam<ContextCase> {};

// Insertion from (2,3) to (4,1); deletion from (2,3) to (4,1).
const ContextCase kContextCases[] = {
    {"insert_before", true, {1, 9}, {1, 9}},
    {"insert_at_point_stays", true, {2, 3}, {2, 3}},
    {"insert_just_after_moves", true, {2, 4}, {4, 2}},
    {"insert_later_line", true, {3, 0}, {5, 0}},
    {"delete_before", false, {1, 9}, {1, 9}},
    {"delete_after_end_line", false, {6, 2}, {4, 2}},
    {"delete_on_end_line_after", false, {4, 5}, {2, 7}},
    {"delete_on_start_line_after_start", false, {2, 8}, {2, 3}},
    {"delete_on_start_line_before", false, {2, 1}, {2, 1}},
    {"delete_inside", false, {3, 4}, {2, 3}},
};

// Each row moves its position through the context of the edit from (2,3) to (4,1). For an
// insertion, a later position on the start line shifts by the inserted span: (2,4) is 1 past the
// start, so it becomes (4,1+1)=(4,2). Later lines move down by 2. For a deletion, a position on
// the end line after the end moves to the start line: (4,5) is 4 past the end, so it becomes
// (2,3+4)=(2,7). Later lines move up by 2, and positions inside collapse onto the start.
TEST_P(ContextAdjust, MovesThePosition)
{
    const ContextCase& row = GetParam();
    TEXTPOS position = row.position;
    if (row.insertion) {
        CInsertContext(TEXTPOS{2, 3}, TEXTPOS{4, 1}).AdjustPosition(position);
    } else {
        CDeleteContext(TEXTPOS{2, 3}, TEXTPOS{4, 1}).AdjustPosition(position);
    }
    EXPECT_EQ(row.expected, position);
}

// Names each instance after its row, so a failure names its case.
INSTANTIATE_TEST_SUITE_P(Contexts, ContextAdjust, testing::ValuesIn(kContextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwiftTextEditBufferTest, UndoOfLfTextKeepsItsTerminators)
{
    // Undo records keep each line's own terminator: joining lines with CR LF would make the
    // undo of an LF edit fail and drop the history, and redo would write CR LF.
    Load("one\ntwo\nthree");
    // The insertion splits "two" into "tx", "y" and "zwo". The deletion from (0,2) to (2,1) then
    // spans LF lines and leaves "on\nzwo\nthree".
    Insert(1, 1, "x\ny\nz");
    ASSERT_TRUE(m_buffer.DeleteRange(&m_view, 0, 2, 2, 1));
    std::string edited = WholeText(m_buffer);
    TEXTPOS position;
    // Two undos reverse the deletion and then the insertion. Back at the loaded text, the buffer
    // counts as unmodified again, and the first redo makes it modified.
    ASSERT_TRUE(m_buffer.Undo(&m_view, position));
    ASSERT_TRUE(m_buffer.Undo(&m_view, position));
    EXPECT_EQ("one\ntwo\nthree", WholeText(m_buffer));
    EXPECT_FALSE(m_buffer.IsModified());
    ASSERT_TRUE(m_buffer.Redo(&m_view, position));
    EXPECT_TRUE(m_buffer.IsModified());
    ASSERT_TRUE(m_buffer.Redo(&m_view, position));
    EXPECT_EQ(edited, WholeText(m_buffer));
    // No CR anywhere shows that the redone text kept its LF terminators.
    EXPECT_EQ(std::string::npos, edited.find('\r'));
}

TEST_F(SwiftTextEditBufferTest, UndoAfterAnUnrecordedChangeFailsAndDropsTheHistory)
{
    Load("abc\ndef");
    Insert(0, 1, "xy");
    int endLine = 0;
    int endChar = 0;
    // The final false makes this insertion unrecorded. The undo that follows fails and empties
    // both the undo and the redo history, while the text keeps every change.
    ASSERT_TRUE(m_buffer.InsertTextAt(&m_view, 0, 2, "Q", endLine, endChar, 0, false));
    TEXTPOS position;
    EXPECT_FALSE(m_buffer.Undo(&m_view, position));
    EXPECT_FALSE(m_buffer.HasUndo());
    EXPECT_FALSE(m_buffer.HasRedo());
    EXPECT_EQ("axQybc", m_buffer.GetLineText(0));
    EXPECT_TRUE(m_buffer.IsModified());
}

TEST_F(SwiftTextEditBufferTest, AGroupIsUndoneAndRedoneAsOne)
{
    Load("abc");
    m_buffer.StartUndoGroup();
    // Both inserts carry action 7 inside one group. The insert after the close carries 8 and,
    // outside any group, is still reported as a closed group of its own, as the recorded 7 then 8
    // show.
    Insert(0, 0, "1", 7);
    Insert(0, 1, "2", 7);
    m_buffer.CloseUndoGroup(&m_view);
    Insert(0, 0, "3", 8);
    EXPECT_EQ((std::vector<int>{7, 8}), m_view.closedActions);
    EXPECT_EQ(8, m_buffer.UndoGroupAction());
    TEXTPOS position;
    // Two undos take back the lone insert and then the whole group. Redo then reapplies both
    // inserts of group 7 and leaves the position at (0,2), the end of the group's last insert.
    ASSERT_TRUE(m_buffer.Undo(&m_view, position));
    ASSERT_TRUE(m_buffer.Undo(&m_view, position));
    EXPECT_EQ("abc", m_buffer.GetLineText(0));
    EXPECT_EQ(7, m_buffer.RedoGroupAction());
    ASSERT_TRUE(m_buffer.Redo(&m_view, position));
    EXPECT_EQ("12abc", m_buffer.GetLineText(0));
    EXPECT_EQ((TEXTPOS{0, 2}), position);
}

TEST_F(SwiftTextEditBufferTest, TheOldestGroupGoesAtTheLimit)
{
    Load("");
    m_buffer.StartUndoGroup();
    Insert(0, 0, "a");
    Insert(0, 0, "b");
    m_buffer.CloseUndoGroup(&m_view);
    // Starting at 2 counts the group's two records, so the loop brings the total to the limit
    // exactly.
    for (int i = 2; i < CSwiftTextEditBuffer::kUndoLimit; ++i) {
        Insert(0, 0, "c");
    }
    ASSERT_EQ(CSwiftTextEditBuffer::kUndoLimit, m_buffer.GetUndoRecordCount());
    // One record more drops the oldest group whole, both of its records. The count falls to one
    // below the limit, and the first kept record, a "c", now starts a group.
    Insert(0, 0, "d"); // the 1025th record
    EXPECT_EQ(CSwiftTextEditBuffer::kUndoLimit - 1, m_buffer.GetUndoRecordCount());
    EXPECT_EQ("c", m_buffer.GetUndoRecord(0).text);
    EXPECT_TRUE(m_buffer.GetUndoRecord(0).StartsGroup());
    EXPECT_LT(m_buffer.GetSavedUndoPosition(), 0) << "the loaded text is out of reach";
}

// A single open group receives one record more than the limit. Once it is closed without a view,
// only one record remains, and it starts a group.
TEST_F(SwiftTextEditBufferTest, AnOnlyGroupAtTheLimitLeavesTheNextRecordStartingOne)
{
    Load("");
    m_buffer.StartUndoGroup();
    for (int i = 0; i <= CSwiftTextEditBuffer::kUndoLimit; ++i) {
        Insert(0, 0, "a");
    }
    m_buffer.CloseUndoGroup(nullptr);
    ASSERT_EQ(1, m_buffer.GetUndoRecordCount());
    EXPECT_TRUE(m_buffer.GetUndoRecord(0).StartsGroup());
}

// Five single inserts and four undos leave the undo position at 1. Balancing trims the records
// past the position to one redo record, so two records remain.
TEST_F(SwiftTextEditBufferTest, BalanceRedoDropsTheExcessRedoRecords)
{
    Load("");
    for (int i = 0; i < 5; ++i) {
        Insert(0, 0, "a");
    }
    TEXTPOS position;
    for (int i = 0; i < 4; ++i) {
        m_buffer.Undo(&m_view, position);
    }
    m_buffer.BalanceRedo();
    EXPECT_EQ(1, m_buffer.GetUndoPosition());
    EXPECT_EQ(2, m_buffer.GetUndoRecordCount());
}

// While the owner lock is on, both insertion and deletion return false and leave no undo record.
// With the owner lock released, the read-only lock alone makes the buffer report not editable.
TEST_F(SwiftTextEditBufferTest, LocksRefuseEdits)
{
    Load("abc");
    m_buffer.SetOwnerLock(true);
    int endLine = 0;
    int endChar = 0;
    EXPECT_FALSE(m_buffer.InsertTextAt(&m_view, 0, 0, "x", endLine, endChar));
    EXPECT_FALSE(m_buffer.DeleteRange(&m_view, 0, 0, 0, 1));
    EXPECT_FALSE(m_buffer.HasUndo());
    m_buffer.SetOwnerLock(false);
    m_buffer.SetReadOnlyLock(true);
    EXPECT_FALSE(m_buffer.IsEditable());
}

TEST_F(SwiftTextEditBufferTest, ChangeLineFlagAndMarks)
{
    Load("0\n1\n2\n3\n4");
    // A mask of more than one bit is refused with -1, both for a given line with an exclusive
    // change and for a searched line. With line -1 and no line holding the flag, there is nothing
    // to change, which also gives -1.
    EXPECT_EQ(-1, m_buffer.ChangeLineFlag(1, 0x3, true, true)) << "several bits, exclusive";
    EXPECT_EQ(-1, m_buffer.ChangeLineFlag(-1, 0x3, true)) << "several bits, line searched";
    EXPECT_EQ(-1, m_buffer.ChangeLineFlag(-1, LF_MARKED, true)) << "no line has it";
    EXPECT_EQ(0, m_buffer.ChangeLineFlag(1, LF_MARKED, true));
    EXPECT_EQ(0, m_buffer.ChangeLineFlag(3, LF_MARKED, true, true));
    EXPECT_EQ(0u, m_buffer.GetLineFlags(1) & LF_MARKED) << "exclusive moves the flag";
    EXPECT_EQ(UPDATE_FLAGSONLY, m_view.updates.back().hint);
    m_buffer.ChangeLineFlag(1, LF_MARKED, true);
    EXPECT_EQ(3, m_buffer.NextMarkedLine(1));
    EXPECT_EQ(1, m_buffer.NextMarkedLine(3)) << "wraps around";
    EXPECT_EQ(1, m_buffer.NextMarkedLine(0));
    EXPECT_EQ(3, m_buffer.PreviousMarkedLine(1));
    EXPECT_EQ(1, m_buffer.PreviousMarkedLine(2));
    EXPECT_EQ(1, m_buffer.FindLineWithSingleFlag(LF_MARKED));
    EXPECT_EQ(-1, m_buffer.FindLineWithSingleFlag(LF_MARKED | LF_FILLER));
    EXPECT_EQ(LF_MARKED, m_buffer.ChangeLineFlag(-1, LF_MARKED, false));
    EXPECT_EQ(3, m_buffer.FindLineWithFlag(LF_MARKED));
}

// Rewriting to LF changes the CR LF and the CR terminators. The last line "d" has no terminator
// and gets none. Setting Auto afterwards reads back as CR LF.
TEST_F(SwiftTextEditBufferTest, ApplyEolModeRewritesTerminatorsButNotTheLastLine)
{
    Load("a\r\nb\nc\rd");
    m_buffer.SetEolMode(EolMode::Lf);
    m_buffer.ApplyEolMode();
    EXPECT_EQ("a\nb\nc\nd", WholeText(m_buffer));
    EXPECT_TRUE(m_buffer.IsModified());
    m_buffer.SetEolMode(EolMode::Auto);
    EXPECT_EQ(EolMode::Crlf, m_buffer.GetEolMode());
}

// The copy runs from (0,1) to (2,1). With CR, every line break becomes CR. With Auto, each line
// keeps its own terminator: LF after "b" and CR LF after "cd".
TEST_F(SwiftTextEditBufferTest, CopyRangeWithAModeJoinsWithItsTerminator)
{
    Load("ab\ncd\r\nef");
    std::string text;
    m_buffer.CopyRange(0, 1, 2, 1, text, EolMode::Cr);
    EXPECT_EQ("b\rcd\re", text);
    m_buffer.CopyRange(0, 1, 2, 1, text, EolMode::Auto);
    EXPECT_EQ("b\ncd\r\ne", text);
}

// Counts the lines it parses; the state after a line is the number of '{' so far.
class CCountingSyntax : public CTextSyntax {
public:
    unsigned ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK*, int&) override
    {
        ++parsed;
        return cookie + static_cast<unsigned>(std::count(line.begin(), line.end(), '{'));
    }
    int parsed = 0;
};

TEST_F(SwiftTextEditBufferTest, ParserStatesAreComputedOnceAndForgottenAfterAnEdit)
{
    Load("{\nx\n{{\ny");
    auto syntax = std::make_shared<CCountingSyntax>();
    m_buffer.SetSyntax(syntax);
    EXPECT_EQ(0u, m_buffer.GetParserState(-1));
    EXPECT_EQ(3u, m_buffer.GetParserState(3));
    EXPECT_EQ(4, syntax->parsed);
    EXPECT_EQ(1u, m_buffer.GetParserState(1));
    EXPECT_EQ(4, syntax->parsed);
    Insert(2, 0, "{");
    EXPECT_EQ(4u, m_buffer.GetParserState(3));
    EXPECT_EQ(6, syntax->parsed) << "only lines 2 and 3 are parsed again";
}

TEST_F(SwiftTextEditBufferTest, ChangeTrackingStampsChangedLines)
{
    // Built with true, this buffer stamps changed lines with revisions; unchanged lines stay at 0.
    CSwiftTextEditBufferEx buffer(true);
    LoadBytes(buffer, m_folder, "a\nb\nc");
    TEXTPOS end;
    buffer.InsertTextAt(nullptr, 1, 1, "x", end.line, end.ch);
    EXPECT_EQ(0u, buffer.GetLineRevision(0));
    EXPECT_EQ(1u, buffer.GetLineRevision(1));
    TEXTPOS position;
    // Undoing back to the loaded text returns the line to revision 0.
    buffer.Undo(nullptr, position);
    EXPECT_EQ(0u, buffer.GetLineRevision(1));
    // Redone lines differ from the saved text again, so they are changed again.
    ASSERT_TRUE(buffer.Redo(nullptr, position));
    EXPECT_GT(buffer.GetLineRevision(1), buffer.GetSavedRevision());
    EXPECT_EQ(buffer.GetCurrentRevision(), buffer.GetLineRevision(1));
}

TEST_F(SwiftTextEditBufferTest, MoveLinesKeepsEveryRecord)
{
    Load("0\n1\n2\n3\n4");
    m_buffer.MoveLines(0, 1, 3);
    std::string order;
    for (int line = 0; line < m_buffer.GetLineCount(); ++line) {
        order += m_buffer.GetLineText(line);
    }
    EXPECT_EQ("23401", order);
}

TEST(SyntaxSelection, EachExtensionGetsTheSelectorsChoiceWhichIsAskedOnce)
{
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    // Loading with a .cpp file name gives the buffer the syntax the default selection returns for
    // "cpp".
    ASSERT_EQ(LoadBytes(buffer, folder, "int x;\n", 65001, "a.cpp"), LoadOk);
    EXPECT_EQ(buffer.GetSyntax(), SelectSyntaxForExtension("cpp"));

    // Another selector is asked again, once per extension, and nothing chosen before stays.
    std::vector<std::string> asked;
    // The static selector is replaced by one that records each extension it is asked about and
    // chooses no syntax. The later .cpp names reuse the first answer for cpp, and a name without
    // an extension is asked as the empty string.
    CSwiftTextEditBufferEx::SetSyntaxSelector([&](const std::string& extension) {
        asked.push_back(extension);
        return std::shared_ptr<CTextSyntax>();
    });
    for (const char* name : {"b.cpp", "a.cpp", "c.txt", "d.cpp", "noextension"}) {
        ASSERT_EQ(LoadBytes(buffer, folder, "text\n", 65001, name), LoadOk) << name;
        EXPECT_EQ(buffer.GetSyntax(), nullptr) << name;
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"cpp", "txt", ""}));

    // Putting back a selector that forwards to SelectSyntaxForExtension gives cpp files their
    // syntax again. It also leaves the static selector as the other tests expect it.
    CSwiftTextEditBufferEx::SetSyntaxSelector(
        [](const std::string& extension) { return SelectSyntaxForExtension(extension); });
    ASSERT_EQ(LoadBytes(buffer, folder, "int x;\n", 65001, "a.cpp"), LoadOk);
    EXPECT_EQ(buffer.GetSyntax(), SelectSyntaxForExtension("cpp"));
}

} // namespace
