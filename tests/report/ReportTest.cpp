// The folder and text comparison reports: their pages against golden files (paths of the
// temporary folder written as TMP), pages that an HTML parser reads without a complaint, with
// hostile names and texts coming back as they were and the states of the comparison, and
// writing, failing to write and previewing.

#include "../folder/FolderFixture.h"
#include "GoldenFile.h"
#include "HtmlPage.h"
#include "ScriptedPrompt.h"
#include "folder/FolderCompareDoc.h"
#include "platform/Utf8.h"
#include "report/FolderCompareReport.h"
#include "report/ReportIncludeChoices.h"
#include "report/ReportPage.h"
#include "report/TextCompareReport.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "text/TextCompareDoc.h"
#include "text/TextFileSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <sys/resource.h>

namespace {

constexpr int64_t REPORT_TIME = 1700000000;

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

size_t EntriesIn(const std::string& folder)
{
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    return entries;
}

// A name that is markup in every way a name can be.
constexpr const char* kHostileName = "<b>&\"'.txt";

// The escaping of a line text, one character at a time.
std::string EscapedSlowly(std::string_view text)
{
    std::string out;
    bool leading = true;
    for (char c : text) {
        leading = leading && (c == ' ' || c == '\t');
        if (leading)
            out += c == ' ' ? "&nbsp;" : "&nbsp;&nbsp;&nbsp;&nbsp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return text.empty() ? "&nbsp;" : out;
}

TEST(ReportTextTest, EscapesMarkupAtEveryPositionOfALongText)
{
    // Bytes next to the markup characters in value, and the same bytes with the high bit set
    // (characters of a single-byte code page), must go through unchanged, also right after a
    // markup character.
    const std::string filler = "=?%'\xbc\xbe\xa6\xc3\xa9"
                               "abcdefgh\xa6\xbe%=?'";
    for (const char* markup : {"<", ">", "&", "<>", "&&<"}) {
        for (size_t at = 0; at <= filler.size(); ++at) {
            std::string text = filler;
            text.insert(at, markup);
            for (const char* lead : {"", "  ", "\t "}) {
                std::string out = "x";
                AppendReportText(out, lead + text, false);
                EXPECT_EQ(out, "x" + EscapedSlowly(lead + text)) << lead + text;
            }
        }
    }
}

class ReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        SetDefaultCodePage(65001);
    }
};

class FolderReportTest : public ReportTest {
protected:
    std::string Build(uint32_t methods = FCM_SIZE | FCM_BINARY)
    {
        EXPECT_EQ(doc.OpenComparison(tree.Session(methods, FCO_AUTO_SCAN_SUBFOLDERS)), 0);
        EXPECT_EQ(doc.Compare(ListingMode::Rescan), 0);
        report.m_justVisible = false;
        report.m_generatedAt = REPORT_TIME;
        std::optional<std::string> page = report.Build(doc, CProgress());
        EXPECT_TRUE(page.has_value());
        return Replaced(page.value_or(""), tree.Path(""), "TMP/");
    }
    void File(const std::string& path, const std::string& bytes)
    {
        tree.File(path, bytes);
        tree.SetTime(path, BASE_TIME);
    }

    CFolderFixture tree;
    CFolderCompareDoc doc;
    CFolderCompareColors colors;
    CFolderCompareReport report{colors};
};

TEST(ReportIncludeChoices, EachNameFindsItsOwnChoiceAndNothingElseMatches)
{
    std::set<uint32_t> words;
    for (const REPORT_INCLUDE_CHOICE& choice : ReportIncludeChoices()) {
        EXPECT_EQ(FindReportInclude(choice.name), &choice);
        EXPECT_TRUE(words.insert(choice.word).second) << choice.name << " repeats a word";
    }
    EXPECT_EQ(ReportIncludeChoices().front().word, REPORT_INCLUDE_ALL);
    EXPECT_EQ(FindReportInclude("different")->word, DF_DIFFERENT_AND_ORPHANS);
    for (const char* name : {"", "All", "most", "orphans ", "left-newer-and"})
        EXPECT_EQ(FindReportInclude(name), nullptr) << name;
}

