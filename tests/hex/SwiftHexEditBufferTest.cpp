// The edit buffer against a plain copy of the bytes: grouping of keystrokes into records,
// edits that cross piece boundaries, undo, and reading at any offset.
#include "HexTestSupport.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Short names keep each row of the edit tables below on one line.
constexpr auto I = HexEditType::Insert;
constexpr auto D = HexEditType::Delete;
constexpr auto B = HexEditType::Backspace;
constexpr auto R = HexEditType::Replace;
constexpr auto BR = HexEditType::ReplaceBefore;

struct EDIT {
    HexEditType type;
    uint64_t offset;
    std::string bytes; // the bytes for I, R and <; for D and B only its length counts
    // Handed to Edit as its run argument; the tests below show it decides whether a keystroke
    // joins the record before it.
    int run = 0;
};

struct PieceCase {
    const char* name;
    std::vector<EDIT> edits;
    std::string expected;
};

void PrintTo(const PieceCase& row, std::ostream* out)
{
    *out << row.name;
}

void Apply(CSwiftHexEditBuffer& buffer, const EDIT& edit)
{
    // The string's length is the count for every type, so a D or B edit removes as many bytes as
    // the string holds; no view is told.
    buffer.Edit(edit.type, edit.offset, edit.bytes.size(),
                reinterpret_cast<const uint8_t*>(edit.bytes.data()), edit.run, nullptr);
}

class PieceBoundaries : public testing::TestWithParam<PieceCase> {};

TEST_P(PieceBoundaries, ContentAndUndo)
{
    CTempDir dir;
    const std::string original = "0123456789";
    CSwiftHexEditBuffer buffer;
    ASSERT_EQ(1, buffer.Load(dir.WriteFile("f", original)));
    for (const EDIT& edit : GetParam().edits)
        Apply(buffer, edit);
    EXPECT_EQ(GetParam().expected, AsText(ReadAll(buffer)));
    EXPECT_EQ(GetParam().expected.size(), buffer.GetSize());
    // Every window of the content reads the same as the whole.
    for (uint64_t offset = 0; offset <= buffer.GetSize() + 1; ++offset) {
        uint8_t window[4] = {};
        // Offsets run to one past the end; there substr gives an empty string, so Read must
        // deliver nothing at or beyond the end.
        const uint64_t got = buffer.Read(window, 4, offset);
        EXPECT_EQ(
            GetParam().expected.substr(std::min<size_t>(offset, GetParam().expected.size()), 4),
            std::string(window, window + got))
            << "at " << offset;
    }
    // Undo returns 0 once no record is left, so this unwinds every record, after which the
    // original bytes and an unmodified state must come back.
    while (buffer.Undo(nullptr)) {
    }
    EXPECT_EQ(original, AsText(ReadAll(buffer)));
    EXPECT_FALSE(buffer.IsModified());
}

// Worked case, DeleteSpanningThreePieces: ab at 3 gives 012ab3456789, cd at 7 gives
// 012ab34cd56789, and six bytes deleted at 2 remove 2ab34c, leaving 01d56789. In BackspaceRun each
// offset is the byte removed: 7, then 6, then 5.
INSTANTIATE_TEST_SUITE_P(
    Edits, PieceBoundaries,
    testing::Values(
        PieceCase{"InsertInMiddle", {{I, 5, "ab"}}, "01234ab56789"},
        PieceCase{"InsertAtEnds", {{I, 0, "<"}, {I, 11, ">"}}, "<0123456789>"},
        PieceCase{"ReplaceAcrossInsertedPiece", {{I, 5, "ab"}, {R, 4, "WXYZ"}}, "0123WXYZ6789"},
        PieceCase{"ReplacePastEndExtends", {{R, 8, "WXYZ"}}, "01234567WXYZ"},
        PieceCase{"DeleteSpanningThreePieces",
                  {{I, 3, "ab"}, {I, 7, "cd"}, {D, 2, "123456"}},
                  "01d56789"},
        PieceCase{"DeleteClippedAtEnd", {{D, 8, "xx"}}, "01234567"},
        PieceCase{"DeleteAll", {{D, 0, "0123456789"}}, ""},
        PieceCase{"InsertIntoEmptied", {{D, 0, "0123456789"}, {I, 0, "new"}}, "new"},
        PieceCase{"ReplaceInsideInsert", {{I, 2, "abcd"}, {R, 3, "X"}}, "01aXcd23456789"},
        PieceCase{"BackspaceRun", {{B, 7, "x"}, {B, 6, "x", 2}, {B, 5, "x", 4}}, "0123489"},
        PieceCase{"OvertypeBackspaceRun", {{BR, 7, "_"}, {BR, 6, "-", 1}}, "012345-_89"}),
    [](const testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });

