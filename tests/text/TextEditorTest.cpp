// The editing commands on a buffer: typing and its undo groups, indentation and comments of
// line selections, the case commands, automatic indentation, brace matching, bookmarks and
// the last change, and that a locked buffer refuses every edit.
#include "text/TextEditor.h"
#include "TextTestSupport.h"
#include "syntax/SyntaxParserFactory.h"
#include "text/EditAction.h"
#include "text/TextFileSupport.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// Hears which action each closed undo group ended with, and where the editor's selection was
// then: a comparison runs again on the close and keeps the selection on its text from there.
class CActionLog : public CTextBufferObserver {
public:
    // Buffer updates are not needed here; only undo group closes are logged.
    void OnBufferUpdate(CTextBufferObserver*, const CUpdateContext*, unsigned, int) override {}
    // Records the action of each closed group. When an editor is set, it also records that
    // editor's selection at that moment, which shows whether a command had already moved the
    // selection before its group closed.
    void OnUndoGroupClosed(int action, std::string_view) override
    {
        actions.push_back(action);
        if (editor)
            selectionsAtClose.push_back(editor->Selection());
    }
    std::vector<int> actions;
    const CTextEditor* editor = nullptr;
    std::vector<TEXTSELECTION> selectionsAtClose;
};

class TextEditorTest : public testing::Test {
protected:
    // text with "\n" breaks; language "cpp" or "" for plain text.
    void Load(std::string_view text, const std::string& extension = "")
    {
        // Each Load starts from an empty buffer with LF breaks, so tests can load several texts
        // one after another with the same editor.
        m_buffer.ResetToEmpty(EolMode::Lf);
        TEXTPOS end;
        m_buffer.InsertTextAt(nullptr, 0, 0, text, end.line, end.ch, 0, false);
        // No last change is recorded after loading, so GoToLastChange fails until an edit is made.
        m_buffer.SetLastChange(TEXTPOS{-1, -1}); // as a file is after loading
        if (!extension.empty())
            m_buffer.SetSyntax(SelectSyntaxForExtension(extension));
        // Attaches the buffer and the log to the editor. Editor settings such as overtype or
        // automatic indentation are not reset here and carry over to later Loads.
        m_editor.SetBuffer(&m_buffer, &m_log);
    }
    void Place(TEXTPOS cursor) { m_editor.SetSelection(TEXTSELECTION::At(cursor)); }
    void Select(TEXTPOS anchor, TEXTPOS cursor)
    {
        m_editor.SetSelection(TEXTSELECTION{anchor, cursor});
    }
    // A "\n" goes through NewLine, so line breaks get their indentation and undo rules. Every
    // other byte is typed on its own, which suits ASCII keys only.
    void TypeKeys(std::string_view keys)
    {
        for (char key : keys) {
            if (key == '\n')
                m_editor.NewLine();
            else
                m_editor.Type(std::string_view(&key, 1));
        }
    }
    std::string Text() const { return WholeText(m_buffer); }
    int UndoAll()
    {
        int undos = 0;
        TEXTPOS position;
        while (m_buffer.Undo(nullptr, position))
            ++undos;
        return undos;
    }

    CSwiftTextEditBuffer m_buffer;
    CActionLog m_log;
    CTextEditor m_editor;
};