TEST_F(FolderReportTest, WritesBothTreesWithTheirStatesAndEscapedNames)
{
    File("left/a<b&c.txt", "same");
    File("right/a<b&c.txt", "same");
    File("left/  lead.txt", "one side");
    File("left/diff.txt", "1234");
    File("right/diff.txt", "12");
    File("right/sub/x.txt", "x");
    File("left/sub/y.txt", "y");
    for (const char* folder : {"left/sub", "right/sub"})
        tree.SetTime(folder, BASE_TIME);
    const std::string page = Build();
    EXPECT_TRUE(MatchesGolden("folder-report.html", page));
    EXPECT_TRUE(ParsesCleanly(CHtmlPage(page)));
    EXPECT_NE(page.find("&nbsp;&nbsp;&nbsp;&nbsp;lead.txt"), std::string::npos);
    EXPECT_NE(page.find("a&lt;b&amp;c.txt"), std::string::npos);
    EXPECT_EQ(page.find("a<b"), std::string::npos);
}

TEST_F(FolderReportTest, AParserReadsBackTheNamesAndStatesOfTheComparison)
{
    const std::string hostile = kHostileName;
    File("left/" + hostile, "same");
    File("right/" + hostile, "same");
    File("left/diff.txt", "1234");
    File("right/diff.txt", "12");
    File("left/only-left.txt", "l");
    File("right/only-right.txt", "r");
    File("right/sub/x.txt", "x");
    tree.Folder("left/sub");
    for (const char* folder : {"left/sub", "right/sub"})
        tree.SetTime(folder, BASE_TIME);
    const CHtmlPage page(Build());
    ASSERT_TRUE(ParsesCleanly(page));
    EXPECT_EQ(page.Summary("Result:"), "Different");
    EXPECT_EQ(page.Summary("Left Folder:"), "TMP/left");

    // Each row: the class and name of the left side, then of the right.
    using Side = std::pair<std::string, std::string>;
    std::vector<std::pair<Side, Side>> rows;
    for (const HtmlRow& row : page.Rows()) {
        ASSERT_EQ(row.size(), 6u);
        rows.push_back(
            {{row[0].classAttribute, row[0].text}, {row[3].classAttribute, row[3].text}});
    }
    std::vector<std::pair<Side, Side>> expected = {
        {{"bd", "- sub"}, {"bd", "- sub"}},           {{"bm", " "}, {"bo", "    x.txt"}},
        {{"", "  " + hostile}, {"", "  " + hostile}}, {{"bd", "  diff.txt"}, {"bd", "  diff.txt"}},
        {{"bo", "  only-left.txt"}, {"bm", " "}},     {{"bm", " "}, {"bo", "  only-right.txt"}},
    };
    std::sort(rows.begin() + 2, rows.end());
    std::sort(expected.begin() + 2, expected.end());
    EXPECT_EQ(rows, expected);
}

TEST_F(FolderReportTest, ResultLooksAtTheWholeTree)
{
    File("left/top.txt", "same");
    File("right/top.txt", "same");
    File("left/deep/inner.txt", "left");
    File("right/deep/inner.txt", "right!");
    EXPECT_NE(Build().find("<td><b>Result:</b></td>\r\n<td>Different</td>"), std::string::npos);

    File("right/deep/inner.txt", "left");
    EXPECT_NE(Build().find("<td><b>Result:</b></td>\r\n<td>Identical</td>"), std::string::npos);
}

// A root that cannot be listed (here one gone between opening and the run, which even root
// cannot list) is no empty folder identical to an empty one.
TEST_F(FolderReportTest, ARootThatCannotBeListedIsNotIdentical)
{
    ASSERT_EQ(doc.OpenComparison(tree.Session(FCM_SIZE, FCO_AUTO_SCAN_SUBFOLDERS)), 0);
    std::filesystem::rename(tree.Left(), tree.Path("gone"));
    ASSERT_EQ(doc.Compare(ListingMode::Rescan), 0);
    EXPECT_EQ(doc.GetRoot()->GetListingError(SIDE_LEFT), ENOENT);
    EXPECT_EQ(FolderReportResult(*doc.GetRoot()), "Different");
}