// Hex digits typed as the pane types them: the first digit writes its value, the second
// completes the byte at the same offset.
void TypeHexByte(CSwiftHexEditBuffer& buffer, HexEditType type, uint64_t caret, uint8_t value,
                 int& run, IHexEditView* view = nullptr)
{
    // For 0xAB the first Edit writes 0x0A, the byte is read back as 0x0A, and the second writes
    // 0x0A * 16 + 0xB = 0xAB at the same offset; reading back makes the second digit build on
    // whatever the first left there. Each digit takes the next run value.
    uint8_t high = value >> 4;
    buffer.Edit(type, caret, 1, &high, run++, view);
    uint8_t current = 0;
    buffer.Read(&current, 1, caret);
    uint8_t full = uint8_t(current * 16 + (value & 0xF));
    buffer.Edit(type, caret, 1, &full, run++, view);
}

TEST(SwiftHexEditBuffer, TypingGroupsIntoRecords)
{
    CTempDir dir;
    CSwiftHexEditBuffer buffer;
    CRecordingView view;
    buffer.AddView(&view);
    ASSERT_EQ(1, buffer.Load(dir.WriteFile("f", std::string(20, '.'))));

    // Two hex digits in overtype mode: one record holding 0xAB, size unchanged, and the
    // second hint says count 0.
    int run = 0;
    TypeHexByte(buffer, R, 10, 0xAB, run, &view);
    EXPECT_EQ(1u, buffer.GetRecordCount());
    EXPECT_EQ(20u, buffer.GetSize());
    ASSERT_EQ(2u, view.hints.size());
    // The first digit's hint counts one byte; the second only completes that byte, so it reports
    // count 0 and record index -1.
    EXPECT_EQ(1u, std::get<CHexHint>(view.hints[0]).count);
    EXPECT_EQ(0u, std::get<CHexHint>(view.hints[1]).count);
    EXPECT_EQ(-1, std::get<CHexHint>(view.hints[1]).recordIndex);
    uint8_t byte = 0;
    buffer.Read(&byte, 1, 10);
    EXPECT_EQ(0xAB, byte);
    // The buffer remembers the view passed with the last edit.
    EXPECT_EQ(&view, buffer.GetLastEditor());

    // In insert mode the same typing inserts one byte; the second hint reads 'R', count 1.
    run = 0;
    // Both digits go in as inserts at offset 3, yet only one byte is added: the second lands as a
    // replace of the byte the first inserted, as its hint's type shows.
    TypeHexByte(buffer, I, 3, 0xCD, run, &view);
    EXPECT_EQ(21u, buffer.GetSize());
    EXPECT_EQ(2u, buffer.GetRecordCount());
    const CHexHint& second = std::get<CHexHint>(view.hints.back());
    EXPECT_EQ(R, second.type);
    EXPECT_EQ(1u, second.count);

    // Five characters in a row make records of 4 bytes and 1 byte.
    for (int i = 0; i < 5; ++i) {
        const uint8_t c = uint8_t('a' + i);
        // Runs 0, 2, 4, 6, 8 with the caret advancing; the record count going from 2 to 4 means
        // four characters share one record and the fifth starts another.
        buffer.Edit(I, 0 + uint64_t(i), 1, &c, 2 * i, &view);
    }
    EXPECT_EQ(4u, buffer.GetRecordCount());
    EXPECT_EQ("abcde", AsText(ReadAll(buffer)).substr(0, 5));

    // Three deletes at offset 5 make one record; one undo restores all three bytes.
    const Bytes before = ReadAll(buffer);
    for (int i = 0; i < 3; ++i)
        buffer.Edit(D, 5, 1, nullptr, 2 * i, &view);
    EXPECT_EQ(5u, buffer.GetRecordCount());
    EXPECT_EQ(before.size() - 3, buffer.GetSize());
    // One Undo returns 1 and removes the whole record; the buffer sends an undo hint, then a hint
    // reporting the restored three bytes as an insert marked undo.
    EXPECT_EQ(1, buffer.Undo(&view));
    EXPECT_EQ(before, ReadAll(buffer));
    EXPECT_TRUE(std::holds_alternative<CUndoHint>(view.hints[view.hints.size() - 2]));
    const CHexHint& undone = std::get<CHexHint>(view.hints.back());
    EXPECT_EQ(I, undone.type);
    EXPECT_EQ(3u, undone.count);
    EXPECT_TRUE(undone.undo);
}

