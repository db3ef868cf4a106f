// Random edits followed by undoing them all must give back the original text exactly, and
// redoing them all the edited text, in LF, CRLF and mixed texts, with and without filler
// lines being removed and re-inserted in between as a recomparison does; after every step the
// blocks of real lines kept edit by edit are those taken afresh.
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Fragments for random inserts. They mix LF, CRLF, a lone CR, a CR inside text and the empty
// string, so inserts can split and join lines with every kind of terminator. An empty piece gives
// an insert that changes nothing.
const char* const kPieces[] = {"a", "bc", "\n", "\r\n", "\r", "xyz", "", "\r\n\r\n", "q\rr"};

// Each case gives a name for the test, the text of the file to load, and whether Realign moves
// filler lines during the run.
struct RandomCase {
    const char* name;
    std::string text;
    bool fillers;
};

void PrintTo(const RandomCase& row, std::ostream* out)
{
    *out << row.name;
}

class RandomEdits : public testing::TestWithParam<RandomCase> {
protected:
    // Joins 0 to 4 random pieces. With 0 pieces the result is empty.
    std::string RandomText()
    {
        std::string text;
        int pieces = Pick(0, 4);
        for (int i = 0; i < pieces; ++i) {
            text += kPieces[Pick(0, std::size(kPieces) - 1)];
        }
        return text;
    }

    // Inclusive on both ends. high is size_t so that std::size(...) - 1 can be passed, and it is
    // narrowed to int. Every draw comes from m_random, so the seed fixes the whole run.
    int Pick(int low, size_t high)
    {
        return std::uniform_int_distribution<int>(low, static_cast<int>(high))(m_random);
    }

    // The column may equal the line's length, so a line's end is a possible target. Filler lines
    // count too, so a position can fall on one.
    TEXTPOS RandomPosition(const CGhostTextEditBuffer& buffer)
    {
        int line = Pick(0, buffer.GetLineCount() - 1);
        return TEXTPOS{line, Pick(0, buffer.GetLineLength(line))};
    }

    // A recomparison: all filler lines go, new ones appear in random places.
    void Realign(CGhostTextEditBuffer& buffer)
    {
        // For cases without fillers, Realign does nothing and the run uses only edits.
        if (!GetParam().fillers) {
            return;
        }
        // The modified flag is saved and restored so that filler changes never count as edits; the
        // check after undo-all expects IsModified to be false.
        bool modified = buffer.IsModified();
        buffer.RemoveAllFillerLines();
        // From 0 to 4 fillers are inserted at indexes up to the line count, so a filler can also
        // follow the last line.
        int count = Pick(0, 4);
        for (int i = 0; i < count; ++i) {
            buffer.InsertFillerLine(nullptr, Pick(0, buffer.GetLineCount()));
        }
        // Runs over every line after the fillers moved. Moving them can change which line is the
        // last real one, the only real line that ExpectTerminatorInvariant lets go without a
        // terminator.
        buffer.FixTerminators(nullptr, 0, buffer.GetLineCount() - 1);
        buffer.SetModified(modified); // realigning is not an edit
        ExpectBlocksFollowFlags(buffer);
    }

    // Chooses an insert or a delete with equal odds. The delete takes two random positions, and
    // equal positions give an empty delete.
    void Edit(CGhostTextEditBuffer& buffer)
    {
        TEXTPOS start = RandomPosition(buffer);
        int endLine = 0;
        int endChar = 0;
        if (Pick(0, 1) == 0) {
            ASSERT_TRUE(buffer.InsertTextAt(nullptr, start.line, start.ch, RandomText(), endLine,
                                            endChar, 1));
            return;
        }
        TEXTPOS end = RandomPosition(buffer);
        // Orders the pair by line, then by column, so the range passed to DeleteRange never runs
        // backwards.
        if (end.line < start.line || (end.line == start.line && end.ch < start.ch)) {
            std::swap(start, end);
        }
        ASSERT_TRUE(buffer.DeleteRange(nullptr, start.line, start.ch, end.line, end.ch, 2));
    }

    void ExpectTerminatorInvariant(const CGhostTextEditBuffer& buffer)
    {
        int lastReal = buffer.GetLastRealLine();
        for (int line = 0; line < buffer.GetLineCount(); ++line) {
            bool hasTerminator = buffer.GetLineInfo(line).TerminatorLength() != 0;
            bool wanted = !buffer.IsFillerLine(line) && line != lastReal;
            ASSERT_EQ(wanted, hasTerminator) << "line " << line << " of " << WholeText(buffer);
        }
    }

    // The default seed is replaced on each pass of the test loop, so every seed gives a
    // reproducible run.
    std::mt19937 m_random;
};

// LF text, CRLF text that ends with a terminator (so it loads with an empty last line), and mixed
// text, each with and without fillers.
const RandomCase kRandomCases[] = {
    {"lf", "one\ntwo\n\nthree\nfour", false},
    {"crlf", "one\r\ntwo\r\n\r\nthree\r\n", false},
    {"mixed", "one\r\ntwo\nthree\rfour\r\n\nfive", false},
    {"lf_fillers", "one\ntwo\n\nthree\nfour", true},
    {"crlf_fillers", "one\r\ntwo\r\n\r\nthree\r\n", true},
    {"mixed_fillers", "one\r\ntwo\nthree\rfour\r\n\nfive", true},
};

