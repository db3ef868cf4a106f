// The coloured HTML page of one text: the whole page against a golden file, the escaping of
// names and text, and what a stopped or failed export leaves behind.

#include "syntax/SyntaxTextExport.h"
#include "TempDir.h"
#include "syntax/SyntaxParserFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace {

class CDefaultColors : public CSyntaxColors {};

class SyntaxTextExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        m_exporter.m_generatedAt = 0;
    }

    // The text of `bytes` split at line feeds, coloured as a file named `path`.
    SYNTAX_EXPORT_TEXT Text(const std::string& path, const std::string& bytes)
    {
        m_bytes = bytes;
        SYNTAX_EXPORT_TEXT text;
        text.path = path;
        std::string_view rest = m_bytes;
        while (!rest.empty()) {
            size_t end = rest.find('\n');
            text.lines.push_back(rest.substr(0, end));
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
        const std::string name = path.substr(path.find_last_of('.') + 1);
        m_parser = CSyntaxParserFactory::Instance().SelectForExtension(name);
        text.parser = m_parser.get();
        return text;
    }

    CDefaultColors m_colors;
    CSyntaxTextExport m_exporter{m_colors};
    std::string m_bytes;
    std::shared_ptr<CSyntaxParser> m_parser;
    CTempDir m_folder;
};

TEST_F(SyntaxTextExportTest, PageMatchesTheGoldenFile)
{
    const std::string data = SYNTAX_TEST_DATA;
    SYNTAX_EXPORT_TEXT text =
        Text("/src/a<b>&c.cpp", CTempDir::ReadFile(data + "/export_sample.cpp"));
    std::string error;
    ASSERT_EQ(0, m_exporter.WriteToFile(text, m_folder / "out.html", CProgress(), error));
    EXPECT_EQ(CTempDir::ReadFile(data + "/export_sample.html"),
              CTempDir::ReadFile(m_folder / "out.html"));
}

TEST_F(SyntaxTextExportTest, BodyRows)
{
    struct ROW {
        const char* path;
        const char* bytes;
        bool lineNumbers;
        const char* body; // between the opening and closing "pre" elements
        const char* charset = "UTF-8";
    };
    const ROW rows[] = {
        {"e.txt", "", true, "Empty"},
        // Uncoloured text is only escaped; tabs stay.
        {"n.none", "a<b\t&\n", false, "a&lt;b\t&amp;\r\n"},
        // Tab stops count columns from the line start across blocks; numbers are padded.
        {"t.txt", "1\n2\n3\n4\n5\n6\n7\n8\n9\n\tx", true,
         "<span class=\"tl\"> 1 </span>1\r\n<span class=\"tl\"> 2 </span>2\r\n"
         "<span class=\"tl\"> 3 </span>3\r\n<span class=\"tl\"> 4 </span>4\r\n"
         "<span class=\"tl\"> 5 </span>5\r\n<span class=\"tl\"> 6 </span>6\r\n"
         "<span class=\"tl\"> 7 </span>7\r\n<span class=\"tl\"> 8 </span>8\r\n"
         "<span class=\"tl\"> 9 </span>9\r\n<span class=\"tl\">10 </span>    x\r\n"},
        {"k.c", "if\t(x)", false,
         "<span class=\"tk\">if</span><span class=\"to\">  (</span>x<span "
         "class=\"to\">)</span>\r\n"},
        // Bytes of no UTF-8 character, control characters and a bidirectional override are
        // shown escaped and marked, each as itself; a backslash typed in the text stays one.
        {"n.none", "bad\xff\nbad\xfe\n\x1b[0m\\x\n", false,
         "bad<span class=\"te\">\\xFF</span>\r\nbad<span class=\"te\">\\xFE</span>\r\n"
         "<span class=\"te\">\\x1B</span>[0m\\x\r\n"},
        {"k.c", "s = \"\xe2\x80\xae\xff\";", false,
         "s<span class=\"to\"> = </span><span class=\"ts\">\"<span class=\"te\">\\u202E</span>"
         "<span class=\"te\">\\xFF</span>\"</span><span class=\"to\">;</span>\r\n"},
        // In a single-byte code page the bytes from 0x80 up are its characters.
        {"n.none", "caf\xe9\x1b", false, "caf\xe9<span class=\"te\">\\x1B</span>\r\n",
         "WINDOWS-1252"},
    };
    for (const ROW& row : rows) {
        SYNTAX_EXPORT_TEXT text = Text(row.path, row.bytes);
        if (std::string_view(row.path).ends_with(".none"))
            text.parser = nullptr;
        text.charset = row.charset;
        m_exporter.m_lineNumbers = row.lineNumbers;
        std::string page = *m_exporter.Build(text, CProgress());
        const std::string open = "<pre class=\"hl\">\r\n";
        size_t start = page.find(open) + open.size();
        EXPECT_EQ(row.body, page.substr(start, page.rfind("</pre>") - start)) << row.path;
    }
}

TEST_F(SyntaxTextExportTest, StoppedExportWritesNothing)
{
    std::atomic<bool> stop = true;
    std::string error;
    EXPECT_EQ(TASK_STOPPED, m_exporter.WriteToFile(Text("a.c", "x\n"), m_folder / "out.html",
                                                   CProgress(nullptr, &stop), error));
    EXPECT_FALSE(std::ifstream(m_folder / "out.html").good());
}

TEST_F(SyntaxTextExportTest, UnwritableTargetIsReported)
{
    m_folder.WriteFile("file", "x");
    std::string error;
    EXPECT_EQ(-1, m_exporter.WriteToFile(Text("a.c", "x\n"), m_folder / "file/out.html",
                                         CProgress(), error));
    EXPECT_NE(std::string::npos, error.find(m_folder / "file/out.html")) << error;
}

} // namespace