TEST(SwiftHexEditBuffer, BackspacesInInsertModeMakeOneRecordBeforeTheCaret)
{
    CTempDir dir;
    CSwiftHexEditBuffer buffer;
    ASSERT_EQ(1, buffer.Load(dir.WriteFile("f", "0123456789")));
    for (int i = 0; i < 3; ++i)
        buffer.Edit(B, 7 - uint64_t(i), 1, nullptr, 2 * i, nullptr);
    EXPECT_EQ(1u, buffer.GetRecordCount());
    EXPECT_EQ("0123489", AsText(ReadAll(buffer)));
    CRecordingView view;
    // The view is added after the edits, so its last hint is the undo's, reporting the lowest of
    // the three offsets and all three bytes.
    buffer.AddView(&view);
    buffer.Undo(nullptr);
    const CHexHint& hint = std::get<CHexHint>(view.hints.back());
    EXPECT_EQ(5u, hint.offset);
    EXPECT_EQ(3u, hint.count);
}

TEST(SwiftHexEditBuffer, ReplaceThatExtendsIsUndoneToTheFormerLength)
{
    CTempDir dir;
    CSwiftHexEditBuffer buffer;
    ASSERT_EQ(1, buffer.Load(dir.WriteFile("f", "0123456789")));
    const uint8_t copied[4] = {'a', 'b', 'c', 'd'};
    // Four bytes at 8 in a ten-byte file overwrite 8 and 9 and append two more.
    buffer.Edit(R, 8, 4, copied, 0, nullptr);
    EXPECT_EQ("01234567abcd", AsText(ReadAll(buffer)));
    EXPECT_TRUE(buffer.IsModified());
    buffer.Undo(nullptr);
    EXPECT_EQ(10u, buffer.GetSize());
    EXPECT_FALSE(buffer.IsModified());
    // With its one record undone, nothing is left to undo.
    EXPECT_EQ(0, buffer.Undo(nullptr));
}

TEST(SwiftHexEditBuffer, ReadAtOrPastTheEndDeliversNothing)
{
    CTempDir dir;
    CSwiftHexEditBuffer buffer;
    ASSERT_EQ(1, buffer.Load(dir.WriteFile("f", "abc")));
    uint8_t bytes[8];
    // 3 is the end of a three-byte file and 1 << 40 lies far past it; from 1, only two of the
    // eight requested bytes exist.
    EXPECT_EQ(0u, buffer.Read(bytes, 8, 3));
    EXPECT_EQ(0u, buffer.Read(bytes, 8, uint64_t(1) << 40));
    EXPECT_EQ(2u, buffer.Read(bytes, 8, 1));
}

// Random runs of typing, deleting, pasting and undoing, each applied to the buffer and to a
// plain byte vector; the vector keeps a snapshot for each record the buffer made, so an undo
// restores the snapshot of the record it removes.
class RandomEditModel {
public:
    RandomEditModel(CSwiftHexEditBuffer& buffer, Bytes bytes, uint32_t seed)
        : m_buffer(buffer), m_bytes(std::move(bytes)), m_random(seed)
    {
        // The view is registered so the buffer has one to notify, though the edits here pass none.
        m_buffer.AddView(&m_view);
    }

    void Step()
    {
        // 6 and 7 both fall to the default, so undo comes up two times in eight.
        switch (Pick(0, 7)) {
        case 0:
            TypeCharacters(I);
            break;
        case 1:
            TypeCharacters(R);
            break;
        case 2:
            TypeHexDigits(Pick(0, 1) ? I : R);
            break;
        case 3:
            Deletes();
            break;
        case 4:
            Backspaces(Pick(0, 1) == 1);
            break;
        case 5:
            Paste(Pick(0, 1) ? I : R);
            break;
        default:
            Undo();
            break;
        }
    }

