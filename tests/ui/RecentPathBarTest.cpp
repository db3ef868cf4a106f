// The recent-path box of the path bars: the text window's bars offer the files lately
// compared on their side, in every window and again after a restart, as the folder window's
// bars do with folders; typing in a box keeps exactly what was typed.
#include "UiFixture.h"

#include "QtConvert.h"
#include "RecentPathBox.h"
#include "store/persist/RecentFileList.h"
#include "text/TextCompareView.h"
#include "text/TextPathBar.h"

#include <QLineEdit>
#include <QTest>

#include <filesystem>

namespace {

class RecentPathBarTest : public UiTest {};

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
