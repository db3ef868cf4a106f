// Copies of a hex selection into memory stay within a budget tied to the memory available:
// Select All over a 4 GiB file is refused for the clipboard, cut and Copy to Left/Right with
// a message naming the size, each kind of copy counts the memory it really builds, and the
// budget keeps to its floor and cap.
#include "HexTestSupport.h"
#include "ScriptedPrompt.h"
#include "TempDir.h"

#include "hex/HexCompareDoc.h"
#include "hex/HexEditActions.h"
#include "hex/HexTransferLimit.h"
#include "store/session/HexCompareSession.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr uint64_t FOUR_GIB = uint64_t(4) << 30;

// A budget set for one test, the system's again afterwards.
class CBudget {
public:
    explicit CBudget(uint64_t bytes) { SetHexTransferBudget(bytes); }
    ~CBudget() { SetHexTransferBudget(0); }
    CBudget(const CBudget&) = delete;
    CBudget& operator=(const CBudget&) = delete;
};

// A file of `size` bytes that starts with `head`; sparse, so 4 GiB costs no disk.
std::string SparseFile(const CTempDir& dir, const std::string& name, const std::string& head,
                       uint64_t size)
{
    const std::string path = dir.WriteFile(name, head);
    std::filesystem::resize_file(path, size);
    return path;
}

CHexCompareSession Session(const std::string& left, const std::string& right)
{
    CHexCompareSession session;
    session.objects[0].path = left;
    session.objects[1].path = right;
    return session;
}

bool NamesTheSize(const CScriptedPrompt& prompt, const std::string& size)
{
    return !prompt.Asked().empty() && prompt.Asked().back().text.find(size) != std::string::npos;
}

TEST(HexTransferLimit, SelectAllOfAFourGigabyteFileIsRefusedNamingItsSize)
{
    CTempDir dir;
    CScriptedPrompt prompt;
    CSwiftHexEditBuffer buffer(&prompt);
    ASSERT_EQ(1, buffer.Load(SparseFile(dir, "big", "head", FOUR_GIB)));
    CHexEditActions pane(buffer, &prompt);
    pane.SetSelection(HEX_RANGE{0, FOUR_GIB});

    HEX_CLIPBOARD clipboard;
    HexActionResult result = HexActionResult::Done;
    EXPECT_NO_THROW(result = pane.Copy(clipboard));
    EXPECT_EQ(HexActionResult::Nothing, result);
    EXPECT_TRUE(clipboard.binary.empty());
    ASSERT_TRUE(NamesTheSize(prompt, "4,294,967,296 bytes (4.0 GB)"));
    EXPECT_EQ(PromptIcon::Warning, prompt.Asked().back().icon);

    const size_t told = prompt.Asked().size();
    EXPECT_NO_THROW(result = pane.Cut(clipboard));
    EXPECT_EQ(HexActionResult::Nothing, result);
    EXPECT_EQ(told + 1, prompt.Asked().size()) << "refused before the overtype question";
    EXPECT_FALSE(pane.IsInsertMode());
    EXPECT_EQ(FOUR_GIB, buffer.GetSize()) << "a refused cut deletes nothing";
    EXPECT_EQ(0u, buffer.GetRecordCount());
}

TEST(HexTransferLimit, CopyingAFourGigabyteSelectionToTheOtherSideIsRefused)
{
    CTempDir dir;
    CScriptedPrompt prompt;
    CHexCompareDoc doc(&prompt, nullptr);
    ASSERT_EQ(0, doc.OpenFromSession(Session(SparseFile(dir, "big", "head", FOUR_GIB),
                                             dir.WriteFile("small", "0123456789"))));
    HEX_RANGE written{1, 1};
    EXPECT_NO_THROW(written = doc.CopySelection(0, HEX_RANGE{0, FOUR_GIB}));
    EXPECT_TRUE(written.IsEmpty());
    EXPECT_TRUE(NamesTheSize(prompt, "4,294,967,296 bytes"));
    EXPECT_EQ("0123456789", AsText(ReadAll(doc.GetSide(1))));
    EXPECT_FALSE(doc.GetSide(1).IsModified());
}

// With a budget of 100 bytes: the clipboard builds five bytes for each byte copied, the other
// side two.
TEST(HexTransferLimit, EachCopyCountsTheMemoryItBuilds)
{
    CBudget budget(100);
    CTempDir dir;
    CScriptedPrompt prompt;
    CHexCompareDoc doc(&prompt, nullptr);
    const std::string bytes(64, 'x');
    ASSERT_EQ(0, doc.OpenFromSession(
                     Session(dir.WriteFile("l", bytes), dir.WriteFile("r", std::string(64, 'y')))));
    CHexEditActions pane(doc.GetSide(0), &prompt);
    HEX_CLIPBOARD clipboard;
    pane.SetSelection(HEX_RANGE{0, 20});
    EXPECT_EQ(HexActionResult::Done, pane.Copy(clipboard));
    EXPECT_EQ(std::string(20, 'x'), clipboard.text);
    EXPECT_TRUE(prompt.Asked().empty());
    pane.SetSelection(HEX_RANGE{0, 21});
    EXPECT_EQ(HexActionResult::Nothing, pane.Copy(clipboard));
    EXPECT_TRUE(NamesTheSize(prompt, "selection of 21 bytes"));

    EXPECT_EQ((HEX_RANGE{0, 50}), doc.CopySelection(0, HEX_RANGE{0, 50}));
    EXPECT_TRUE(doc.CopySelection(0, HEX_RANGE{0, 51}).IsEmpty());
    EXPECT_TRUE(NamesTheSize(prompt, "selection of 51 bytes"));
    EXPECT_EQ(2u, prompt.Asked().size());

    EXPECT_TRUE(CheckHexTransfer(10, HexTransfer::HexText, &prompt));
    EXPECT_FALSE(CheckHexTransfer(11, HexTransfer::HexText, &prompt));
}

struct BudgetCase {
    const char* name;
    uint64_t available;
    uint64_t budget;
};

void PrintTo(const BudgetCase& row, std::ostream* out)
{
    *out << row.name;
}

class HexTransferBudget : public testing::TestWithParam<BudgetCase> {};

TEST_P(HexTransferBudget, IsHalfTheAvailableMemoryWithinItsBounds)
{
    EXPECT_EQ(GetParam().budget, HexTransferBudgetFor(GetParam().available));
}

INSTANTIATE_TEST_SUITE_P(
    Memory, HexTransferBudget,
    testing::Values(BudgetCase{"Unknown", 0, HEX_TRANSFER_FLOOR},
                    BudgetCase{"Scarce", uint64_t(100) << 20, HEX_TRANSFER_FLOOR},
                    BudgetCase{"Ordinary", uint64_t(3) << 30, uint64_t(1536) << 20},
                    BudgetCase{"Plenty", uint64_t(256) << 30, HEX_TRANSFER_CAP}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
