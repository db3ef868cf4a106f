// The recent-path box of the path bars: the text and hex windows' bars offer the files lately
// compared on their side, in every window and again after a restart, as the folder window's
// bars do with folders; typing in a box keeps exactly what was typed.
#include "UiFixture.h"

#include "store/persist/RecentFileList.h"
#include "store/session/CompareSession.h"
#include "ui/adapters/QtConvert.h"
#include "ui/app/CompareFrame.h"
#include "ui/hex/HexCompareObjectView.h"
#include "ui/hex/HexCompareView.h"
#include "ui/text/TextCompareView.h"
#include "ui/text/TextPathBar.h"
#include "ui/widgets/RecentPathBox.h"

#include <QLineEdit>
#include <QTest>

#include <filesystem>

namespace {

class RecentPathBarTest : public UiTest {
protected:
    CHexCompareView* OpenHex(const std::string& left, const std::string& right)
    {
        Start({"-t:hex", left, right});
        auto* frame = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
        return frame ? dynamic_cast<CHexCompareView*>(frame->View()) : nullptr;
    }

    static void TypeAndGo(CRecentPathBox& box, const std::string& path)
    {
        box.lineEdit()->setText(PathToQString(path));
        // Keys go to the box, as the focus sends them.
        QTest::keyClick(&box, Qt::Key_Return);
    }
};

TEST_F(RecentPathBarTest, TextPathBarsOfferTheFilesOfTheirSideAndKeepThemAcrossARestart)
{
    CTextCompareView& view = OpenTextFiles("a\n", "b\n");
    const std::string other = temp.WriteFile("other.txt", "c\n");
    CTextPathBar* bar = view.PathBar(1);
    bar->Edit()->setText(PathToQString(other));
    QTest::keyClick(bar->Edit(), Qt::Key_Return);
    ASSERT_EQ(view.Doc().GetSidePath(1), other);
    EXPECT_EQ(bar->Box()->Offered().mid(0, 2),
              QStringList({PathToQString(other), PathToQString(temp / "right.txt")}));
    EXPECT_EQ(view.PathBar(0)->Box()->Offered().value(0), PathToQString(temp / "left.txt"));
    EXPECT_EQ(bar->TypedPath(), PathToQString(other));

    app->Shutdown();
    app.reset();
    CTextCompareView& next = OpenTextFiles("d\n", "e\n", "md");
    EXPECT_EQ(next.PathBar(1)->Box()->Offered().mid(0, 3),
              QStringList({PathToQString(temp / "right.md"), PathToQString(other),
                           PathToQString(temp / "right.txt")}));
    EXPECT_EQ(next.PathBar(0)->Box()->Offered().mid(0, 2),
              QStringList({PathToQString(temp / "left.md"), PathToQString(temp / "left.txt")}));
}

TEST_F(RecentPathBarTest, HexPathBarsOfferTheFilesOfTheirSideAndOpenTheOneChosen)
{
    const std::string left = temp.WriteFile("left.bin", "AB");
    const std::string right = temp.WriteFile("right.bin", "AC");
    const std::string other = temp.WriteFile("other.bin", "AD");
    CHexCompareView* view = OpenHex(left, right);
    ASSERT_NE(view, nullptr);
    CRecentPathBox& box = *view->PathBox(1);
    EXPECT_EQ(box.TypedPath(), PathToQString(right));
    EXPECT_EQ(view->PathBox(0)->Offered().value(0), PathToQString(left));

    // Something that is no file is marked, and the side keeps its file.
    TypeAndGo(box, temp / "missing.bin");
    EXPECT_TRUE(box.IsMarkedRefused());
    auto* frame = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
    EXPECT_EQ(frame->GetSession().objects[1].path, right);

    // Unsaved edits are asked about first; Cancel keeps the side and the edits.
    view->Pane(0)->setFocus();
    view->Pane(0)->SetCaret(0);
    QTest::keyClicks(view->Pane(0), "5");
    ASSERT_TRUE(view->IsSideModified(0));
    prompt = CScriptedPrompt({PromptAnswer::Cancel});
    TypeAndGo(box, other);
    EXPECT_EQ(prompt.Asked().size(), 1u);
    EXPECT_TRUE(view->IsSideModified(0));
    EXPECT_EQ(frame->GetSession().objects[1].path, right);

    // Given up, the edits go and the window compares the file chosen.
    prompt = CScriptedPrompt({PromptAnswer::No});
    TypeAndGo(box, other);
    EXPECT_FALSE(view->IsSideModified(0));
    EXPECT_EQ(frame->GetSession().objects[1].path, other);
    EXPECT_EQ(box.Offered().mid(0, 2), QStringList({PathToQString(other), PathToQString(right)}));

    // The lists are the hex window's own, and outlive the run.
    app->Shutdown();
    app.reset();
    CTextCompareView& text = OpenTextFiles("a\n", "b\n");
    EXPECT_FALSE(text.PathBar(1)->Box()->Offered().contains(PathToQString(other)));
    app->Shutdown();
    app.reset();
    view = OpenHex(left, right);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->PathBox(1)->Offered().mid(0, 2),
              QStringList({PathToQString(right), PathToQString(other)}));
}

// A box that filled in the rest of a recent path while typing would send Enter elsewhere.
TEST_F(RecentPathBarTest, TypingAPrefixOfARecentPathKeepsWhatWasTyped)
{
    std::filesystem::create_directories(temp / "abc");
    std::filesystem::create_directories(temp / "a");
    CRecentFileList recent("Recent", "Folder%d", 5);
    recent.Add(temp / "abc");
    CRecentPathBox box(recent);
    box.SetPath(QString());
    box.show();
    box.activateWindow();
    box.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    int goes = 0;
    QObject::connect(&box, &CRecentPathBox::GoRequested, [&] { ++goes; });
    // Keys go to the box, as the focus sends them.
    QTest::keyClicks(&box, PathToQString(temp / "a"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.TypedPath().toStdString(), temp / "a");
    EXPECT_EQ(goes, 1);
}

} // namespace