TEST_F(FolderReportTest, EmptyFoldersWriteEmptyAndOptionalColumnsChooseTheLayout)
{
    const std::string page = Build();
    EXPECT_NE(page.find("<br>\r\nEmpty</body>"), std::string::npos) << page;
    EXPECT_TRUE(ParsesCleanly(CHtmlPage(page)));

    File("left/f.txt", "a");
    report.m_sizeColumn = report.m_modifiedColumn = false;
    const std::string bare = Build();
    EXPECT_NE(bare.find("<col width=\"50%\" /><col width=\"50%\" />"), std::string::npos);
    EXPECT_EQ(Count(bare, "<b>Name</b>"), 2u);
    EXPECT_EQ(Count(bare, "<b>Size</b>"), 0u);
    // A left orphan: bo on the left, bm with an empty name on the right.
    EXPECT_NE(bare.find("<td class=\"bo\">&nbsp;&nbsp;f.txt</td>\r\n<td class=\"bm\">&nbsp;</td>"),
              std::string::npos);
}

// Names that are no valid UTF-8 or hold control or bidirectional characters are written as
// the command line writes them, so the page is valid UTF-8 and no two names look alike.
TEST_F(FolderReportTest, NamesAreWrittenVisiblyAndDistinctly)
{
    const std::string names[] = {"bad\xFF", "bad\xFE", "esc\x1B[1m",
                                 "txt.\xE2\x80\xAE"
                                 "exe",
                                 "back\\slash"};
    for (const std::string& name : names)
        File("left/" + name, "x");
    // Names are UTF-8 whatever the code page of texts.
    SetDefaultCodePage(1252);
    const std::string page = Build();
    EXPECT_NE(page.find("charset=UTF-8"), std::string::npos);
    EXPECT_TRUE(IsValidUtf8(page));
    const CHtmlPage parsed(page);
    ASSERT_TRUE(ParsesCleanly(parsed));
    std::vector<std::string> written;
    for (const HtmlRow& row : parsed.Rows())
        written.push_back(row[0].text);
    std::sort(written.begin(), written.end());
    const std::vector<std::string> expected = {"  back\\\\slash", "  bad\\xFE", "  bad\\xFF",
                                               "  esc\\x1B[1m", "  txt.\\u202Eexe"};
    EXPECT_EQ(written, expected);
}

TEST_F(FolderReportTest, AFileWithoutAVersionHasAnEmptyVersionCell)
{
    File("left/plain.txt", "a");
    File("right/plain.txt", "a");
    report.m_sizeColumn = report.m_modifiedColumn = false;
    report.m_versionColumn = true;
    const CHtmlPage page(Build(FCM_SIZE | FCM_VERSION));
    ASSERT_EQ(page.Rows().size(), 1u);
    const HtmlRow expected = {{"", "  plain.txt"}, {"", ""}, {"", "  plain.txt"}, {"", ""}};
    EXPECT_EQ(page.Rows().front(), expected);
}

TEST_F(FolderReportTest, IncludeFilterAndVisibleRowsChooseTheRows)
{
    File("left/same.txt", "s");
    File("right/same.txt", "s");
    File("left/orphan.txt", "o");
    report.m_includeFilter = REPORT_INCLUDE_ORPHANS;
    std::string page = Build();
    EXPECT_EQ(page.find("same.txt"), std::string::npos);
    EXPECT_NE(page.find("orphan.txt"), std::string::npos);

    std::vector<REPORT_ROW> rows;
    for (const auto& child : doc.GetRoot()->GetChildren())
        if (child->GetName() == "same.txt")
            rows.push_back({child.get(), 0, false});
    report.m_justVisible = true;
    page = report.Build(doc, CProgress(), &rows).value_or("");
    EXPECT_NE(page.find("same.txt"), std::string::npos);
    EXPECT_EQ(page.find("orphan.txt"), std::string::npos);
}