TEST_F(TextEditorTest, CaretKeysStepByCharacterOrWordAcrossLineEndsAndStopAtTheTextsEnds)
{
    // "ab" + e with a combining mark + a wide character, a word line, an empty last line.
    Load("ab e\xCC\x81\xE6\xBC\xA2\nfoo, bar\n");
    struct STEP {
        const char* what;
        TEXTPOS from;
        bool word;
        TEXTPOS left;
        TEXTPOS right;
    };
    // Each row gives a start position, whether the step is by word, and the positions expected one
    // step left and one step right. At the text's start and end the step stays where it is.
    const STEP steps[] = {
        {"the text's start", {0, 0}, false, {0, 0}, {0, 1}},
        {"over a character and its mark", {0, 3}, false, {0, 2}, {0, 6}},
        {"back over a character and its mark", {0, 6}, false, {0, 3}, {0, 9}},
        {"a line's end onto the next line", {0, 9}, false, {0, 6}, {1, 0}},
        {"a line's start onto the line before", {1, 0}, false, {0, 9}, {1, 1}},
        {"the text's end", {2, 0}, false, {1, 8}, {2, 0}},
        {"a word", {1, 5}, true, {1, 0}, {1, 8}},
        {"past the separators to the word's start", {1, 4}, true, {1, 0}, {1, 5}},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(CTextEditor::StepLeft(m_buffer, step.from, step.word), step.left);
        EXPECT_EQ(CTextEditor::StepRight(m_buffer, step.from, step.word), step.right);
    }
    // Home takes the line's start, or the text's start when its flag is set. End does the same for
    // the line's end and the text's end, here the empty last line.
    EXPECT_EQ(CTextEditor::Home(TEXTPOS{1, 4}, false), (TEXTPOS{1, 0}));
    EXPECT_EQ(CTextEditor::Home(TEXTPOS{1, 4}, true), (TEXTPOS{0, 0}));
    EXPECT_EQ(CTextEditor::End(m_buffer, TEXTPOS{0, 1}, false), (TEXTPOS{0, 9}));
    EXPECT_EQ(CTextEditor::End(m_buffer, TEXTPOS{0, 1}, true), (TEXTPOS{2, 0}));
}

TEST_F(TextEditorTest, TypedCharactersShareOneUndoGroupUntilTheLineBreakEndsTheChain)
{
    Load("");
    TypeKeys("abc");
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(UndoAll(), 1);
    EXPECT_EQ(Text(), "");

    Load("");
    TypeKeys("ab\nc");
    EXPECT_EQ(Text(), "ab\nc");
    TEXTPOS position;
    // The first undo removes only "c": the line break ended the chain, and the break joined the
    // group of "ab" before it.
    ASSERT_TRUE(m_buffer.Undo(nullptr, position));
    EXPECT_EQ(Text(), "ab\n");
    EXPECT_EQ(UndoAll(), 1);
    EXPECT_EQ(Text(), "");
}

TEST_F(TextEditorTest, AMovedCaretStartsANewTypingGroup)
{
    Load("xy");
    Place(TEXTPOS{0, 1});
    TypeKeys("1");
    // Moving the caret ends the typing group, so "1" and "2" undo as two steps.
    Place(TEXTPOS{0, 0});
    TypeKeys("2");
    EXPECT_EQ(Text(), "2x1y");
    EXPECT_EQ(UndoAll(), 2);
}

TEST_F(TextEditorTest, TypingAfterAnUndoFromElsewhereStartsItsOwnGroup)
{
    // The window's undo goes to the buffer, not through the editor.
    Load("");
    // The paste makes a group of its own, and the typed "ab" starts a further group.
    m_editor.InsertText("base ", EditAction::Paste);
    TypeKeys("ab");
    TEXTPOS position;
    // Undoing through the buffer bypasses the editor. The editor must still not add "c" to the
    // group that was undone or to the paste's group, so one undo removes "c" alone.
    ASSERT_TRUE(m_buffer.Undo(nullptr, position));
    m_editor.RestoreSelection(TEXTSELECTION::At(TEXTPOS{0, 5}));
    TypeKeys("c");
    ASSERT_TRUE(m_buffer.Undo(nullptr, position));
    EXPECT_EQ(Text(), "base ");
}

