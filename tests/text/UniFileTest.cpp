// Loading and saving text files: byte-exact round trips in every encoding and line-ending
// style, the EOL guess and binary detection, open errors, and the code-page helpers.
#include "platform/CodePages.h"
#include "text/TextFileSupport.h"
#include "TextTestSupport.h"
#include "text/UniMemFile.h"
#include "text/UniStdioFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct RoundTripCase {
    const char* name;
    std::string bytes;
    int codePage;
    int encodingKind;
    int lineCount;
};

void PrintTo(const RoundTripCase& row, std::ostream* out)
{
    *out << row.name;
}

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

// U+1F600 outside the BMP: a surrogate pair in UTF-16, four bytes in UTF-8.
const RoundTripCase kRoundTrips[] = {
    {"cp1252", std::string("caf\xE9 \x80 \xFC\x62\x65r\r\n\x9C\x75vre \xA9\r\n"), 1252,
     EncodingCodePage, 3},
    {"utf8_no_mark", "h\xC3\xA9llo\nw\xF0\x9F\x98\x80rld\n", 65001, EncodingCodePage, 3},
    {"utf8_mark", "\xEF\xBB\xBFh\xC3\xA9llo\r\nw\xF0\x9F\x98\x80rld", 1252, EncodingUtf8, 2},
    {"utf8_mark_crlf_at_end",
     "\xEF\xBB\xBF"
     "Mail J@x\r\n",
     65001, EncodingUtf8, 2},
    {"ucs2_le_mark",
     std::string("\xFF\xFE"
                 "a\0\x3D\xD8\x00\xDE\xE9\x00\r\0\n\0b\0",
                 16),
     65001, EncodingUcs2Le, 2},
    {"ucs2_be_mark",
     std::string("\xFE\xFF"
                 "\0a\xD8\x3D\xDE\x00\x00\xE9\0\n\0b\0\n",
                 16),
     65001, EncodingUcs2Be, 3},
    {"crlf", "one\r\ntwo\r\n", 65001, EncodingCodePage, 3},
    {"lf", "one\ntwo\n", 65001, EncodingCodePage, 3},
    {"cr", "one\rtwo\rthree", 65001, EncodingCodePage, 3},
    {"no_final_terminator", "one\ntwo", 65001, EncodingCodePage, 2},
    {"empty", "", 65001, EncodingCodePage, 1},
    {"only_ucs2_mark", "\xFF\xFE", 65001, EncodingUcs2Le, 1},
    {"ebcdic_crlf", "\xC1\x0D\x25\xC2\x0D\x25", 37, EncodingCodePage, 3},
    // UTF-16 asked for, without a mark: read as UTF-16, written back without a mark. The
    // character U+0A0D holds the bytes of CR LF and must stay a character.
    {"utf16_le_no_mark", std::string("a\0\n\0b\0", 6), 1200, EncodingCodePage, 2},
    {"utf16_be_no_mark", std::string("\0a\0\n\0b", 6), 1201, EncodingCodePage, 2},
    {"utf16_le_no_mark_crlf_bytes_in_a_character", "on\r\n", 1200, EncodingCodePage, 1},
};

TEST_P(RoundTrip, LoadsAndSavesByteForByte)
{
    const RoundTripCase& row = GetParam();
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    ASSERT_EQ(LoadOk, LoadBytes(buffer, folder, row.bytes, row.codePage));
    EXPECT_EQ(row.encodingKind, buffer.GetEncodingKind());
    EXPECT_EQ(row.lineCount, buffer.GetLineCount());
    EXPECT_FALSE(buffer.HadLostCharacters());
    std::string error;
    std::string out = folder / "out.txt";
    ASSERT_EQ(0, buffer.SaveFile(out, false, error)) << error;
    EXPECT_EQ(row.bytes, CTempDir::ReadFile(out));
}

