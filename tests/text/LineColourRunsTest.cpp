// The map bar's runs of line colours, kept up to date from the buffer's announcements, against
// runs taken afresh from every line: through random typing, Enter, joins, deletions across
// filler lines, filler lines put in and flags changed, on one side of a comparison.
#include "text/LineColourRuns.h"

#include "text/GhostTextEditBuffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

// Prints a run as its first line and its flags in hex when two run lists differ.
void PrintTo(const CLineColourRuns::RUN& run, std::ostream* out)
{
    *out << "{line " << run.firstLine << ", flags " << std::hex << run.flags << std::dec << "}";
}

namespace {

// The flag bits the runs are built from. The fresh runs in the test get the same mask, so both
// sides judge lines alike.
constexpr uint32_t kColours = LF_FILLER | LF_DIFFERENCE_MASK;
// Insertions of plain text, Enter, a line with its break, two breaks, a split, and an empty text
// that changes nothing.
const char* const kTexts[] = {"a", "\n", "bc\n", "\n\n", "x\ny", ""};

// Passes the buffer's announcements on to the runs, as the map bar does.
class CRunsWatch : public CTextBufferObserver {
public:
    // Holds references, so the runs and the buffer must outlive it; the fixture declares both
    // before it.
    CRunsWatch(CLineColourRuns& runs, const CSwiftTextBuffer& buffer)
        : m_runs(runs), m_buffer(buffer)
    {
    }
    void OnBufferUpdate(CTextBufferObserver*, const CUpdateContext* context, unsigned hint,
                        int line) override
    {
        // The line count is read after the change, so Follow sees the buffer as it now stands.
        m_runs.Follow(context, hint, line, m_buffer.GetLineCount());
    }

private:
    CLineColourRuns& m_runs;
    const CSwiftTextBuffer& m_buffer;
};

class LineColourRunsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_buffer.ResetToEmpty();
        int endLine = 0;
        int endChar = 0;
        std::string text;
        for (int line = 0; line < 40; ++line)
            text += "line " + std::to_string(line) + "\n";
        ASSERT_TRUE(m_buffer.InsertTextAt(nullptr, 0, 0, text, endLine, endChar));
        for (int line = 5; line < 40; line += 7)
            m_buffer.ChangeLineFlag(line, LF_DIFFERENT, true);
        // Attached before any test edit, so every later change reaches Follow.
        m_buffer.AttachView(&m_watch);
        m_runs.Refresh(m_buffer);
    }
    void TearDown() override { m_buffer.DetachView(&m_watch); }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // Each of the five kinds of edit is equally likely, and every position is picked within the
    // buffer as it stands.
    void RandomEdit()
    {
        const int line = Pick(0, m_buffer.GetLineCount() - 1);
        // ch may equal the line's length, the position after its last character.
        const int ch = Pick(0, m_buffer.GetLineLength(line));
        int endLine = 0;
        int endChar = 0;
        switch (Pick(0, 4)) {
        case 0:
            m_buffer.InsertTextAt(nullptr, line, ch, kTexts[Pick(0, std::size(kTexts) - 1)],
                                  endLine, endChar);
            break;
        case 1:
            // Deletes across up to three more lines, clamped to the last line. On a single line
            // the end is picked at or after ch, so the range is never reversed.
            endLine = std::min(m_buffer.GetLineCount() - 1, line + Pick(0, 3));
            endChar = endLine == line ? Pick(ch, m_buffer.GetLineLength(line))
                                      : Pick(0, m_buffer.GetLineLength(endLine));
            m_buffer.DeleteRange(nullptr, line, ch, endLine, endChar);
            break;
        case 2:
            m_buffer.InsertFillerLine(nullptr, line);
            break;
        case 3:
            m_buffer.ChangeLineFlag(line, LF_ONE_SIDED, Pick(0, 1) == 1);
            break;
        default:
            m_buffer.ChangeLineFlag(line, LF_DIFFERENT, Pick(0, 1) == 1);
        }
    }

    // Default-seeded; the random test reseeds it for each of its rounds.
    std::mt19937 m_random;
    CGhostTextEditBuffer m_buffer;
    CLineColourRuns m_runs{kColours};
    CRunsWatch m_watch{m_runs, m_buffer};
};

} // namespace

TEST_F(LineColourRunsTest, RunsFollowingTheEditsAreThoseTakenAfresh)
{
    // Forty seeds of 60 steps each, and a failure names both its seed and its step.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        m_random.seed(seed);
        for (int step = 0; step < 60; ++step) {
            // Several changes may come between two paints.
            for (int edit = Pick(1, 3); edit > 0; --edit)
                RandomEdit();
            // Brings the followed runs up to date after one to three edits. A fresh object built
            // from every line must then agree with them exactly.
            m_runs.Refresh(m_buffer);
            CLineColourRuns fresh(kColours);
            fresh.Refresh(m_buffer);
            ASSERT_EQ(fresh.Runs(), m_runs.Runs()) << "step " << step;
        }
    }
}

TEST_F(LineColourRunsTest, TypingInAPlainLineLeavesTheRunsAsTheyWere)
{
    int endLine = 0;
    int endChar = 0;
    ASSERT_TRUE(m_buffer.InsertTextAt(nullptr, 2, 1, "typed", endLine, endChar));
    EXPECT_FALSE(m_runs.Refresh(m_buffer));
    ASSERT_TRUE(m_buffer.InsertTextAt(nullptr, 2, 1, "\n", endLine, endChar));
    EXPECT_TRUE(m_runs.Refresh(m_buffer)) << "the lines below moved";
}