TEST_F(TextEditorTest, TypingReplacesTheSelectionOrInOvertypeTheCharacterUnderTheCaret)
{
    Load("hello\nworld");
    Select(TEXTPOS{0, 1}, TEXTPOS{1, 2});
    TypeKeys("X");
    // The selection runs from "e" in "hello" to before "r" in "world". Replacing it with "X"
    // leaves "h" + "X" + "rld", with the caret just after "X".
    EXPECT_EQ(Text(), "hXrld");
    EXPECT_EQ(m_editor.Selection(), TEXTSELECTION::At(TEXTPOS{0, 2}));

    Load("ab\xC3\xA9"
         "c\nnext");
    m_editor.SetOvertype(true);
    Place(TEXTPOS{0, 2});
    TypeKeys("Z"); // the two-byte character goes as a whole
    EXPECT_EQ(Text(), "abZc\nnext");
    Place(TEXTPOS{0, 4});
    TypeKeys("!"); // at the line's end nothing is overwritten
    EXPECT_EQ(Text(), "abZc!\nnext");
    m_editor.NewLine(); // overtype Enter only moves to the next line
    EXPECT_EQ(Text(), "abZc!\nnext");
    EXPECT_EQ(m_editor.Selection().cursor, (TEXTPOS{1, 0}));
}

TEST_F(TextEditorTest, BackspaceAndDeleteTakeWholeCharactersAndJoinLines)
{
    // The caret at byte 4 sits after the multi-byte character that follows "a", and one Backspace
    // removes it whole.
    Load("a\xE2\x82\xAC\nb");
    Place(TEXTPOS{0, 4});
    m_editor.Backspace();
    EXPECT_EQ(Text(), "a\nb");
    Place(TEXTPOS{1, 0});
    m_editor.Backspace();
    EXPECT_EQ(Text(), "ab");
    Place(TEXTPOS{0, 0});
    m_editor.DeleteForward();
    EXPECT_EQ(Text(), "b");
    EXPECT_EQ(m_log.actions,
              (std::vector<int>{EditAction::Backspace, EditAction::Backspace, EditAction::Delete}));
}

TEST_F(TextEditorTest, DeleteWordTakesTheWordAfterOrBeforeTheCaret)
{
    struct Row {
        const char* name;
        bool before;
        int ch;
        const char* expected;
    };
    // In "alpha beta gamma", "beta" occupies bytes 6 to 9 and the line ends at 16. From 7,
    // DeleteWord takes "eta " up to "gamma"; from 11, DeleteWordBefore takes "beta " with the
    // blank after it.
    const Row rows[] = {
        {"after, from a word's middle", false, 7, "alpha bgamma\nnext"},
        {"after, at the line's end joins", false, 16, "alpha beta gammanext"},
        {"before, from a word's end", true, 10, "alpha  gamma\nnext"},
        {"before, over the blank too", true, 11, "alpha gamma\nnext"},
    };
    for (const Row& row : rows) {
        Load("alpha beta gamma\nnext");
        Place(TEXTPOS{0, row.ch});
        if (row.before)
            m_editor.DeleteWordBefore();
        else
            m_editor.DeleteWord();
        EXPECT_EQ(Text(), row.expected) << row.name;
        EXPECT_EQ(m_log.actions.back(), EditAction::Delete) << row.name;
    }
}

TEST_F(TextEditorTest, TabInsertsOneIndentUnitAtTheCaret)
{
    Load("abcdefg");
    m_buffer.SetInsertTabs(false);
    m_buffer.SetTabSize(4);
    // With tab size 4 and spaces, the caret at column 5 gets three spaces to reach column 8.
    Place(TEXTPOS{0, 5});
    m_editor.Indent();
    EXPECT_EQ(Text(), "abcde   fg");
    EXPECT_EQ(m_log.actions.back(), EditAction::Typing);

    m_buffer.SetInsertTabs(true);
    // With tabs on, the unit is a single tab inserted at the caret.
    m_editor.Indent();
    EXPECT_EQ(Text(), "abcde   \tfg");

    // The spaces reach the next tab stop by columns, not bytes: a tab and a wide character
    // before the caret widen the line.
    for (const auto& [line, ch, expected] :
         {std::tuple<const char*, int, const char*>{"\tab|", 3, "\tab  |"},
          {"日本x|", 7, "日本x   |"}}) {
        // The tab takes "ab" to column 6, so two spaces reach 8. Two wide characters and "x" fill
        // columns 0 to 4, so three spaces reach 8, although the caret is at byte 7.
        Load(line);
        m_buffer.SetInsertTabs(false);
        m_buffer.SetTabSize(4);
        Place(TEXTPOS{0, ch});
        m_editor.Indent();
        EXPECT_EQ(Text(), expected) << line;
    }
}