    // Compares a random window, and the whole content when `whole`.
    void Check(bool whole)
    {
        // Size is compared first, so a length mismatch stops the check before any read.
        ASSERT_EQ(m_bytes.size(), m_buffer.GetSize());
        if (whole) {
            ASSERT_EQ(m_bytes, ReadAll(m_buffer));
        }
        if (!m_bytes.empty()) {
            const uint64_t offset = Pick(0, m_bytes.size() - 1);
            uint8_t window[64];
            const uint64_t got = m_buffer.Read(window, sizeof window, offset);
            // The window may run past the end, where Read must stop short: at offset size - 10 it
            // returns 10 bytes.
            ASSERT_EQ(std::min<uint64_t>(64, m_bytes.size() - offset), got);
            ASSERT_TRUE(std::equal(window, window + got, m_bytes.begin() + std::ptrdiff_t(offset)));
        }
    }

    const Bytes& Model() const { return m_bytes; }
    void Forget() { m_snapshots.clear(); }

private:
    uint64_t Pick(uint64_t low, uint64_t high)
    {
        // Both ends are included, so Pick(0, size) can put a caret on the end position.
        return std::uniform_int_distribution<uint64_t>(low, high)(m_random);
    }

    // Runs one edit on both; the model keeps a snapshot when the edit made a new record.
    template <typename ModelEdit>
    void Edit(HexEditType type, uint64_t offset, const Bytes& data, uint64_t count, int run,
              ModelEdit modelEdit)
    {
        // The snapshot is taken before either side changes and kept only when the record count
        // rose, meaning the edit opened a record instead of joining one, so each snapshot is what
        // undoing that record must bring back.
        const Bytes before = m_bytes;
        const size_t records = m_buffer.GetRecordCount();
        // Deletes and backspaces pass no data, which reaches the buffer as a null pointer.
        m_buffer.Edit(type, offset, count, data.empty() ? nullptr : data.data(), run, nullptr);
        if (m_buffer.GetRecordCount() > records)
            m_snapshots.push_back(before);
        modelEdit();
    }

    void SetOrAppend(uint64_t offset, uint8_t value)
    {
        // Overtyping at the end position appends, as the buffer does when a replace runs past the
        // end.
        if (offset < m_bytes.size())
            m_bytes[offset] = value;
        else
            m_bytes.push_back(value);
    }

    void TypeCharacters(HexEditType type)
    {
        uint64_t caret = Pick(0, m_bytes.size());
        const int count = int(Pick(1, 9));
        for (int i = 0; i < count; ++i, ++caret) {
            const uint8_t c = uint8_t(Pick(0, 255));
            // Characters take runs 0, 2, 4 and onward, as in the typing test above.
            Edit(type, caret, {c}, 1, 2 * i, [&] {
                if (type == I)
                    m_bytes.insert(m_bytes.begin() + std::ptrdiff_t(caret), c);
                else
                    SetOrAppend(caret, c);
            });
        }
    }

    void TypeHexDigits(HexEditType type)
    {
        uint64_t caret = Pick(0, m_bytes.size());
        const int count = int(Pick(1, 6));
        int run = 0;
        for (int i = 0; i < count; ++i, ++caret) {
            const uint8_t high = uint8_t(Pick(0, 15));
            Edit(type, caret, {high}, 1, run++, [&] {
                if (type == I)
                    m_bytes.insert(m_bytes.begin() + std::ptrdiff_t(caret), high);
                else
                    SetOrAppend(caret, high);
            });
            // The first edit put a byte at caret in either mode, so the model holds the first
            // digit there; the second digit is applied as a replace even in insert mode, as the
            // buffer does.
            const uint8_t full = uint8_t(m_bytes[caret] * 16 + Pick(0, 15));
            Edit(type, caret, {full}, 1, run++, [&] { m_bytes[caret] = full; });
        }
    }

    void Deletes()
    {
        if (m_bytes.empty())
            return;
        const uint64_t caret = Pick(0, m_bytes.size() - 1);
        // Clipped to the bytes from caret to the end; each delete at the same offset takes the
        // next byte along.
        const int count = int(std::min<uint64_t>(Pick(1, 5), m_bytes.size() - caret));
        for (int i = 0; i < count; ++i)
            Edit(D, caret, {}, 1, 2 * i,
                 [&] { m_bytes.erase(m_bytes.begin() + std::ptrdiff_t(caret)); });
    }

