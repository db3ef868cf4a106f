// Loading and saving text files: byte-exact round trips in every encoding and line-ending
// style, the EOL guess and binary detection, open errors, and the code-page helpers.
#include "TextTestSupport.h"
#include "platform/CodePages.h"
#include "text/TextFileSupport.h"
#include "text/UniMemFile.h"
#include "text/UniStdioFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The code page applies to a file without a byte-order mark. lineCount includes the empty line
// after a final terminator: "one\ntwo\n" gives 3.
struct RoundTripCase {
    const char* name;
    std::string bytes;
    int codePage;
    int encodingKind;
    int lineCount;
};

// Only the name is printed, so gtest does not dump raw bytes on failure.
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
    {"utf32_le_no_mark", std::string("a\0\0\0\0\xF6\x01\0\r\0\0\0\n\0\0\0b\0\0\0", 20), 12000,
     EncodingCodePage, 2},
    {"utf32_le_mark", std::string("\xFF\xFE\0\0x\0\0\0\n\0\0\0", 12), 12000, EncodingCodePage, 2},
    {"utf32_be_no_mark", std::string("\0\0\0a\0\0\0\n\0\0\0\xE9", 12), 12001, EncodingCodePage, 2},
};

// A mark decides the encoding kind over the code page passed in: the utf8_mark row passes 1252 and
// still gets EncodingUtf8. A file holding only a mark, like an empty file, loads as one empty
// line. Each row is saved unedited and compared byte for byte.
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

// Test names come from the rows' names.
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
    // The UTF-16 code units arrive in memory as their UTF-8 bytes, with a combining mark and a
    // surrogate pair kept as they are.
    EXPECT_EQ("e\xCC\x81\xF0\x9F\x98\x80", buffer.GetLineText(0));
    EXPECT_FALSE(buffer.HadLostCharacters());
    // Nothing was lost, so the buffer stays editable.
    EXPECT_TRUE(buffer.IsEditable());
}

// A lone surrogate has no character: its bytes are kept as bytes.
const std::string kUcs2LoneSurrogate("\xFF\xFE"
                                     "a\0\x00\xD8",
                                     6);

// otherBytes differs from bytes only at the undecodable spot. undecodableCount is the number of
// bytes reported for bytes.
struct UndecodableCase {
    const char* name;
    std::string bytes;
    std::string otherBytes; // the same file with another undecodable byte
    int codePage;
    int undecodableCount;
};

void PrintTo(const UndecodableCase& row, std::ostream* out)
{
    *out << row.name;
}

class Undecodable : public testing::TestWithParam<UndecodableCase> {};

// Counts are in bytes, not characters: a lone UTF-16 surrogate counts 2 and an out-of-range UTF-32
// unit counts 4. The escape lookalike row counts its three bytes.
const UndecodableCase kUndecodableCases[] = {
    {"utf8_mark_invalid_byte",
     "\xEF\xBB\xBF"
     "abc\xFF\n",
     "\xEF\xBB\xBF"
     "abc\xFE\n",
     65001, 1},
    {"utf8_mark_overlong", "\xEF\xBB\xBF\xC0\xAF\n", "\xEF\xBB\xBF\xC0\xAE\n", 65001, 2},
    // The bytes of an escaped byte, found in a file, are three undecodable bytes themselves.
    {"utf8_mark_escape_lookalike", "\xEF\xBB\xBF\xED\xB2\x80", "\xEF\xBB\xBF\x80", 65001, 3},
    {"ucs2_le_lone_surrogate", kUcs2LoneSurrogate,
     std::string("\xFF\xFE"
                 "a\0\x01\xD8",
                 6),
     65001, 2},
    {"ucs2_be_lone_low_surrogate", std::string("\xFE\xFF\xDC\x00\0\n", 6),
     std::string("\xFE\xFF\xDC\x01\0\n", 6), 65001, 2},
    {"ucs2_odd_byte_after_last_break",
     std::string("\xFF\xFE"
                 "a\0\n\0X",
                 7),
     std::string("\xFF\xFE"
                 "a\0\n\0Y",
                 7),
     65001, 1},
    // Read as it is: the byte stays raw, which no valid text holds either.
    {"utf8_no_mark_invalid_byte", "abc\xFF\n", "abc\xFE\n", 65001, 1},
    {"cp1252_undefined_byte", "a\x81z\r\n", "a\x8Dz\r\n", 1252, 1},
    {"shift_jis_cut_sequence", "\x82\xA0\x82", "\x82\xA0\x83", 932, 1},
    {"utf32_le_beyond_unicode", std::string("\0\0\x11\0\n\0\0\0", 8),
     std::string("\0\0\x12\0\n\0\0\0", 8), 12000, 4},
};