TEST_F(TextEditorTest, IndentAndOutdentWorkOnEverySelectedLineAndWidenTheSelection)
{
    Load("one\n  \ttwo\n      three\nfour");
    m_buffer.SetTabSize(4);
    m_buffer.SetInsertTabs(true);
    // Ending at the first column of "four" leaves that line out.
    Select(TEXTPOS{0, 2}, TEXTPOS{3, 0});
    m_editor.Indent();
    EXPECT_EQ(Text(), "\tone\n\t  \ttwo\n\t      three\nfour");
    EXPECT_EQ(m_editor.Selection(), (TEXTSELECTION{TEXTPOS{0, 0}, TEXTPOS{3, 0}}));
    EXPECT_EQ(m_log.actions.back(), EditAction::LineBlock);

    m_editor.Outdent();
    EXPECT_EQ(Text(), "one\n  \ttwo\n      three\nfour");
    // Two spaces and a tab go together; of six spaces a tab's worth goes.
    m_editor.Outdent();
    EXPECT_EQ(Text(), "one\ntwo\n  three\nfour");
    // Each indent or outdent of the block is one undo group.
    EXPECT_EQ(UndoAll(), 3);
}

TEST_F(TextEditorTest, BlockCommandsSelectTheirLinesBeforeTheirGroupCloses)
{
    const auto indent = [](CTextEditor& editor) { editor.Indent(); };
    const auto outdent = [](CTextEditor& editor) { editor.Outdent(); };
    const auto comment = [](CTextEditor& editor) { editor.CommentSelection(); };
    const auto uncomment = [](CTextEditor& editor) { editor.UncommentSelection(); };
    struct ROW {
        const char* name;
        void (*command)(CTextEditor&);
        const char* text;
    };
    const ROW rows[] = {
        {"indent", indent, "a;\nb;\nc;"},
        {"outdent", outdent, "\ta;\n\tb;\nc;"},
        {"comment", comment, "a;\nb;\nc;"},
        {"uncomment", uncomment, "//a;\n//b;\nc;"},
    };
    m_log.editor = &m_editor;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.text, "cpp");
        m_log.selectionsAtClose.clear();
        Select(TEXTPOS{1, 1}, TEXTPOS{0, 1});
        row.command(m_editor);
        const TEXTSELECTION lines{TEXTPOS{0, 0}, TEXTPOS{2, 0}};
        EXPECT_EQ(m_editor.Selection(), lines);
        // Exactly one group closes, and by then the selection is already the widened one.
        EXPECT_EQ(m_log.selectionsAtClose, std::vector{lines});
    }
}

TEST_F(TextEditorTest, OutdentWithoutLineSelectionOnlyMovesToThePreviousTabStop)
{
    // With tab size 4, the tab ends at column 4. "ab", two blanks and "cd" follow, so byte 7 is
    // column 10.
    Load("\tab  cdefgh");
    m_buffer.SetTabSize(4);
    Place(TEXTPOS{0, 7}); // column 10
    m_editor.Outdent();
    // Column 8, the previous tab stop, is byte 5; column 4 is byte 1; column 0 is byte 0. The text
    // never changes.
    EXPECT_EQ(m_editor.Selection().cursor, (TEXTPOS{0, 5}));
    m_editor.Outdent();
    EXPECT_EQ(m_editor.Selection().cursor, (TEXTPOS{0, 1}));
    m_editor.Outdent();
    EXPECT_EQ(m_editor.Selection().cursor, (TEXTPOS{0, 0}));
    EXPECT_EQ(Text(), "\tab  cdefgh");
}