TEST_F(FolderReportTest, WritesThroughATemporaryFileAndPreviewsInAPrivateFolder)
{
    File("left/f.txt", "a");
    Build();
    std::string error;
    const std::string out = tree.Path("report.html");
    ASSERT_EQ(report.WriteToFile(out, doc, CProgress(), error), 0);
    EXPECT_NE(CTempDir::ReadFile(out).find("f.txt"), std::string::npos);

    // A folder in the way of the file: nothing is written, the error names the path.
    tree.File("blocker", "x");
    EXPECT_EQ(report.WriteToFile(tree.Path("blocker/r.html"), doc, CProgress(), error), -1);
    EXPECT_NE(error.find("blocker/r.html"), std::string::npos);

    std::string preview;
    {
        CFolderCompareReport previewing(colors);
        previewing.m_justVisible = false;
        preview = previewing.Preview(doc, CProgress(), error);
        ASSERT_FALSE(preview.empty());
        EXPECT_EQ(preview.substr(preview.size() - 5), ".html");
        EXPECT_EQ(previewing.Preview(doc, CProgress(), error), preview);
        FINDDATA data;
        EXPECT_TRUE(GetFindData(preview, data));
    }
    FINDDATA data;
    EXPECT_FALSE(GetFindData(preview, data));
}

TEST_F(FolderReportTest, AStoppedBuildGivesNoPage)
{
    File("left/f.txt", "a");
    Build();
    std::atomic<bool> stop{true};
    EXPECT_FALSE(report.Build(doc, CProgress(nullptr, &stop)).has_value());
    std::string error;
    EXPECT_EQ(report.WriteToFile(tree.Path("r.html"), doc, CProgress(nullptr, &stop), error),
              TASK_STOPPED);
    FINDDATA data;
    EXPECT_FALSE(GetFindData(tree.Path("r.html"), data));
}

class TextReportTest : public ReportTest {
protected:
    std::string Build(const std::string& left, const std::string& right,
                      const std::string& leftName = "left.cpp",
                      const std::string& rightName = "right.cpp")
    {
        CTextCompareSession session;
        session.objects[0].path = dir.WriteFile(leftName, left);
        session.objects[1].path = dir.WriteFile(rightName, right);
        EXPECT_EQ(doc.OpenComparison(session), 0);
        report.m_generatedAt = REPORT_TIME;
        report.m_title.clear();
        std::optional<std::string> page = report.Build(doc, CProgress());
        EXPECT_TRUE(page.has_value());
        return Replaced(page.value_or(""), dir.Path() + "/", "TMP/");
    }

    // Compares `lines` lines with the same and one more, for a page of some megabytes, and
    // answers the path of an existing report to replace.
    std::string BuildLong(int lines)
    {
        std::string text;
        for (int i = 0; i < lines; ++i)
            text += "line <" + std::to_string(i) + "> & more\n";
        Build(text, text + "end\n");
        return dir.WriteFile("report.html", "the old report");
    }

    CTempDir dir;
    CScriptedPrompt prompt;
    CTextCompareDoc doc;
    CFileCompareColors colors;
    CTextCompareReport report{colors, CSwiftTextEditSettings::Instance()};
};

TEST_F(TextReportTest, WritesBothSidesAlignedWithStatesSyntaxAndInlineDifferences)
{
    doc.SetPrompt(&prompt);
    const std::string page = Build("int a = 1;\n\tif (x<y && z) return;\nsame\n",
                                   "int b = 1;\nsame\nextra line\n", "a<b.cpp", "right.cpp");
    EXPECT_TRUE(MatchesGolden("text-report.html", page));
    EXPECT_TRUE(ParsesCleanly(CHtmlPage(page)));
    EXPECT_NE(page.find("<title>a&lt;b.cpp : right.cpp</title>"), std::string::npos);
    EXPECT_EQ(page.find("x<y"), std::string::npos);
    EXPECT_NE(page.find("<td><b>Result:</b></td>\r\n<td>2 Differences</td>"), std::string::npos);
}