// 200 seeded runs: load, realign, record the real text, then 1 to 60 steps of edits, each followed
// by both invariant checks.
TEST_P(RandomEdits, UndoAllGivesTheOriginalAndRedoAllTheEdit)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        m_random.seed(seed);
        CTempDir folder;
        CGhostTextEditBuffer buffer;
        // Mixed texts load as LoadMixedEol, so only a failed load stops the run.
        ASSERT_NE(LoadFailed, LoadBytes(buffer, folder, GetParam().text));
        Realign(buffer);
        // The original text is taken after the first realign and through RealText, so fillers
        // never enter the comparison.
        const std::string original = RealText(buffer);

        int edits = Pick(1, 60);
        for (int i = 0; i < edits; ++i) {
            // One step in four wraps 1 to 3 edits in an undo group, so a single Undo later reverts
            // all of them together.
            bool group = Pick(0, 3) == 0;
            if (group) {
                buffer.StartUndoGroup(false);
            }
            int count = group ? Pick(1, 3) : 1;
            for (int k = 0; k < count; ++k) {
                ASSERT_NO_FATAL_FAILURE(Edit(buffer));
                ASSERT_NO_FATAL_FAILURE(ExpectTerminatorInvariant(buffer));
                ASSERT_NO_FATAL_FAILURE(ExpectBlocksFollowFlags(buffer));
            }
            if (group) {
                buffer.CloseUndoGroup(nullptr);
            }
            // Realigning one step in five means that undo records must still apply after fillers
            // come and go.
            if (Pick(0, 4) == 0) {
                Realign(buffer);
            }
        }
        const std::string edited = RealText(buffer);
        // The comparison with the original after undo-all relies on the run staying below
        // kUndoLimit records.
        ASSERT_LT(buffer.GetUndoRecordCount(), CSwiftTextEditBuffer::kUndoLimit);

        TEXTPOS position;
        // Undoes until nothing is left, checking both invariants after each step and realigning
        // one time in four between undos.
        while (buffer.HasUndo()) {
            ASSERT_TRUE(buffer.Undo(nullptr, position)) << RealText(buffer);
            ASSERT_NO_FATAL_FAILURE(ExpectTerminatorInvariant(buffer));
            ASSERT_NO_FATAL_FAILURE(ExpectBlocksFollowFlags(buffer));
            if (Pick(0, 3) == 0) {
                Realign(buffer);
            }
        }
        EXPECT_EQ(original, RealText(buffer));
        // Being unmodified after undo-all also depends on Realign giving back the flag it saved.
        EXPECT_FALSE(buffer.IsModified());

        while (buffer.HasRedo()) {
            ASSERT_TRUE(buffer.Redo(nullptr, position)) << RealText(buffer);
            ASSERT_NO_FATAL_FAILURE(ExpectTerminatorInvariant(buffer));
            ASSERT_NO_FATAL_FAILURE(ExpectBlocksFollowFlags(buffer));
            if (Pick(0, 3) == 0) {
                Realign(buffer);
            }
        }
        EXPECT_EQ(edited, RealText(buffer));
    }
}

// The row's name becomes the test's name, so a failure names the text case.
INSTANTIATE_TEST_SUITE_P(Texts, RandomEdits, testing::ValuesIn(kRandomCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The plain buffer, without any filler logic, under the same kind of random edits.
TEST(RandomEditsPlain, UndoAllGivesTheOriginalAndRedoAllTheEdit)
{
    // Uses the same random scheme on a buffer without fillers, so WholeText compares every byte,
    // terminators included.
    std::mt19937 random;
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (unsigned seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        CTempDir folder;
        CSwiftTextEditBufferEx buffer;
        // The load's result is not checked here; the mixed text is expected to load.
        LoadBytes(buffer, folder, "one\r\ntwo\nthree\rfour\r\n\nfive");
        const std::string original = WholeText(buffer);
        for (int i = pick(1, 80); i > 0; --i) {
            int line = pick(0, buffer.GetLineCount() - 1);
            int ch = pick(0, buffer.GetLineLength(line));
            int endLine = 0;
            int endChar = 0;
            if (pick(0, 1) == 0) {
                std::string text;
                for (int k = pick(0, 4); k > 0; --k) {
                    text += kPieces[pick(0, static_cast<int>(std::size(kPieces)) - 1)];
                }
                ASSERT_TRUE(buffer.InsertTextAt(nullptr, line, ch, text, endLine, endChar));
            } else {
                // A delete spans at most two further lines, clamped to the last line. On a single
                // line the end column is drawn from ch upward, so the range is always ordered.
                endLine = std::min(buffer.GetLineCount() - 1, line + pick(0, 2));
                endChar = endLine == line ? pick(ch, buffer.GetLineLength(line))
                                          : pick(0, buffer.GetLineLength(endLine));
                ASSERT_TRUE(buffer.DeleteRange(nullptr, line, ch, endLine, endChar));
            }
        }
        const std::string edited = WholeText(buffer);
        TEXTPOS position;
        while (buffer.HasUndo()) {
            ASSERT_TRUE(buffer.Undo(nullptr, position));
        }
        EXPECT_EQ(original, WholeText(buffer));
        EXPECT_FALSE(buffer.IsModified());
        while (buffer.HasRedo()) {
            ASSERT_TRUE(buffer.Redo(nullptr, position));
        }
        EXPECT_EQ(edited, WholeText(buffer));
        // After redo-all the buffer reports modified again.
        EXPECT_TRUE(buffer.IsModified());
    }
}

} // namespace