TEST_F(TextEditorTest, CommentAndUncommentUseTheLanguageLineComment)
{
    Load("int a;\nb = 1; // set\n\nc();", "cpp");
    Select(TEXTPOS{0, 0}, TEXTPOS{3, 2});
    m_editor.CommentSelection();
    EXPECT_EQ(Text(), "//int a;\n//b = 1; // set\n//\n//c();");
    m_editor.UncommentSelection();
    EXPECT_EQ(Text(), "int a;\nb = 1; // set\n\nc();");
    // The first comment text anywhere in the line goes, not only at its start.
    Select(TEXTPOS{1, 0}, TEXTPOS{2, 0});
    m_editor.UncommentSelection();
    EXPECT_EQ(Text(), "int a;\nb = 1;  set\n\nc();");

    // Without a line selection the comment is typed at the caret.
    Place(TEXTPOS{3, 0});
    m_editor.CommentSelection();
    EXPECT_EQ(Text(), "int a;\nb = 1;  set\n\n//c();");
    EXPECT_EQ(m_log.actions.back(), EditAction::Typing);
}

TEST_F(TextEditorTest, CommentDoesNothingForALanguageWithoutLineComment)
{
    // Plain text has no line comment, so neither command changes anything or records an undo
    // group.
    Load("one\ntwo");
    Select(TEXTPOS{0, 0}, TEXTPOS{1, 3});
    m_editor.CommentSelection();
    m_editor.UncommentSelection();
    EXPECT_EQ(Text(), "one\ntwo");
    EXPECT_FALSE(m_buffer.HasUndo());
}

TEST_F(TextEditorTest, CaseCommandsChangeTheSelectionInPlaceAndKeepIt)
{
    struct Row {
        CaseChange change;
        const char* text;
        const char* expected;
        int action;
    };
    // Each row loads a text, selects all of it, changes its case, and expects the new text, the
    // named undo action, and one undo back to the original.
    const Row rows[] = {
        {CaseChange::Lower, "MiXed \xC3\x89T\xC3\xA9", "mixed \xC3\xa9t\xC3\xA9",
         EditAction::Lowercase},
        // Dotless i upper-cases to one byte fewer; an undecodable byte stays.
        {CaseChange::Upper, "d\xC3\xA9j\xC3\xA0 \xC4\xB1 \xFF", "D\xC3\x89J\xC3\x80 I \xFF",
         EditAction::Uppercase},
        {CaseChange::Capitalize, "\xC3\xA9T\xC3\xA9 \xD0\xB4\xD0\x92\xD0\xB0",
         "\xC3\x89t\xC3\xA9 \xD0\x94\xD0\xB2\xD0\xB0", EditAction::Capitalize},
        {CaseChange::Upper, "MiXed 42", "MIXED 42", EditAction::Uppercase},
        {CaseChange::Invert, "MiXed_1", "mIxED_1", EditAction::InvertCase},
        {CaseChange::Capitalize, "hELLO big-wORLD\tx (yes)", "Hello Big-world\tX (Yes)",
         EditAction::Capitalize},
        {CaseChange::Sentence, "hello. world 3.5 units", "Hello. World 3.5 units",
         EditAction::SentenceCase},
        {CaseChange::Sentence, "ONE. TWO.\nTHREE", "One. Two.\nThree", EditAction::SentenceCase},
        {CaseChange::Capitalize, "one\ntwo", "One\nTwo", EditAction::Capitalize},
    };
    for (const Row& row : rows) {
        Load(row.text);
        const int last = m_buffer.GetLineCount() - 1;
        // Selects from the text's start to the end of its last line.
        const TEXTSELECTION all{TEXTPOS{0, 0}, TEXTPOS{last, m_buffer.GetLineLength(last)}};
        m_editor.SetSelection(all);
        m_editor.ChangeCase(row.change);
        EXPECT_EQ(Text(), row.expected) << row.text;
        // The expected selection is computed again because the changed text can differ in byte
        // length, which moves the end of the last line.
        const TEXTSELECTION changed{TEXTPOS{0, 0}, TEXTPOS{last, m_buffer.GetLineLength(last)}};
        EXPECT_EQ(m_editor.Selection(), changed) << row.text;
        EXPECT_EQ(m_log.actions.back(), row.action) << row.text;
        EXPECT_EQ(UndoAll(), 1) << row.text;
        EXPECT_EQ(Text(), row.text);
    }
}