// Bytes that do not decode keep their identity: two files that differ only there load as
// different texts, nothing counts as lost, and an unedited save writes the original bytes.
TEST_P(Undecodable, BytesAreKeptDistinctAndWrittenBack)
{
    // Both files load with the row's code page. The second is written under another name in the
    // same folder.
    const UndecodableCase& row = GetParam();
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    CSwiftTextEditBufferEx other;
    ASSERT_EQ(LoadOk, LoadBytes(buffer, folder, row.bytes, row.codePage));
    ASSERT_EQ(LoadOk, LoadBytes(other, folder, row.otherBytes, row.codePage, "other.txt"));
    EXPECT_EQ(row.undecodableCount, buffer.GetUndecodableCount());
    EXPECT_FALSE(buffer.HadLostCharacters());
    EXPECT_TRUE(buffer.IsEditable());
    // Joins each line's full text with "|" between them, so differences in line splits and
    // terminators show as well. The EXPECT_NE then proves the two undecodable bytes loaded as
    // different text.
    std::string text;
    std::string otherText;
    for (int line = 0; line < buffer.GetLineCount(); ++line)
        text += std::string(buffer.GetLineInfo(line).FullText()) + "|";
    for (int line = 0; line < other.GetLineCount(); ++line)
        otherText += std::string(other.GetLineInfo(line).FullText()) + "|";
    EXPECT_NE(text, otherText);
    std::string error;
    std::string out = folder / "out.txt";
    // An unedited save must give back the original bytes, undecodable ones included.
    ASSERT_EQ(0, buffer.SaveFile(out, false, error)) << error;
    EXPECT_EQ(row.bytes, CTempDir::ReadFile(out));
}

INSTANTIATE_TEST_SUITE_P(Files, Undecodable, testing::ValuesIn(kUndecodableCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
    // "+AAo-" is an LF in UTF-7: it would come back as a line break of its own.
    {"utf7_encoded_line_feed", "a+AAo-b", 65000},
    {"utf7_encoded_carriage_return", "a+AA0-b\n", 65000},
};

// Loading succeeds, but the loss leaves the buffer read-only.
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
    // The bad byte before "\n" does not absorb the line break, so the file still splits into two
    // lines. Each bad byte becomes a three-byte escape in memory.
    ASSERT_EQ(LoadOk, LoadBytes(buffer, folder,
                                "\xEF\xBB\xBF"
                                "a\xC3\nb\xFE"
                                "c"));
    ASSERT_EQ(2, buffer.GetLineCount());
    EXPECT_EQ("a\xED\xB3\x83", buffer.GetLineText(0)); // escaped 0xC3
    EXPECT_EQ("b\xED\xB3\xBE"
              "c",
              buffer.GetLineText(1)); // escaped 0xFE
}

TEST(TextFile, UnmarkedFileUsesTheGivenCodePage)
{
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    // Without a mark, the given code page decodes the bytes into UTF-8 in memory, and GetCodePage
    // then reports it.
    ASSERT_EQ(LoadOk, LoadBytes(buffer, folder, "\xE9t\xE9", 28591));
    EXPECT_EQ("\xC3\xA9t\xC3\xA9", buffer.GetLineText(0));
    EXPECT_EQ(28591, buffer.GetCodePage());
}

