// Generated command lines, split by a real POSIX shell, parse back into the session they
// were made from, in both spellings; hostile paths cannot make the shell run anything.
#include "app/CommandLine.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "platform/LocalTime.h"
#include "TempDir.h"
#include "store/session/TextCompareSession.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

// The arguments a POSIX shell passes to the program for `line`: the script defines the
// program as a function that prints its arguments NUL-separated.
std::vector<std::string> ShellArguments(const CTempDir& dir, const std::string& line)
{
    // The script defines a shell function with the program's name that prints each argument
    // followed by a NUL byte, then runs the command line as it stands. The shell therefore does
    // all the quoting, expansion and splitting.
    std::string script =
        dir.WriteFile("run.sh", "quorvane() { printf '%s\\0' \"$@\"; }\n" + line + "\n");
    // pclose as the deleter closes the pipe and waits for the shell when the function returns.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("/bin/sh " + script).c_str(), "r"), pclose);
    std::string output;
    std::array<char, 4096> buffer;
    while (size_t count = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        output.append(buffer.data(), count);
    std::vector<std::string> arguments;
    // Splits on NUL, which no argument can contain. Every argument ends with one, so the last
    // piece is kept and nothing trails after it.
    for (size_t start = 0, end; (end = output.find('\0', start)) != std::string::npos;
         start = end + 1)
        arguments.push_back(output.substr(start, end - start));
    return arguments;
}

// Files and folders whose names hold blanks, quotes, '$', a backquote and non-ASCII letters.
class CommandLineRoundTrip : public testing::Test {
protected:
    void SetUp() override
    {
        // The right side's name would expand $HOME and run `x` if it reached the shell unquoted.
        for (const char* name : {"left side", "right \"quoted\" $HOME `x` 'q' ü"}) {
            std::filesystem::create_directories(m_dir / name);
            m_dir.WriteFile(std::string(name) + "/a.txt", "text\n");
        }
        m_left = m_dir / "left side";
        m_right = m_dir / "right \"quoted\" $HOME `x` 'q' ü";
    }

    // The session that the session's command line, run through the shell, opens.
    std::unique_ptr<CCompareSession> Reparse(const CCompareSession& session, bool abbreviated)
    {
        CCommandLine commandLine;
        // The line goes through a real shell, so any quoting mistake shows up as a difference in
        // the parsed session.
        commandLine.ParseCommandLine(
            ShellArguments(m_dir, session.GetCommandLine(false, abbreviated)));
        return commandLine.BuildSession();
    }

    void ExpectRoundTrip(const CCompareSession& session)
    {
        // Both spellings must parse back equal, and the command line is printed with any failure.
        for (bool abbreviated : {true, false}) {
            auto parsed = Reparse(session, abbreviated);
            ASSERT_NE(parsed, nullptr) << session.GetCommandLine(false, abbreviated);
            EXPECT_EQ(parsed->Compare(session), 0) << session.GetCommandLine(false, abbreviated);
        }
    }

    CTempDir m_dir;
    std::string m_left;
    std::string m_right;
};

using FolderChange = std::function<void(CFolderCompareSession&)>;

TEST_F(CommandLineRoundTrip, FolderSessions)
{
    // Each change is applied to a fresh two-folder session: the defaults, every method at once,
    // CRC with sub-folders scanned, read-only on one or both sides, file filters with every kind
    // set, folder filters, and a single excluded type.
    const std::vector<FolderChange> changes = {
        [](CFolderCompareSession&) {},
        [](CFolderCompareSession& s) {
            s.methods = FCM_TYPE | FCM_ATTRIBUTES | FCM_TIME | FCM_SIZE | FCM_VERSION | FCM_BINARY |
                        FCM_TEXT | FCM_CRC32;
        },
        [](CFolderCompareSession& s) {
            s.methods = FCM_CRC32;
            s.options = FCO_AUTO_SCAN_SUBFOLDERS;
        },
        [](CFolderCompareSession& s) { s.objects[0].flags = OBJ_READ_ONLY; },
        [](CFolderCompareSession& s) { s.objects[0].flags = s.objects[1].flags = OBJ_READ_ONLY; },
        [](CFolderCompareSession& s) {
            CFileFilters& files = s.filters.files;
            files.name = {"*.cpp;*.h", "moc_* ; $x `y`", 0};
            files.time = {LocalMidnight(2010, 2, 3), LocalMidnight(2024, 12, 31)};
            // 5000000000 needs more than 32 bits, so the size must travel unclipped.
            files.size = {1, 5000000000ull};
            files.attributes.excludedAttributes = 0x1 | 0x2 | 0x4 | 0x20;
            files.types.excludedTypes = CTypeFilter::FTF_TEXT | CTypeFilter::FTF_BINARY;
        },
        [](CFolderCompareSession& s) {
            s.filters.folders.name = {"src;lib", ".git;'build'", 0};
            s.filters.folders.attributes.excludedAttributes = 0x2;
        },
        [](CFolderCompareSession& s) {
            s.filters.files.types.excludedTypes = CTypeFilter::FTF_BINARY;
        },
    };
    for (const FolderChange& change : changes) {
        CFolderCompareSession session;
        session.objects[0].path = m_left;
        session.objects[1].path = m_right;
        change(session);
        ExpectRoundTrip(session);
    }
}

TEST_F(CommandLineRoundTrip, TextAndHexSessions)
{
    // Rule and line-filter pairs: only line endings ignored; every rule with a filter holding
    // quotes and a $; and case ignored with a filter holding a bar.
    const std::vector<std::pair<uint32_t, std::string>> rows = {
        {TCR_IGNORE_EOLS, ""},
        {TCR_IGNORE_ALL_SPACE | TCR_IGNORE_SPACE_DIFFERENCES | TCR_IGNORE_TAB_EXPANSION |
             TCR_IGNORE_LEADING_SPACE | TCR_IGNORE_TRAILING_SPACE | TCR_IGNORE_CASE |
             TCR_IGNORE_EOLS | TCR_IGNORE_BLANK_LINES | TCR_IGNORE_COMMENTS |
             TCR_IGNORE_LINES_MATCHING_FILTER,
         "^\\s*(#|//) \"$x\" 'q'"},
        {TCR_IGNORE_CASE, "a|b"},
    };
    for (const auto& [rules, lineFilter] : rows) {
        CTextCompareSession text;
        text.objects[0].path = m_left + "/a.txt";
        text.objects[1].path = m_right + "/a.txt";
        // The text session is read-only on the right and the hex one on the left, so each side's
        // flag makes the round trip.
        text.objects[1].flags = OBJ_READ_ONLY;
        text.rules = rules;
        text.lineFilter = lineFilter;
        ExpectRoundTrip(text);
    }
    CHexCompareSession hex;
    hex.objects[0].path = m_left + "/a.txt";
    hex.objects[1].path = m_right + "/a.txt";
    hex.objects[0].flags = OBJ_READ_ONLY;
    ExpectRoundTrip(hex);
}

// What the grammar cannot carry, as listed where the command lines are made: each row
// changes one such field and says what the parsed session holds instead. Nothing else may
// differ, and the row's field must really be lost.
struct LossyField {
    const char* name;
    std::function<void(CFolderCompareSession&)> change;
    std::function<void(CFolderCompareSession&)> expectedAfterParsing;
};

TEST_F(CommandLineRoundTrip, OnlyTheListedFieldsAreLost)
{
    const CComboFilters defaults;
    // Each row names a field, changes it on the original, and says what parsing makes of it.
    // Folder methods 0 come back as time and size, and an empty include comes back as *. The
    // directory type bit and match-case are dropped, and side flags other than read-only vanish. A
    // time bound is cut to local midnight, a bar ends a pattern, quotes around a pattern are lost,
    // and a lone right path becomes the left one.
    const std::vector<LossyField> rows = {
        {"methods word 0", [](auto& s) { s.methods = 0; },
         [](auto& s) { s.methods = FCM_TIME | FCM_SIZE; }},
        {"empty include pattern", [](auto& s) { s.filters.files.name.include = ""; },
         [](auto& s) { s.filters.files.name.include = "*"; }},
        {"directory type bit",
         [](auto& s) {
             s.filters.files.types.excludedTypes =
                 CTypeFilter::FTF_TEXT | CTypeFilter::FTF_DIRECTORY;
         },
         [](auto& s) { s.filters.files.types.excludedTypes = CTypeFilter::FTF_TEXT; }},
        {"match-case flag",
         [](auto& s) {
             s.filters.files.name = {"*.c", "", 1};
         },
         [](auto& s) { s.filters.files.name.matchCase = 0; }},
        {"side flags besides read-only", [](auto& s) { s.objects[0].flags = OBJ_READ_ONLY | 0x40; },
         [](auto& s) { s.objects[0].flags = OBJ_READ_ONLY; }},
        {"time bound within a day",
         [](auto& s) { s.filters.files.time.earliest = LocalMidnight(2020, 5, 6) + 3600; },
         [](auto& s) { s.filters.files.time.earliest = LocalMidnight(2020, 5, 6); }},
        {"pattern holding a bar", [](auto& s) { s.filters.files.name.include = "a|b"; },
         [](auto& s) { s.filters.files.name.include = "a"; }},
        {"pattern in quotes", [](auto& s) { s.filters.folders.name.exclude = "\"x\""; },
         [](auto& s) { s.filters.folders.name.exclude = "x"; }},
        {"right path without a left one", [](auto& s) { s.objects[0].path.clear(); },
         [](auto& s) { s.SwapSides(); }},
    };
    for (const LossyField& row : rows) {
        CFolderCompareSession original;
        original.objects[0].path = m_left;
        original.objects[1].path = m_right;
        row.change(original);
        CFolderCompareSession expected;
        // The expected session is the original copied and then given the parsed-back value, so
        // only the row's field may differ.
        expected.CopyFrom(original);
        row.expectedAfterParsing(expected);
        for (bool abbreviated : {true, false}) {
            auto parsed = Reparse(original, abbreviated);
            ASSERT_NE(parsed, nullptr) << row.name;
            // The first check proves the field really is lost; the second proves nothing else is.
            EXPECT_NE(parsed->Compare(original), 0) << row.name;
            EXPECT_EQ(parsed->Compare(expected), 0) << row.name;
        }
    }
}

TEST_F(CommandLineRoundTrip, SpellingsFollowTheGrammar)
{
    CFolderCompareSession folder;
    folder.objects[0].path = "/a";
    folder.objects[1].path = "/b b";
    folder.methods = FCM_TIME | FCM_SIZE;
    // Abbreviated spelling: -c, -t:f, each path quoted, and the methods joined by a bar.
    EXPECT_EQ(folder.GetCommandLine(false, true),
              "quorvane -c -t:f \"/a\" \"/b b\" -m:\"time|size\"");
    folder.objects[1].flags = OBJ_READ_ONLY;
    folder.methods = 0;
    folder.filters.files.name.exclude = "*.o";
    // Long spelling: read-only on the second side only is written as "2". Methods 0 leave no
    // method switch at all, while the exclude pattern gives -filefilter.
    EXPECT_EQ(folder.GetCommandLine(false, false),
              "quorvane -compare -type:folder \"/a\" \"/b b\" -readonly:\"2\" "
              "-filefilter:\"nameexclude=*.o\"");

    CTextCompareSession text;
    text.objects[0].path = "-x";
    text.rules = TCR_IGNORE_CASE | TCR_IGNORE_EOLS;
    // A path that starts with a dash is written with ./ in front, so it is not read as a switch.
    EXPECT_EQ(text.GetCommandLine(false, true), "quorvane -c -t:t \"./-x\" -r:\"icc|ieol\"");
    EXPECT_EQ(text.GetCommandLine(false, false),
              "quorvane -compare -type:text \"./-x\" -rule:\"ignorecase|ignorelineendings\"");
}

TEST_F(CommandLineRoundTrip, HostilePathsRunNothing)
{
    std::string marker = m_dir / "pwned";
    CHexCompareSession session;
    // Each path holds command substitution, or a closing quote followed by a command. If any of
    // them ran, the marker file would exist.
    session.objects[0].path = "/tmp/$(touch " + marker + ")";
    session.objects[1].path = "/tmp/`touch " + marker + "`\"; touch " + marker + "; '\n";
    std::vector<std::string> arguments = ShellArguments(m_dir, session.GetCommandLine(false, true));
    EXPECT_FALSE(std::filesystem::exists(marker));
    // Four arguments come back: the two leading ones, then the two paths byte for byte, newline
    // included.
    ASSERT_EQ(arguments.size(), 4u);
    EXPECT_EQ(arguments[2], session.objects[0].path);
    EXPECT_EQ(arguments[3], session.objects[1].path);
}

} // namespace