TEST_F(TextEditorTest, AutomaticIndentationFollowsTheLanguageBrackets)
{
    // C/C++ has the bracket bit 0x20 but neither 0x40 nor 0x400.
    Load("        ", "cpp");
    m_buffer.SetInsertTabs(false);
    m_buffer.SetTabSize(4);
    Place(TEXTPOS{0, 8});
    TypeKeys("}");
    // Typing "}" on a line of eight spaces removes one four-space unit before it, leaving the
    // caret at byte 5.
    EXPECT_EQ(Text(), "    }");
    EXPECT_EQ(m_editor.Selection().cursor, (TEXTPOS{0, 5}));

    Load("    if (a) {", "cpp");
    m_buffer.SetInsertTabs(false);
    Place(TEXTPOS{0, 12});
    TypeKeys("\nx;\n}\ny(");
    // After "{" the new line gets one unit more (8 spaces). The "}" line drops back to 4 and the
    // next line keeps 4. No space is added before "(" for C/C++.
    EXPECT_EQ(Text(), "    if (a) {\n        x;\n    }\n    y(");
    // A line break keeps its indentation in its group, and joins the typing before it.
    TEXTPOS position;
    // The first undo removes only "y(": the line break with its indentation stayed in the earlier
    // group.
    ASSERT_TRUE(m_buffer.Undo(nullptr, position));
    EXPECT_EQ(Text(), "    if (a) {\n        x;\n    }\n    ");
    // The second undo removes "}", the outdent it caused, and the line break typed after it.
    ASSERT_TRUE(m_buffer.Undo(nullptr, position));
    EXPECT_EQ(Text(), "    if (a) {\n        x;\n        ");
}

TEST_F(TextEditorTest, AutomaticIndentationWithTheOtherLanguageBits)
{
    // A made-up language with both option bits and "#" as its line comment.
    auto syntax = std::make_shared<CTextSyntax>(CSyntaxDefinition{
        1, "Test", "tst", VO_INDENT_BRACKETS_ALL | VO_SPACE_BEFORE_PAREN, "", "", "#"});
    Load("\t}");
    m_buffer.SetSyntax(syntax);
    m_buffer.SetInsertTabs(true);
    Place(TEXTPOS{0, 2});
    TypeKeys("\n{\nf(");
    // After a lone "}" one unit less; a lone "{" gets a unit, the line after it one more;
    // "f(" gets its space.
    EXPECT_EQ(Text(), "\t}\n\t{\n\t\tf (");

    // With automatic indentation off, "(" after "x" gets no space.
    m_editor.SetAutoIndent(false);
    Load("x");
    m_buffer.SetSyntax(syntax);
    Place(TEXTPOS{0, 1});
    TypeKeys("(");
    EXPECT_EQ(Text(), "x(");
}

TEST_F(TextEditorTest, MatchingBraceSkipsCommentsAndCountsNesting)
{
    Load("f(a[0], (b)) { // )\n  /* } */ g();\n}", "cpp");
    struct Row {
        TEXTPOS from;
        TEXTPOS to;
    };
    // A caret before an opening bracket goes to before its match; a caret just after a closing
    // bracket goes to just after its match.
    const Row rows[] = {
        {TEXTPOS{0, 1}, TEXTPOS{0, 11}}, // at "("
        {TEXTPOS{0, 12}, TEXTPOS{0, 2}}, // just after ")": lands after "("
        {TEXTPOS{0, 13}, TEXTPOS{2, 0}}, // "{" over the comments to "}"
        {TEXTPOS{2, 0}, TEXTPOS{0, 13}}, {TEXTPOS{0, 3}, TEXTPOS{0, 5}},
    };
    for (const Row& row : rows) {
        Place(row.from);
        EXPECT_TRUE(m_editor.GoToMatchingBrace()) << row.from.line << ":" << row.from.ch;
        EXPECT_EQ(m_editor.Selection().cursor, row.to) << row.from.line << ":" << row.from.ch;
    }
    Place(TEXTPOS{1, 1});
    EXPECT_FALSE(m_editor.GoToMatchingBrace());
    // The outer "(" has no partner, so the search fails.
    Load("((x)");
    Place(TEXTPOS{0, 0});
    EXPECT_FALSE(m_editor.GoToMatchingBrace());
}