// result is the load's return value. eolMode is the guessed mode, and lineCount is the number of
// lines after the load.
struct EolCase {
    const char* name;
    std::string bytes;
    int result;
    EolMode eolMode;
    int lineCount;
};

void PrintTo(const EolCase& row, std::ostream* out)
{
    *out << row.name;
}

class EolGuess : public testing::TestWithParam<EolCase> {};

// The guess goes to the majority terminator: LF 2 to CRLF 1 gives LF, CR 2 to CRLF 1 gives CR, and
// a 1-to-1 tie gives CRLF. No terminator at all also gives CRLF. A NUL byte makes the file binary,
// as does UTF-16 text without a mark.
const EolCase kEolCases[] = {
    {"empty", "", LoadOk, EolMode::Crlf, 1},
    {"crlf", "a\r\nb", LoadOk, EolMode::Crlf, 2},
    {"lf_and_crlf", "a\nb\r\nc\n", LoadMixedEol, EolMode::Lf, 4},
    {"cr_majority", "a\rb\rc\r\n", LoadMixedEol, EolMode::Cr, 4},
    {"lone_cr_at_end", "a\r", LoadOk, EolMode::Cr, 2},
    {"tie_goes_to_crlf", "a\nb\r\nc", LoadMixedEol, EolMode::Crlf, 3},
    {"no_terminator", "abc", LoadOk, EolMode::Crlf, 1},
    {"nul", std::string("a\0b", 3), LoadBinary, EolMode::Crlf, 1},
    {"ucs2_without_mark", std::string("a\0b\0", 4), LoadBinary, EolMode::Crlf, 1},
    {"ucs2_nul_character",
     std::string("\xFF\xFE"
                 "a\0\0\0",
                 6),
     LoadBinary, EolMode::Crlf, 1},
    {"utf8_nul",
     std::string("\xEF\xBB\xBF"
                 "a\n\0",
                 6),
     LoadBinary, EolMode::Crlf, 1},
};

