// Printing the text panes: one or both sides to a PDF file, page counts that follow the
// lines and the wrapped rows, and the halves of both sides kept line by line together.
#include "UiFixture.h"

#include "store/session/TextCompareSession.h"
#include "ui/adapters/QtConvert.h"
#include "ui/app/CompareFrame.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"
#include "ui/text/TextPanePrinter.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The page objects of a PDF file.
int PdfPages(const std::string& pdf)
{
    static const std::regex page("/Type\\s*/Page[^s]");
    return int(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

std::string Lines(int count, const std::string& text)
{
    std::string lines;
    for (int line = 0; line < count; ++line)
        lines += text + std::to_string(line) + "\n";
    return lines;
}

} // namespace

class TextPrintTest : public UiTest {
protected:
    CTextCompareView& Open(const std::string& left, const std::string& right)
    {
        return OpenTextFiles(left, right);
    }

    // Prints to a PDF file and answers the file's bytes; `pages` gets the expected count.
    std::string PrintToPdf(const CTextPanePrinter& printer, const std::string& name, int& pages)
    {
        QPrinter device(QPrinter::HighResolution);
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setPageSize(QPageSize(QPageSize::A4));
        device.setOutputFileName(PathToQString(temp / name));
        pages = printer.PageCount(device);
        EXPECT_TRUE(printer.Print(device));
        return ReadFile(temp / name);
    }
};

TEST_F(TextPrintTest, PrintsOneOrBothSidesToAPdfFileWithTheLongerSidesPageCount)
{
    CTextCompareView& view = Open(Lines(300, "left line "), Lines(20, "right line "));
    int pages[3] = {};
    const PrintSides sides[3] = {PrintSides::Left, PrintSides::Right, PrintSides::Both};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(int(sides[i]));
        const std::string pdf = PrintToPdf(CTextPanePrinter(*view.Pane(0), *view.Pane(1), sides[i]),
                                           "sides.pdf", pages[i]);
        ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
        EXPECT_EQ(PdfPages(pdf), pages[i]);
    }
    EXPECT_GT(pages[0], 1);
    // The right side is printed as its pane shows it, aligned to the left by filler lines.
    EXPECT_EQ(pages[1], pages[0]);
    EXPECT_EQ(pages[2], pages[0]);

    int alone = 0;
    const CTextCompareObjectView& right = *view.Pane(1);
    PrintToPdf(CTextPanePrinter(right), "alone.pdf", alone);
    EXPECT_EQ(alone, pages[1]);
}

TEST_F(TextPrintTest, LongLinesAreWrappedOntoMoreRowsRatherThanCutOff)
{
    const std::string longLine(2000, 'x');
    CTextCompareView& view = Open(Lines(40, longLine), Lines(40, "short "));
    int bothPages = 0;
    PrintToPdf(CTextPanePrinter(*view.Pane(0), *view.Pane(1), PrintSides::Both), "both.pdf",
               bothPages);
    int rightPages = 0;
    PrintToPdf(CTextPanePrinter(*view.Pane(0), *view.Pane(1), PrintSides::Right), "right.pdf",
               rightPages);
    // 2000 characters take many rows in half a page's width; the short lines one each.
    EXPECT_EQ(rightPages, 1);
    EXPECT_GT(bothPages, 10 * rightPages);
    int leftPages = 0;
    PrintToPdf(CTextPanePrinter(*view.Pane(0), *view.Pane(1), PrintSides::Left), "left.pdf",
               leftPages);
    // A whole page's width holds about twice what half of it holds.
    EXPECT_LT(leftPages, bothPages);
}

TEST_F(TextPrintTest, PrintPreviewCommandsShowTheChosenSidesPages)
{
    CTextCompareView& view = Open(Lines(300, "left line "), Lines(300, std::string(400, 'r')));
    const std::pair<CommandId, PrintSides> commands[] = {
        {ID_PRINT_PREVIEW_LEFT, PrintSides::Left},
        {ID_PRINT_PREVIEW_RIGHT, PrintSides::Right},
        {ID_PRINT_PREVIEW_BOTH, PrintSides::Both},
    };
    for (const auto& [command, sides] : commands) {
        SCOPED_TRACE(int(sides));
        ASSERT_TRUE(view.OnCommand(command));
        auto* dialog = view.findChild<QPrintPreviewDialog*>();
        ASSERT_NE(dialog, nullptr);
        Idle();
        const int expected =
            CTextPanePrinter(*view.Pane(0), *view.Pane(1), sides).PageCount(*dialog->printer());
        EXPECT_EQ(dialog->findChild<QPrintPreviewWidget*>()->pageCount(), expected);
        dialog->close();
        Idle();
        delete view.findChild<QPrintPreviewDialog*>();
    }
}
