// The comparison document base: titles with untitled numbers and markers, read-only sides,
// views told of changes, the recent pair of an opened comparison.
#include "folder/CompareDoc.h"

#include "store/session/TextCompareSession.h"

#include <gtest/gtest.h>

namespace {

// A document whose session and per-side modified flags the test sets directly; with hasSession
// false, GetSession returns null, which the title check uses.
class CTestDoc : public CCompareDoc {
public:
    CCompareSession* GetSession() override { return hasSession ? &session : nullptr; }
    bool IsSideModified(int side) const override { return modified[side]; }

    CTextCompareSession session;
    bool hasSession = true;
    bool modified[2] = {false, false};
};

// Records each hint and its sender in arrival order, so a test can check which views were told and
// which were not.
class CRecordingView : public IDocumentView {
public:
    void OnUpdate(IDocumentView* sender, int hint, void*) override
    {
        hints.push_back(hint);
        senders.push_back(sender);
    }
    std::vector<int> hints;
    std::vector<IDocumentView*> senders;
};

// Joins each recent pair into "type left right" text, so one comparison checks all three values;
// recent paths are ignored.
class CRecordingHost : public ICompareDocHost {
public:
    void AddRecentPair(int32_t type, const std::string& left, const std::string& right) override
    {
        pairs.push_back(std::to_string(type) + " " + left + " " + right);
    }
    void AddRecentPath(int32_t, int, const std::string&) override {}
    std::vector<std::string> pairs;
};

TEST(CompareDoc, TitlesNumberUntitledSidesOncePerDocument)
{
    CTestDoc first, second;
    // An untitled side is called "New N". The test reads the first number instead of assuming it,
    // because other documents in the process may already have used numbers.
    const std::string title = first.GetTitle(false, false, nullptr);
    ASSERT_EQ(title.rfind("New ", 0), 0u);
    // substr(4) skips "New ".
    const int number = std::stoi(title.substr(4));
    EXPECT_EQ(title, "New " + std::to_string(number) + " : New " + std::to_string(number + 1));
    // The second document continues the count: if the first took 3 and 4, the second takes 5 and
    // 6.
    EXPECT_EQ(second.GetTitle(false, false, nullptr),
              "New " + std::to_string(number + 2) + " : New " + std::to_string(number + 3));
    EXPECT_EQ(first.GetTitle(false, false, nullptr), title) << "numbers belong to the document";

    first.session.objects[0].path = "/home/user/project/main.cpp";
    first.modified[0] = true;
    // Called with (false, true), the left side shows only its file name, and "* " marks it as
    // modified.
    EXPECT_EQ(first.GetTitle(false, true, nullptr),
              "* main.cpp : New " + std::to_string(number + 1));
    // Called with (true, false, "\n"), the full path appears and the sides are joined by the given
    // separator, with no modified mark.
    EXPECT_EQ(first.GetTitle(true, false, "\n"),
              "/home/user/project/main.cpp\nNew " + std::to_string(number + 1));
    first.hasSession = false;
    // Without a session the title is empty.
    EXPECT_EQ(first.GetTitle(true, true, nullptr), "");
}

TEST(CompareDoc, ReadOnlyFlagSetsExactlyOneBitAndClearsOnlyIt)
{
    CTestDoc doc;
    doc.session.objects[1].flags = 0x6;
    doc.SetSideReadOnly(1, true);
    // Setting read-only replaces the earlier bits 0x6, so only OBJ_READ_ONLY remains.
    EXPECT_EQ(doc.session.objects[1].flags, OBJ_READ_ONLY);
    EXPECT_TRUE(doc.IsSideReadOnly(1));
    doc.session.objects[1].flags = 0x7;
    doc.SetSideReadOnly(1, false);
    // Clearing removes only the read-only bit, so 0x7 becomes 0x6.
    EXPECT_EQ(doc.session.objects[1].flags, 0x6u);
    EXPECT_FALSE(doc.IsSideReadOnly(0));
}

TEST(CompareDoc, ViewsAreToldOfChangesExceptTheSender)
{
    CTestDoc doc;
    CRecordingView a, b;
    doc.AddView(&a);
    doc.AddView(&b);
    // Adding a view that is already present does not make it receive an update twice.
    doc.AddView(&a);
    doc.UpdateAllViews(&a, HINT_TITLE, nullptr);
    // The sender is skipped, so a receives nothing from its own update.
    EXPECT_TRUE(a.hints.empty());
    EXPECT_EQ(b.hints, std::vector<int>{HINT_TITLE});
    EXPECT_EQ(b.senders, std::vector<IDocumentView*>{&a});
    doc.RemoveView(&b);
    doc.UpdateAllViews(nullptr, HINT_STATUS, nullptr);
    EXPECT_EQ(a.hints, std::vector<int>{HINT_STATUS});
    // The removed view b hears nothing more and keeps its single earlier hint.
    EXPECT_EQ(b.hints.size(), 1u);
}

TEST(CompareDoc, OpeningRecordsTheRecentPairOfItsKind)
{
    CTestDoc doc;
    CRecordingHost host;
    doc.SetHost(&host);
    CTextCompareSession session;
    session.objects[0].path = "/a";
    // With only the left path set, opening still succeeds but records no pair.
    EXPECT_EQ(doc.OpenComparison(session), 0);
    EXPECT_TRUE(host.pairs.empty()) << "only a pair with both paths";
    session.objects[1].path = "/b";
    EXPECT_EQ(doc.OpenComparison(session), 0);
    // The pair is recorded with the session's type number in front of the two paths.
    EXPECT_EQ(host.pairs, std::vector<std::string>{"120 /a /b"});
}

} // namespace
