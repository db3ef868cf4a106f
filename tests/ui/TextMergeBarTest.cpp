// The merge bar of the text comparison window beside a long comparison: the buttons it answers
// are those of the sections in view, wherever the panes are scrolled to.
#include "UiFixture.h"

#include "text/SwiftTextEditBuffer.h"
#include "text/TextCompareDoc.h"
#include "ui/text/TextCompareBars.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"

#include <QTest>

class TextMergeBarTest : public UiTest {};

TEST_F(TextMergeBarTest, AClickCopiesTheSectionBesideItAnywhereInALongComparison)
{
    // A changed line every ten lines: a hundred one-line sections.
    std::string left, right;
    for (int line = 0; line < 1000; ++line) {
        const std::string text = "line " + std::to_string(line);
        left += text + "\n";
        right += (line % 10 == 5 ? text + " changed" : text) + "\n";
    }
    CTextCompareView& view = OpenTextFiles(left, right);
    CTextDiffSectionList& sections = view.Doc().GetSections();
    ASSERT_EQ(sections.GetSectionCount(), 100);
    CTextCompareMergeBar* bar = view.MergeBar();
    for (int top : {0, 333, 700, 990}) {
        SCOPED_TRACE(top);
        view.Pane(0)->SetTopLine(top);
        Idle();
        // The first changed line in view and its section.
        const int line = std::min((view.Pane(0)->TopLine() + 4) / 10, 99) * 10 + 5;
        const int section = sections.FindSectionAtLine(line);
        ASSERT_GE(section, 0);
        const QRect button = bar->ButtonRect(section, 1);
        ASSERT_FALSE(button.isEmpty());
        QTest::mouseClick(bar, Qt::LeftButton, {}, button.center());
        Idle();
        // That section is copied; those above and below the view are left alone.
        const CSwiftTextEditBuffer& copied = *view.Pane(0)->Buffer();
        EXPECT_EQ(copied.GetLineText(line), "line " + std::to_string(line) + " changed");
        for (int other : {line - 10, line + 10}) {
            if (other >= 0 && other < 1000) {
                EXPECT_EQ(copied.GetLineText(other), "line " + std::to_string(other));
            }
        }
    }
}