INSTANTIATE_TEST_SUITE_P(Encodings, RoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFile, DecodedCharactersAreUtf8InMemoryAndNothingIsLost)
{
    // A UTF-16 character is its UTF-8 bytes in memory, including combining marks and
    // characters outside the BMP; the single-byte "one byte or lost" rule would damage them.
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    std::string bytes("\xFF\xFE"
                      "e\0\x01\x03\x3D\xD8\x00\xDE",
                      10);
    ASSERT_EQ(LoadOk, LoadBytes(buffer, folder, bytes));
    EXPECT_EQ("e\xCC\x81\xF0\x9F\x98\x80", buffer.GetLineText(0));
    EXPECT_FALSE(buffer.HadLostCharacters());
    EXPECT_TRUE(buffer.IsEditable());
}

// A lone surrogate has no character: one character of this UCS-2 file is lost.
const std::string kUcs2LoneSurrogate("\xFF\xFE"
                                     "a\0\x00\xD8",
                                     6);

struct LossCase {
    const char* name;
    std::string bytes;
    int codePage; // for a file without a byte-order mark
};

void PrintTo(const LossCase& row, std::ostream* out)
{
    *out << row.name;
}

class LostCharacters : public testing::TestWithParam<LossCase> {};

// Each file has something that cannot be held in memory as it was; saving would write "?"
// in its place or drop it.
const LossCase kLossCases[] = {
    {"ucs2_lone_surrogate", kUcs2LoneSurrogate, 65001},
    {"ucs2_odd_byte_after_last_break",
     std::string("\xFF\xFE"
                 "a\0\n\0X",
                 7),
     65001},
    {"utf8_mark_broken_byte",
     "\xEF\xBB\xBF"
     "a\xFF"
     "b",
     65001},
    // "+AAo-" is an LF in UTF-7: it would come back as a line break of its own.
    {"utf7_encoded_line_feed", "a+AAo-b", 65000},
};

TEST_P(LostCharacters, MakeTheBufferReadOnly)
{
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    ASSERT_EQ(LoadOk, LoadBytes(buffer, folder, GetParam().bytes, GetParam().codePage));
    EXPECT_TRUE(buffer.HadLostCharacters());
    EXPECT_FALSE(buffer.IsEditable());
}