    void Backspaces(bool overtype)
    {
        uint64_t caret = Pick(0, m_bytes.size());
        // Never more backspaces than bytes before the caret, so caret - 1 stays in range; overtype
        // ones write a zero with consecutive runs, insert-mode ones remove a byte with even runs.
        const int count = int(std::min<uint64_t>(Pick(1, 5), caret));
        for (int i = 0; i < count; ++i, --caret) {
            if (overtype)
                Edit(BR, caret - 1, {0}, 1, i, [&] { m_bytes[caret - 1] = 0; });
            else
                Edit(B, caret - 1, {}, 1, 2 * i,
                     [&] { m_bytes.erase(m_bytes.begin() + std::ptrdiff_t(caret - 1)); });
        }
    }

    void Paste(HexEditType type)
    {
        const uint64_t caret = Pick(0, m_bytes.size());
        // Pastes of 1 to 3000 bytes, always with run 0.
        Bytes data(Pick(1, 3000));
        for (uint8_t& byte : data)
            byte = uint8_t(Pick(0, 255));
        Edit(type, caret, data, data.size(), 0, [&] {
            if (type == R)
                m_bytes.resize(std::max<uint64_t>(m_bytes.size(), caret + data.size()));
            if (type == R)
                std::copy(data.begin(), data.end(), m_bytes.begin() + std::ptrdiff_t(caret));
            else
                m_bytes.insert(m_bytes.begin() + std::ptrdiff_t(caret), data.begin(), data.end());
        });
    }

    void Undo()
    {
        // One snapshot per record the buffer holds.
        ASSERT_EQ(m_snapshots.size(), m_buffer.GetRecordCount());
        if (m_snapshots.empty()) {
            EXPECT_EQ(0, m_buffer.Undo(nullptr));
            return;
        }
        EXPECT_EQ(1, m_buffer.Undo(nullptr));
        m_bytes = m_snapshots.back();
        m_snapshots.pop_back();
        // The buffer counts as modified exactly while records remain.
        EXPECT_EQ(!m_snapshots.empty(), m_buffer.IsModified());
    }

    CSwiftHexEditBuffer& m_buffer;
    Bytes m_bytes;
    std::mt19937 m_random;
    std::vector<Bytes> m_snapshots;
    CRecordingView m_view;
};

Bytes RandomBytes(size_t size, uint32_t seed)
{
    // Seeded, so each size and seed give the same bytes every run; each byte keeps the low eight
    // bits of a draw.
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (uint8_t& byte : bytes)
        byte = uint8_t(random());
    return bytes;
}

class RandomEdits : public testing::TestWithParam<size_t> {};

TEST_P(RandomEdits, MatchThePlainCopyAndSaveItsBytes)
{
    CTempDir dir;
    // The model copies the bytes for every record, so large files get fewer runs.
    const uint32_t seeds = GetParam() < 100000 ? 4 : 1;
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
        const Bytes original = RandomBytes(GetParam(), seed);
        const std::string path = dir.WriteFile("f" + std::to_string(seed), AsText(original));
        CSwiftHexEditBuffer buffer;
        ASSERT_EQ(1, buffer.Load(path));
        RandomEditModel model(buffer, original, seed);
        // Small files are compared whole after every step, large ones every 25th step and
        // otherwise in one window.
        for (int step = 0; step < 300; ++step) {
            model.Step();
            ASSERT_NO_FATAL_FAILURE(model.Check(GetParam() < 100000 || step % 25 == 0))
                << "seed " << seed << " step " << step;
            // Every 100 steps the buffer saves over its own file and then holds no records, so the
            // model drops its snapshots; later undos can reach back only to the save.
            if (step % 100 == 99) {
                ASSERT_EQ(1, buffer.Save(path));
                model.Forget();
                EXPECT_EQ(model.Model(), ToBytes(CTempDir::ReadFile(path)));
                EXPECT_FALSE(buffer.IsModified());
                EXPECT_EQ(0u, buffer.GetRecordCount());
            }
        }
    }
}

// From an empty file to 3 MiB; 70000 and 3 << 20 take the single-seed path.
INSTANTIATE_TEST_SUITE_P(Sizes, RandomEdits, testing::Values(0, 3, 100, 70000, 3 << 20));

} // namespace