TEST_F(TextReportTest, AParserReadsBackTheLinesAndStatesOfTheComparison)
{
    const std::string hostile = "<i>&amp; \"x\" 'y'";
    const CHtmlPage page(Build("same\n" + hostile + "\nmid\nend\n",
                               "same\n<i>&amp; \"x\" 'z'\nmid\nnew line\nend\n", kHostileName,
                               "right.txt"));
    ASSERT_TRUE(ParsesCleanly(page));
    EXPECT_NE(page.Title().find(kHostileName), std::string::npos) << page.Title();
    EXPECT_EQ(page.Summary("Left File:"), std::string("TMP/") + kHostileName);
    EXPECT_EQ(page.Summary("Result:"), "2 Differences");
    const std::vector<HtmlRow> expected = {
        {{"", "1"}, {"", "same"}, {"", "1"}, {"", "same"}},
        {{"", "2"}, {"bd", hostile}, {"", "2"}, {"bd", "<i>&amp; \"x\" 'z'"}},
        {{"", "3"}, {"", "mid"}, {"", "3"}, {"", "mid"}},
        // An inserted line is a change like any other; its filler opposite is bm.
        {{"", " "}, {"bm", " "}, {"", "4"}, {"bd", "new line"}},
        {{"", "4"}, {"", "end"}, {"", "5"}, {"", "end"}},
    };
    EXPECT_EQ(page.Rows(), expected);
}

TEST_F(TextReportTest, AWriteThatFailsHalfWayLeavesTheOldFileAndNoTemporary)
{
    // A page of several megabytes goes to the file a buffer at a time; the size limit stops
    // the writes after the first.
    const std::string out = BuildLong(40000);
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    const sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    limit.rlim_cur = 1536 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const int result = report.WriteToFile(out, doc, CProgress(), error);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, -1);
    EXPECT_NE(error.find("\"" + out + "\""), std::string::npos) << error;
    EXPECT_EQ(CTempDir::ReadFile(out), "the old report");
    EXPECT_EQ(EntriesIn(dir.Path()), 3u) << "the two compared files and the report";

    // Without the limit the same page is written whole, as it is built in memory.
    ASSERT_EQ(report.WriteToFile(out, doc, CProgress(), error), 0);
    EXPECT_EQ(CTempDir::ReadFile(out), report.Build(doc, CProgress()).value_or(""));
}

// Asks to stop once the build has passed a given line.
class CStopAtLine : public CProcessCallback2 {
public:
    explicit CStopAtLine(uint64_t line) : m_line(line) {}
    void Begin() override {}
    void End() override {}
    void SetRange(uint64_t) override {}
    void SetPosition(uint64_t done) override
    {
        if (done >= m_line)
            m_stop = true;
    }
    void SetText(const std::string&) override {}

    std::atomic<bool> m_stop{false};

private:
    uint64_t m_line;
};

TEST_F(TextReportTest, AWriteStoppedHalfWayLeavesTheOldFileAndNoTemporary)
{
    // Stopped after some megabytes, with a buffer still being written to the temporary file.
    const std::string out = BuildLong(60000);
    CStopAtLine sink(50000);
    std::string error;
    EXPECT_EQ(report.WriteToFile(out, doc, CProgress(&sink, &sink.m_stop), error), TASK_STOPPED);
    EXPECT_EQ(CTempDir::ReadFile(out), "the old report");
    EXPECT_EQ(EntriesIn(dir.Path()), 3u) << "the two compared files and the report";
}

// Line bytes that are no valid UTF-8, control characters and bidirectional overrides are
// written escaped and marked, each as itself; a backslash of the text stays as it is.
TEST_F(TextReportTest, LinesAreWrittenVisiblyAndDistinctly)
{
    report.m_syntaxHighlighting = false;
    const std::string page = Build("bad\xFF\nsame \\x41\n\x1B[0m \xE2\x80\xAE"
                                   "abc\n",
                                   "bad\xFE\nsame \\x41\n\x1B[0m \xE2\x80\xAE"
                                   "abc\n",
                                   "left.txt", "right.txt");
    EXPECT_TRUE(IsValidUtf8(page));
    EXPECT_NE(page.find("<span class=\"te\">\\xFF</span>"), std::string::npos);
    const CHtmlPage parsed(page);
    ASSERT_TRUE(ParsesCleanly(parsed));
    const std::vector<HtmlRow> expected = {
        {{"", "1"}, {"bd", "bad\\xFF"}, {"", "1"}, {"bd", "bad\\xFE"}},
        {{"", "2"}, {"", "same \\x41"}, {"", "2"}, {"", "same \\x41"}},
        {{"", "3"}, {"", "\\x1B[0m \\u202Eabc"}, {"", "3"}, {"", "\\x1B[0m \\u202Eabc"}},
    };
    EXPECT_EQ(parsed.Rows(), expected);
}