INSTANTIATE_TEST_SUITE_P(Files, LostCharacters, testing::ValuesIn(kLossCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFile, BrokenUtf8NeverSwallowsTheLineBreakAfterIt)
{
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    ASSERT_EQ(LoadOk, LoadBytes(buffer, folder,
                                "\xEF\xBB\xBF"
                                "a\xC3\nb\xFE"
                                "c"));
    ASSERT_EQ(2, buffer.GetLineCount());
    EXPECT_EQ("a?", buffer.GetLineText(0));
    EXPECT_EQ("b?c", buffer.GetLineText(1));
}

TEST(TextFile, UnmarkedFileUsesTheGivenCodePage)
{
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    ASSERT_EQ(LoadOk, LoadBytes(buffer, folder, "\xE9t\xE9", 28591));
    EXPECT_EQ("\xC3\xA9t\xC3\xA9", buffer.GetLineText(0));
    EXPECT_EQ(28591, buffer.GetCodePage());
}

struct EolCase {
    const char* name;
    std::string bytes;
    int result;
    int eolMode;
    int lineCount;
};

void PrintTo(const EolCase& row, std::ostream* out)
{
    *out << row.name;
}

class EolGuess : public testing::TestWithParam<EolCase> {};

const EolCase kEolCases[] = {
    {"empty", "", LoadOk, EolCrlf, 1},
    {"crlf", "a\r\nb", LoadOk, EolCrlf, 2},
    {"lf_and_crlf", "a\nb\r\nc\n", LoadMixedEol, EolLf, 4},
    {"cr_majority", "a\rb\rc\r\n", LoadMixedEol, EolCr, 4},
    {"lone_cr_at_end", "a\r", LoadOk, EolCr, 2},
    {"tie_goes_to_crlf", "a\nb\r\nc", LoadMixedEol, EolCrlf, 3},
    {"no_terminator", "abc", LoadOk, EolCrlf, 1},
    {"nul", std::string("a\0b", 3), LoadBinary, EolCrlf, 1},
    {"ucs2_without_mark", std::string("a\0b\0", 4), LoadBinary, EolCrlf, 1},
    {"ucs2_nul_character",
     std::string("\xFF\xFE"
                 "a\0\0\0",
                 6),
     LoadBinary, EolCrlf, 1},
    {"utf8_nul",
     std::string("\xEF\xBB\xBF"
                 "a\n\0",
                 6),
     LoadBinary, EolCrlf, 1},
};

TEST_P(EolGuess, GivesResultModeAndLines)
{
    const EolCase& row = GetParam();
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    EXPECT_EQ(row.result, LoadBytes(buffer, folder, row.bytes));
    EXPECT_EQ(row.eolMode, buffer.GetEolMode());
    EXPECT_EQ(row.lineCount, buffer.GetLineCount());
    if (row.result == LoadBinary) {
        EXPECT_EQ("", buffer.GetLineText(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Statistics, EolGuess, testing::ValuesIn(kEolCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFile, LoneCrAtTheEndEndsALine)
{
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    LoadBytes(buffer, folder, "a\r");
    EXPECT_EQ("\r", buffer.GetLineTerminator(0));
    EXPECT_EQ("", buffer.GetLineText(1));
}

TEST(TextFile, FolderFifoAndMissingFileFailWithAMessage)
{
    CTempDir folder;
    ASSERT_EQ(0, mkdir((folder / "dir").c_str(), 0755));
    ASSERT_EQ(0, mkfifo((folder / "fifo").c_str(), 0644));
    for (const char* name : {"dir", "fifo", "missing"}) {
        CSwiftTextEditBufferEx buffer;
        std::string error;
        EXPECT_EQ(LoadFailed, buffer.LoadFile(folder / name, 0, 65001, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(1, buffer.GetLineCount());
        EXPECT_EQ(EolCrlf, buffer.GetEolMode());
    }
}

// Reports a size larger than the file, as when another program truncates it after the size
// was taken.
class ShrinkingFile : public UniMemFile {
public:
    bool QueryStatus(int fd) override
    {
        bool ok = UniMemFile::QueryStatus(fd);
        m_fileSize += 4096;
        return ok;
    }
};

TEST(TextFile, FileTruncatedWhileReadLoadsWhatWasRead)
{
    CTempDir folder;
    ShrinkingFile file;
    ASSERT_TRUE(file.OpenRead(folder.WriteFile("t.txt", "one\ntwo")));
    file.DetectBom();
    std::string text;
    std::string terminator;
    ASSERT_TRUE(file.ReadLine(text, terminator));
    EXPECT_EQ("one", text);
    ASSERT_TRUE(file.ReadLine(text, terminator));
    EXPECT_EQ("two", text);
    EXPECT_FALSE(file.ReadLine(text, terminator));
}

TEST(TextFile, SaveWithAModeEndsEveryLineButTheLast)
{
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    LoadBytes(buffer, folder, "a\r\nb\rc\n");
    std::string error;
    ASSERT_EQ(0, buffer.SaveFile(folder / "lf.txt", false, error, EolLf));
    EXPECT_EQ("a\nb\nc\n", CTempDir::ReadFile(folder / "lf.txt"));
    // Without KeepMixedEol, mode 0 means the buffer's own (guessed) mode.
    ASSERT_EQ(0, buffer.SaveFile(folder / "auto.txt", false, error));
    EXPECT_EQ("a\r\nb\r\nc\r\n", CTempDir::ReadFile(folder / "auto.txt"));
}

TEST(TextFile, KeepMixedEolWritesEachLinesOwnTerminator)
{
    // The flag is process-wide and never cleared: set it in a child process only.
    EXPECT_EXIT(
        {
            CTempDir folder;
            CSwiftTextEditBufferEx buffer;
            std::string bytes = "a\r\nb\nc\rd\r\n";
            int result = LoadBytes(buffer, folder, bytes);
            SetKeepMixedEol();
            std::string error;
            buffer.SaveFile(folder / "out.txt", false, error);
            bool same = result == LoadMixedEol && CTempDir::ReadFile(folder / "out.txt") == bytes;
            std::exit(same ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_FALSE(GetKeepMixedEol());
}

TEST(TextFile, EolStringAndName)
{
    EXPECT_STREQ("\r\n", EolString(EolAuto));
    EXPECT_STREQ("\r\n", EolString(EolCrlf));
    EXPECT_STREQ("\r", EolString(EolCr));
    EXPECT_STREQ("\n", EolString(EolLf));
    EXPECT_STREQ("\r\n", EolString(7));
    EXPECT_EQ("CRLF", EolName("\r\n"));
    EXPECT_EQ("LF", EolName("\n"));
    EXPECT_EQ("CR", EolName("\r"));
    EXPECT_EQ("?", EolName("\n\r"));
    EXPECT_EQ("", EolName(""));
}

TEST(TextFile, ProbeFileEncodingReadsTheMark)
{
    CTempDir folder;
    EXPECT_EQ(EncodingUtf8, ProbeFileEncoding(folder.WriteFile("u8", "\xEF\xBB\xBFx")).first);
    EXPECT_EQ(EncodingUcs2Be, ProbeFileEncoding(folder.WriteFile("be", "\xFE\xFF")).first);
    EXPECT_EQ(EncodingCodePage, ProbeFileEncoding(folder.WriteFile("plain", "x")).first);
    std::pair<int, int> missing = ProbeFileEncoding(folder / "missing");
    EXPECT_EQ(EncodingCodePage, missing.first);
    EXPECT_EQ(GetDefaultCodePage(), missing.second);
}

TEST(TextFile, WriterRefusesAFileOverFourGigabytesWithoutEmptyingIt)
{
    CTempDir folder;
    std::string path = folder.WriteFile("huge.txt", "");
    const off_t size = (off_t{1} << 32) + 1;
    if (truncate(path.c_str(), size) != 0) {
        GTEST_SKIP() << "no sparse file of 4 GiB here";
    }
    UniStdioFile file;
    EXPECT_FALSE(file.OpenWrite(path));
    EXPECT_EQ("UniStdioFile cannot handle files over 4 gigabytes",
              file.GetLastFileError().description);
    struct stat status {};
    ASSERT_EQ(0, stat(path.c_str(), &status));
    EXPECT_EQ(size, status.st_size) << "the refused file keeps its contents";
}

TEST(TextFile, MakeTemporaryPathCreatesAUniqueFile)
{
    std::string first = MakeTemporaryPath("txt");
    std::string second = MakeTemporaryPath(".txt");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(".txt", first.substr(first.size() - 4));
    EXPECT_NE(std::string::npos, first.find("/~Q"));
    EXPECT_EQ(0, access(first.c_str(), F_OK));
    unlink(first.c_str());
    unlink(second.c_str());
}

TEST(CodePages, DescriptionsAndList)
{
    EXPECT_EQ("IBM EBCDIC - U.S./Canada", CodePageDescription(37));
    EXPECT_EQ("ANSI - Latin I", CodePageDescription(1252));
    EXPECT_EQ("ISO 8859-8 Hebrew", CodePageDescription(38598));
    EXPECT_EQ(CodePageDescription(28598), CodePageDescription(38598));
    EXPECT_EQ("Windows XP: GB18030 Simplified Chinese (4 Byte)", CodePageDescription(54936));
    EXPECT_EQ("Unicode UTF-8", CodePageDescription(65001));
    EXPECT_EQ("", CodePageDescription(12345));

    std::vector<CODEPAGEINFO> list = BuildCodePageList();
    auto find = [&list](int codePage) {
        return std::find_if(list.begin(), list.end(), [codePage](const CODEPAGEINFO& entry) {
            return entry.codePage == codePage;
        });
    };
    ASSERT_NE(list.end(), find(1252));
    EXPECT_EQ("1252\t(ANSI - Latin I)", find(1252)->name);
    EXPECT_EQ(list.end(), find(709)) << "iconv has no converter for it";
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.codePage < b.codePage;
    }));
    auto system = find(GetSystemCodePage());
    ASSERT_NE(list.end(), system);
    EXPECT_EQ("* ", system->name.substr(0, 2));
}

TEST(CodePages, EncodingChoicesMapBothWays)
{
    std::vector<CODEPAGEINFO> list{{1250, "1250"}, {1252, "1252"}, {65001, "65001"}};
    std::vector<std::string> choices = EncodingChoices(list);
    ASSERT_EQ(6u, choices.size());
    EXPECT_EQ("UTF-8", choices[2]);
    EXPECT_EQ(0, EncodingChoiceIndex(EncodingUcs2Le, 1252, list));
    EXPECT_EQ(2, EncodingChoiceIndex(EncodingUtf8, -1, list));
    EXPECT_EQ(4, EncodingChoiceIndex(EncodingCodePage, 1252, list));
    EXPECT_EQ(3 + 2, EncodingChoiceIndex(EncodingUnknown, -1, list)) << "the default code page";
    int kind = 0;
    int codePage = 0;
    ASSERT_TRUE(EncodingFromChoice(1, list, kind, codePage));
    EXPECT_EQ(EncodingUcs2Be, kind);
    EXPECT_EQ(-1, codePage);
    ASSERT_TRUE(EncodingFromChoice(3, list, kind, codePage));
    EXPECT_EQ(EncodingUnknown, kind);
    EXPECT_EQ(1250, codePage);
    EXPECT_FALSE(EncodingFromChoice(6, list, kind, codePage));
    EXPECT_EQ("Unix (LF)", EolModeLabel(EolLf));
    EXPECT_EQ("Current Setting", EolModeLabel(EolAuto));
}

TEST(CodePages, SymbolicNumbersMeanTheSystemCodePage)
{
    EXPECT_TRUE(SameCodePage(0, GetSystemCodePage()));
    EXPECT_TRUE(SameCodePage(3, 0));
    EXPECT_TRUE(SameCodePage(1252, 1252));
    EXPECT_FALSE(SameCodePage(1252, 1250));
}

// In EBCDIC (code page 37) the line feed is byte 0x25: lines break there, not at 0x0A.
TEST(TextFile, CodePageWhoseLineFeedIsAnotherByteKeepsItsLineBreak)
{
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    ASSERT_EQ(LoadOk, LoadBytes(buffer, folder, "\xC1\xC2\x25", 37));
    EXPECT_EQ(2, buffer.GetLineCount()) << "the text after the line break is a line";
    std::string error;
    std::string out = folder / "out.txt";
    ASSERT_EQ(0, buffer.SaveFile(out, false, error)) << error;
    EXPECT_EQ("\xC1\xC2\x25", CTempDir::ReadFile(out));
}

// After a failed load the buffer is a new empty one: the last file's encoding (a save would
// write a UTF-16 mark) and its loss flag are gone.
TEST(TextFile, FailedLoadForgetsThePreviousFilesEncoding)
{
    CTempDir folder;
    std::string binary = folder.WriteFile("binary.bin", std::string("a\0b", 3));
    for (const std::string& path : {folder / "missing.txt", binary}) {
        CSwiftTextEditBufferEx buffer;
        ASSERT_EQ(LoadOk, LoadBytes(buffer, folder, kUcs2LoneSurrogate));
        std::string error;
        EXPECT_NE(LoadOk, buffer.LoadFile(path, 0, 65001, error)) << path;
        EXPECT_EQ(EncodingUnknown, buffer.GetEncodingKind()) << path;
        EXPECT_EQ(GetDefaultCodePage(), buffer.GetCodePage()) << path;
        EXPECT_FALSE(buffer.HadLostCharacters()) << path;
        EXPECT_TRUE(buffer.IsEditable()) << path;
    }
}

} // namespace