TEST_P(EolGuess, GivesResultModeAndLines)
{
    const EolCase& row = GetParam();
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    // Every row is loaded with LoadBytes's default code page.
    EXPECT_EQ(row.result, LoadBytes(buffer, folder, row.bytes));
    EXPECT_EQ(row.eolMode, buffer.GetEolMode());
    EXPECT_EQ(row.lineCount, buffer.GetLineCount());
    // A binary load leaves one empty line, not the file's bytes.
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

// A directory, a FIFO and a missing path each fail with a non-empty message. The buffer is left
// with one line in CRLF mode.
TEST(TextFile, FolderFifoAndMissingFileFailWithAMessage)
{
    CTempDir folder;
    ASSERT_EQ(0, mkdir((folder / "dir").c_str(), 0755));
    ASSERT_EQ(0, mkfifo((folder / "fifo").c_str(), 0644));
    for (const char* name : {"dir", "fifo", "missing"}) {
        CSwiftTextEditBufferEx buffer;
        std::string error;
        EXPECT_EQ(LoadFailed, buffer.LoadFile(folder / name, EolMode::Auto, 65001, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(1, buffer.GetLineCount());
        EXPECT_EQ(EolMode::Crlf, buffer.GetEolMode());
    }
}

// Reports a size larger than the file, as when another program truncates it after the size
// was taken.
class ShrinkingFile : public UniMemFile {
public:
    // Adds 4096 to m_fileSize after the real status query, so the reader expects more bytes than
    // the file holds.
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
    // The reader stops at the real end of the file after two lines instead of failing or inventing
    // text.
    EXPECT_FALSE(file.ReadLine(text, terminator));
}

TEST(TextFile, SaveWithAModeEndsEveryLineButTheLast)
{
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    LoadBytes(buffer, folder, "a\r\nb\rc\n");
    std::string error;
    // Saving with LF rewrites every terminator. The empty last line has none, so the output ends
    // with a single "\n".
    ASSERT_EQ(0, buffer.SaveFile(folder / "lf.txt", false, error, EolMode::Lf));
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
    // The child's SetKeepMixedEol left this process's flag unset.
    EXPECT_FALSE(GetKeepMixedEol());
}

TEST(TextFile, EolStringAndName)
{
    // Auto and any value outside the enum give CRLF. EolName gives "?" for an unknown sequence and
    // "" for an empty one.
    EXPECT_STREQ("\r\n", EolString(EolMode::Auto));
    EXPECT_STREQ("\r\n", EolString(EolMode::Crlf));
    EXPECT_STREQ("\r", EolString(EolMode::Cr));
    EXPECT_STREQ("\n", EolString(EolMode::Lf));
    EXPECT_STREQ("\r\n", EolString(static_cast<EolMode>(7)));
    EXPECT_EQ("CRLF", EolName("\r\n"));
    EXPECT_EQ("LF", EolName("\n"));
    EXPECT_EQ("CR", EolName("\r"));
    EXPECT_EQ("?", EolName("\n\r"));
    EXPECT_EQ("", EolName(""));
}

TEST(TextFile, ProbeFileEncodingReadsTheMark)
{
    CTempDir folder;
    // The first member of the pair is the kind read from a mark; with no mark it is
    // EncodingCodePage.
    EXPECT_EQ(EncodingUtf8, ProbeFileEncoding(folder.WriteFile("u8", "\xEF\xBB\xBFx")).first);
    EXPECT_EQ(EncodingUcs2Be, ProbeFileEncoding(folder.WriteFile("be", "\xFE\xFF")).first);
    EXPECT_EQ(EncodingCodePage, ProbeFileEncoding(folder.WriteFile("plain", "x")).first);
    std::pair<int, int> missing = ProbeFileEncoding(folder / "missing");
    EXPECT_EQ(EncodingCodePage, missing.first);
    // A missing file reports the default code page as the second member instead of failing.
    EXPECT_EQ(GetDefaultCodePage(), missing.second);
}

TEST(TextFile, WriterRefusesAFileOverFourGigabytesWithoutEmptyingIt)
{
    CTempDir folder;
    std::string path = folder.WriteFile("huge.txt", "");
    // 2^32 + 1 bytes is one byte past 4 GiB. truncate makes a sparse file, and the test is skipped
    // where the file system refuses.
    const off_t size = (off_t{1} << 32) + 1;
    if (truncate(path.c_str(), size) != 0) {
        GTEST_SKIP() << "no sparse file of 4 GiB here";
    }
    UniStdioFile file;
    EXPECT_FALSE(file.OpenWrite(path));
    EXPECT_EQ("\"" + path +
                  "\" is 4 GB or larger and is not replaced by a text save. Save the text to a "
                  "new file instead.",
              file.GetLastFileError().description);
    struct stat status {};
    ASSERT_EQ(0, stat(path.c_str(), &status));
    // OpenWrite refused without truncating, so the file keeps its full size.
    EXPECT_EQ(size, status.st_size) << "the refused file keeps its contents";
}

TEST(TextFile, MakeTemporaryPathCreatesAUniqueFile)
{
    // The extension may be given with or without its dot. Each call creates a file on disk, which
    // is why both are unlinked at the end.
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
    // Two code page numbers can share one description, and an unknown number gives "".
    EXPECT_EQ(CodePageDescription(28598), CodePageDescription(38598));
    EXPECT_EQ("Windows XP: GB18030 Simplified Chinese (4 Byte)", CodePageDescription(54936));
    EXPECT_EQ("Unicode UTF-8", CodePageDescription(65001));
    EXPECT_EQ("", CodePageDescription(12345));

    // Each entry's name is "number\t(description)", and the list is sorted by number. Code pages
    // that iconv cannot convert are left out.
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
    // The system code page's entry is marked by a "* " prefix.
    EXPECT_EQ("* ", system->name.substr(0, 2));
}

TEST(CodePages, EncodingChoicesMapBothWays)
{
    std::vector<CODEPAGEINFO> list{{1250, "1250"}, {1252, "1252"}, {65001, "65001"}};
    // Three code pages give six choices: three fixed Unicode choices first (UCS-2 LE, UCS-2 BE,
    // UTF-8 at 0 to 2), then one per list entry from index 3. Code page 1252 is therefore at 3 + 1
    // = 4.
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
    // A code page choice maps back to EncodingUnknown along with the entry's number. An index past
    // the end, here 6, returns false.
    ASSERT_TRUE(EncodingFromChoice(3, list, kind, codePage));
    EXPECT_EQ(EncodingUnknown, kind);
    EXPECT_EQ(1250, codePage);
    EXPECT_FALSE(EncodingFromChoice(6, list, kind, codePage));
    EXPECT_EQ("Unix (LF)", EolModeLabel(EolMode::Lf));
    EXPECT_EQ("Current Setting", EolModeLabel(EolMode::Auto));
}

TEST(CodePages, SymbolicNumbersMeanTheSystemCodePage)
{
    // 0 and 3 stand for the system code page, so each compares equal to it and to each other.
    EXPECT_TRUE(SameCodePage(0, GetSystemCodePage()));
    EXPECT_TRUE(SameCodePage(3, 0));
    EXPECT_TRUE(SameCodePage(1252, 1252));
    EXPECT_FALSE(SameCodePage(1252, 1250));
}

// In EBCDIC (code page 37) the line feed is byte 0x25: lines break there, not at 0x0A.
TEST(CodePages, StatusBarsNameEncodingsAsLinuxToolsDo)
{
    const struct {
        int kind;
        int codePage;
        const char* name;
    } cases[] = {
        {EncodingUtf8, 0, "UTF-8"},
        {EncodingCodePage, CP_UTF8, "UTF-8"},
        {EncodingUcs2Le, 0, "UTF-16 LE"},
        {EncodingCodePage, CP_UTF16BE, "UTF-16 BE"},
        {EncodingCodePage, 28605, "ISO-8859-15"},
        {EncodingCodePage, 1252, "Windows-1252"},
        {EncodingCodePage, 437, "CP437"},
        {EncodingCodePage, 709, "code page 709"},
    };
    // A code page without a short name falls back to "code page N", as 709 shows.
    for (const auto& test : cases)
        EXPECT_EQ(EncodingShortName(test.kind, test.codePage), test.name) << test.codePage;
    // The symbolic numbers name the locale's code page.
    EXPECT_EQ(EncodingShortName(EncodingCodePage, 0),
              EncodingShortName(EncodingCodePage, GetSystemCodePage()));
}

TEST(TextFile, CodePageWhoseLineFeedIsAnotherByteKeepsItsLineBreak)
{
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    // "\xC1\xC2\x25" loads as two lines, because 0x25 breaks the line. Saving writes the same
    // three bytes back.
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
    // The binary file fails as LoadBinary rather than LoadFailed, which is why the check below is
    // NE LoadOk.
    std::string binary = folder.WriteFile("binary.bin", std::string("a\0b", 3));
    for (const std::string& path : {folder / "missing.txt", binary}) {
        CSwiftTextEditBufferEx buffer;
        // Each pass first loads the UCS-2 file with a lone surrogate, so the encoding kind and the
        // undecodable count hold non-default values before the failing load.
        ASSERT_EQ(LoadOk, LoadBytes(buffer, folder, kUcs2LoneSurrogate));
        std::string error;
        EXPECT_NE(LoadOk, buffer.LoadFile(path, EolMode::Auto, 65001, error)) << path;
        EXPECT_EQ(EncodingUnknown, buffer.GetEncodingKind()) << path;
        EXPECT_EQ(GetDefaultCodePage(), buffer.GetCodePage()) << path;
        EXPECT_FALSE(buffer.HadLostCharacters()) << path;
        EXPECT_EQ(0, buffer.GetUndecodableCount()) << path;
        EXPECT_TRUE(buffer.IsEditable()) << path;
    }
}

} // namespace

namespace {

// A character the file's encoding lacks is never written as "?" without the caller's word:
// the save is refused with the file, the encoding and the line, and the file is untouched.
TEST(TextFile, SaveRefusesCharactersTheEncodingLacks)
{
    CTempDir folder;
    const std::string original = "caf\xE9\r\nsecond\r\n";
    // Both values of the SaveFile flag named direct must refuse the save in the same way.
    for (bool direct : {false, true}) {
        CSwiftTextEditBufferEx buffer;
        std::string path = folder.WriteFile("latin1.txt", original);
        std::string error;
        ASSERT_EQ(LoadOk, buffer.LoadFile(path, EolMode::Auto, 1252, error));
        int endLine = 0;
        int endChar = 0;
        // Inserts, at the start of line index 1, a character that code page 1252 lacks, followed
        // by a space.
        ASSERT_TRUE(buffer.InsertTextAt(nullptr, 1, 0, "\xCE\xA9 ", endLine, endChar, 0, true));
        EXPECT_EQ(1, buffer.SaveFile(path, direct, error));
        EXPECT_EQ("\"" + path +
                      "\" cannot be saved as code page 1252 (ANSI - Latin I): line 2 holds "
                      "characters that this encoding cannot represent. Save it in another "
                      "encoding such as UTF-8, or accept that those characters are written as "
                      "\"?\".",
                  error);
        // The refused save left the file as it was, and the buffer still counts as modified.
        EXPECT_EQ(original, CTempDir::ReadFile(path));
        EXPECT_TRUE(buffer.IsModified());
        // With CharacterLoss::Accept the character is written as "?", and the space after it
        // stays.
        ASSERT_EQ(0,
                  buffer.SaveFile(path, direct, error, EolMode::Auto, true, CharacterLoss::Accept))
            << error;
        EXPECT_EQ("caf\xE9\r\n? second\r\n", CTempDir::ReadFile(path));
    }
}

TEST(TextFile, SaveRefusesAFileWhoseCharactersWereLostOnLoading)
{
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    ASSERT_EQ(LoadOk, LoadBytes(buffer, folder, "a+AAo-b", 65000));
    ASSERT_TRUE(buffer.HadLostCharacters());
    std::string error;
    std::string out = folder / "out.txt";
    // The message names the output path and UTF-7, and no file is created.
    EXPECT_EQ(1, buffer.SaveFile(out, false, error));
    EXPECT_NE(std::string::npos, error.find(out)) << error;
    EXPECT_NE(std::string::npos, error.find("UTF-7")) << error;
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(0, buffer.SaveFile(out, false, error, EolMode::Auto, true, CharacterLoss::Accept));
}

// Running out of memory fails the load with a message instead of ending the program: 50 MB
// of empty lines under a 1 GB address-space limit, in a child process.
TEST(TextFile, LoadThatRunsOutOfMemoryFailsWithAMessage)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit allows";
#endif
    CTempDir folder;
    // 50,000,000 LF bytes, which load as 50,000,001 lines.
    std::string path = folder.WriteFile("empty-lines.txt", std::string(50'000'000, '\n'));
    std::string messageFile = folder / "message.txt";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit limit {};
        // A 1 GiB (2^30) address-space limit, set in the forked child only, so the test process
        // keeps its own.
        limit.rlim_cur = limit.rlim_max = rlim_t{1} << 30;
        setrlimit(RLIMIT_AS, &limit);
        CSwiftTextEditBufferEx buffer;
        std::string error;
        int result = buffer.LoadFile(path, EolMode::Auto, 65001, error);
        FILE* out = fopen(messageFile.c_str(), "w");
        fputs(error.c_str(), out);
        fclose(out);
        // _exit ends the child without running atexit handlers or flushing the stdio buffers
        // copied from the parent, and its code tells whether the load returned LoadFailed.
        _exit(result == LoadFailed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    // Being killed by a signal means memory running out ended the program instead of failing the
    // load.
    ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the load did not fail";
    // The child wrote its error text to a file, since the parent cannot see the child's memory.
    EXPECT_EQ(NotEnoughMemoryText(path), CTempDir::ReadFile(messageFile));
}

} // namespace