struct LAST_LINES_ROW {
    const char* name;
    const char* left;
    const char* right;
    // The line numbers of each row, left and right; " " for a filler.
    std::vector<std::pair<std::string, std::string>> numbers;
};

void PrintTo(const LAST_LINES_ROW& row, std::ostream* out)
{
    *out << row.name;
}

class TextReportLastLines : public TextReportTest,
                            public testing::WithParamInterface<LAST_LINES_ROW> {};

// The empty line a buffer holds after a final line break is no line of the file, also when a
// difference reaches the end and the line before it is a filler on one side.
TEST_P(TextReportLastLines, WritesOnlyTheLinesOfTheFiles)
{
    const LAST_LINES_ROW& row = GetParam();
    report.m_syntaxHighlighting = false;
    const CHtmlPage page(Build(row.left, row.right, "left.txt", "right.txt"));
    std::vector<std::pair<std::string, std::string>> numbers;
    for (const HtmlRow& cells : page.Rows()) {
        ASSERT_EQ(cells.size(), 4u);
        numbers.emplace_back(cells[0].text, cells[2].text);
    }
    EXPECT_EQ(numbers, row.numbers);
}

const LAST_LINES_ROW kLastLinesRows[] = {
    {"same", "a\n", "a\n", {{"1", "1"}}},
    {"same without final break", "a", "a", {{"1", "1"}}},
    {"left has one more", "a\nb\n", "a\n", {{"1", "1"}, {"2", " "}}},
    {"right has one more", "a\n", "a\nb\n", {{"1", "1"}, {" ", "2"}}},
    {"left has an empty last line", "a\n\n", "a\n", {{"1", "1"}, {"2", " "}}},
    {"left is empty", "", "a\nb\n", {{" ", "1"}, {" ", "2"}}},
    {"changed last line", "a\nb\n", "a\nc\n", {{"1", "1"}, {"2", "2"}}},
};

INSTANTIATE_TEST_SUITE_P(Ends, TextReportLastLines, testing::ValuesIn(kLastLinesRows));

TEST_F(TextReportTest, FillerLinesNumbersAndIncludeChoices)
{
    std::string many;
    for (int i = 0; i < 1233; ++i)
        many += "line\n";
    report.m_syntaxHighlighting = false;
    std::string page = Build(many + "end\n", many);
    EXPECT_NE(page.find("<col style=\"width:4em;text-align:right;\" />"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"tl\">&nbsp;&nbsp;&nbsp;7</span>"), std::string::npos);
    // The right side's filler opposite "end": no number, no text, class bm.
    EXPECT_NE(
        page.find("<td><span class=\"tl\">&nbsp;</span></td>\r\n<td class=\"bm\">&nbsp;</td>"),
        std::string::npos);

    report.m_includeLines = ReportLines::JustDifferent;
    page = Build("a\nb\n", "a\nc\n");
    EXPECT_EQ(Count(page, "<tr>\r\n<td><span class=\"tl\">"), 1u);
    report.m_includeLines = ReportLines::JustIdentical;
    page = Build("a\nb\n", "a\nc\n");
    EXPECT_EQ(Count(page, "<tr>\r\n<td><span class=\"tl\">"), 1u);
    EXPECT_NE(page.find(">a</td>"), std::string::npos);

    report.m_includeLines = ReportLines::All;
    report.m_lineNumbers = false;
    page = Build("  a<b\n", "  a<b\n");
    EXPECT_NE(page.find("<td>&nbsp;&nbsp;a&lt;b</td>"), std::string::npos);
    EXPECT_EQ(page.find("class=\"tl\">"), std::string::npos);
    EXPECT_TRUE(ParsesCleanly(CHtmlPage(page)));

    EXPECT_NE(Build("", "").find("<br>\r\nEmpty</body>"), std::string::npos);
}

} // namespace