TEST_F(TextEditorTest, BookmarksMarkLinesAndTheCaretVisitsThemInTurn)
{
    Load("0\n1\n2\n3\n4");
    EXPECT_FALSE(m_editor.HasBookmarks());
    Place(TEXTPOS{1, 1});
    m_editor.ToggleBookmark();
    // A bookmark marks the whole line with LF_MARKED, whatever the caret's column.
    Place(TEXTPOS{3, 0});
    m_editor.ToggleBookmark();
    EXPECT_TRUE(m_editor.HasBookmarks());
    EXPECT_TRUE(m_buffer.GetLineFlags(3) & LF_MARKED);

    ASSERT_TRUE(m_editor.GoToNextBookmark());
    EXPECT_EQ(m_editor.Selection().cursor, (TEXTPOS{1, 0})); // wraps around
    ASSERT_TRUE(m_editor.GoToPreviousBookmark());
    EXPECT_EQ(m_editor.Selection().cursor, (TEXTPOS{3, 0}));

    m_editor.ToggleBookmark();
    EXPECT_TRUE(m_editor.HasBookmarks());
    m_editor.ClearAllBookmarks();
    EXPECT_FALSE(m_editor.HasBookmarks());
    EXPECT_EQ(m_buffer.FindLineWithFlag(LF_MARKED), -1);
    EXPECT_FALSE(m_editor.GoToNextBookmark());
}

TEST_F(TextEditorTest, GoToLastChangeFindsTheLastEdit)
{
    Load("one\ntwo\nthree");
    EXPECT_FALSE(m_editor.GoToLastChange());
    Place(TEXTPOS{1, 3});
    TypeKeys("s");
    Place(TEXTPOS{0, 0});
    // The caret was moved away, but the last change is still the "s" typed at the end of "two".
    // Going there puts the caret just after it at byte 4.
    ASSERT_TRUE(m_editor.GoToLastChange());
    EXPECT_EQ(m_editor.Selection().cursor, (TEXTPOS{1, 4}));
}

TEST_F(TextEditorTest, ALockedBufferOrAPaneThatMayNotEditRefusesEveryEdit)
{
    Load("abc\ndef", "cpp");
    bool mayEdit = true;
    // The editor asks this callback before each edit, so changing mayEdit switches editing on and
    // off between the two runs.
    m_editor.SetEditPermission([&] { return mayEdit; });
    // Runs every editing command once, with a line selection and then with a bare caret.
    const auto tryEverything = [&] {
        Select(TEXTPOS{0, 1}, TEXTPOS{1, 1});
        m_editor.Indent();
        m_editor.Outdent();
        m_editor.CommentSelection();
        m_editor.ChangeCase(CaseChange::Upper);
        m_editor.Type("x");
        m_editor.NewLine();
        m_editor.Backspace();
        m_editor.DeleteWord();
        Place(TEXTPOS{0, 1});
        m_editor.DeleteWordBefore();
        m_editor.DeleteForward();
        m_editor.InsertText("pasted", EditAction::Paste);
    };
    mayEdit = false;
    tryEverything();
    mayEdit = true;
    // Editing is allowed again, but the buffer's read-only lock must refuse the same commands on
    // its own.
    m_buffer.SetReadOnlyLock(true);
    tryEverything();
    EXPECT_EQ(Text(), "abc\ndef");
    EXPECT_FALSE(m_buffer.HasUndo());
    // Bookmarks are no edit.
    m_editor.ToggleBookmark();
    EXPECT_TRUE(m_editor.HasBookmarks());
}

} // namespace
