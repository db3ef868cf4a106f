// The emulated registry: values of every type surviving the file, name matching, keys and
// enumerations, files that do not parse, batching, and several writers at once.
#include "platform/Registry.h"
#include "TempDir.h"
#include "platform/RegistryTree.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Most tests use the current-user hive; ClassesRoot appears only where hives must be kept apart.
constexpr RegistryHive kUser = RegistryHive::CurrentUser;
const std::string kKey = "Software\\Ostrinel\\Quorvane\\Test";

// lstat does not follow links, so a dangling link or a folder also counts as existing.
bool FileExists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Each test gets its own CTempDir, so the registry file starts absent and nothing carries over
// between tests.
class RegistryTest : public testing::Test {
protected:
    std::string RegistryPath() const { return m_dir / "config/registry.reg"; }

    // Writes raw text as the registry file without going through CRegistry, so tests can plant
    // files the writer never produces; create_directories does nothing when the folder already
    // exists.
    void WriteRegistryFile(const std::string& text) const
    {
        std::filesystem::create_directories(m_dir / "config");
        m_dir.WriteFile("config/registry.reg", text);
    }

    CTempDir m_dir;
};

struct ValueRow {
    const char* label;
    std::string name;
    RegistryValue value;
};

// Strings the quoted form cannot carry must come back byte for byte all the same.
TEST_F(RegistryTest, EveryTypeSurvivesTheFile)
{
    // Casting 0..299 to char wraps at 256, so every byte value 0..255 appears, followed by 0..43
    // again.
    std::string allBytes;
    for (int i = 0; i < 300; ++i)
        allBytes.push_back(static_cast<char>(i));
    // The rows mix strings that fit the quoted form with strings holding line breaks, NUL, DEL or
    // invalid UTF-8, which must be stored another way; the empty name "" is the key's default
    // value.
    const ValueRow rows[] = {
        {"plain string", "Plain", {REG_SZ, "hello w\xc3\xb6rld"}},
        {"quotes and backslashes", "Quoted \"name\" \\ here", {REG_SZ, "C:\\dir\\ \"x\""}},
        {"trailing backslash", "Folder", {REG_SZ, "C:\\"}},
        {"empty string", "Empty", {REG_SZ, ""}},
        {"default value", "", {REG_SZ, "the default"}},
        {"line breaks and invalid UTF-8", "Path", {REG_SZ, "/tmp/a\nb\rc\xff\xfe.txt"}},
        {"tab and NUL", "Tab", {REG_SZ, std::string("a\tb\0c", 5)}},
        {"DEL byte", "Del", {REG_SZ, "\x7f"}},
        {"overlong UTF-8", "Overlong", {REG_SZ, "\xc0\xaf"}},
        {"UTF-16 surrogate in UTF-8", "Surrogate", {REG_SZ, "\xed\xa0\x80"}},
        {"truncated UTF-8", "Truncated", {REG_SZ, "ab\xe2\x82"}},
        {"four-byte UTF-8", "Emoji", {REG_SZ, "\xf0\x9f\x98\x80"}},
        {"dword zero", "Zero", {REG_DWORD, std::string(4, '\0')}},
        {"dword all ones", "Ones", {REG_DWORD, std::string(4, '\xff')}},
        {"dword", "Dword", {REG_DWORD, std::string("\x2a\x01\x00\x80", 4)}},
        {"qword", "Qword", {REG_QWORD, "\xef\xcd\xab\x89\x67\x45\x23\x01"}},
        {"empty binary", "NoBytes", {REG_BINARY, ""}},
        {"long binary", "Bytes", {REG_BINARY, allBytes}},
        {"non-ASCII name",
         "Gr\xc3\xb6\xc3\x9f"
         "e",
         {REG_SZ, "x"}},
    };
    // Modify hands the in-memory tree to the lambda; returning true asks for the tree to be saved,
    // and each WriteValue returns 0 on success.
    CRegistry writer(RegistryPath());
    ASSERT_EQ(writer.Modify([&](CRegistryTree& tree) {
        for (const ValueRow& row : rows)
            EXPECT_EQ(tree.WriteValue(kUser, kKey, row.name, row.value), 0) << row.label;
        return true;
    }),
              0);

    // A second object, made after the write, so the values must come back from the file.
    CRegistry reader(RegistryPath());
    for (const ValueRow& row : rows) {
        SCOPED_TRACE(row.label);
        auto value = reader.ReadValue(kUser, kKey, row.name);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, row.value.type);
        EXPECT_EQ(value->data, row.value.data);
    }
    std::string text = CTempDir::ReadFile(RegistryPath());
    // rfind starting at position 0 can match only at the start, so this checks the file begins
    // with the header line.
    EXPECT_EQ(text.rfind("REGEDIT4\n", 0), 0u);
    EXPECT_NE(text.find("\"Plain\"=\"hello w\xc3\xb6rld\"\n"), std::string::npos);
    // The default value is written with @ in place of a quoted name.
    EXPECT_NE(text.find("@=\"the default\"\n"), std::string::npos);
    // The bytes 2a 01 00 80 are read as a little-endian number, 0x8000012a, and written as eight
    // hex digits.
    EXPECT_NE(text.find("\"Dword\"=dword:8000012a\n"), std::string::npos);
    // A qword is written as its bytes in stored order under hex(b), not as a number.
    EXPECT_NE(text.find("\"Qword\"=hex(b):ef,cd,ab,89,67,45,23,01\n"), std::string::npos);
    // "Path" holds a line break and bytes that are not UTF-8, so it is written as hex(1);
    // 2f,74,6d,70 are the bytes of "/tmp".
    EXPECT_NE(text.find("\"Path\"=hex(1):2f,74,6d,70"), std::string::npos);
    // Line ends are LF only, with no CR anywhere in the file.
    EXPECT_EQ(text.find("\r"), std::string::npos);
}

TEST_F(RegistryTest, TypedCallsReadOnlyTheirOwnType)
{
    CRegistry registry(RegistryPath());
    ASSERT_EQ(registry.WriteString(kUser, kKey, "S", "text"), 0);
    ASSERT_EQ(registry.WriteDword(kUser, kKey, "D", 0xdeadbeef), 0);
    ASSERT_EQ(registry.WriteQword(kUser, kKey, "Q", 0x1122334455667788ull), 0);
    ASSERT_EQ(registry.WriteBinary(kUser, kKey, "B", std::string("\0\1", 2)), 0);

    CRegistry reader(RegistryPath());
    EXPECT_EQ(reader.ReadString(kUser, kKey, "S"), "text");
    EXPECT_EQ(reader.ReadDword(kUser, kKey, "D"), 0xdeadbeefu);
    EXPECT_EQ(reader.ReadQword(kUser, kKey, "Q"), 0x1122334455667788ull);
    EXPECT_EQ(reader.ReadBinary(kUser, kKey, "B"), std::string("\0\1", 2));
    // A typed read gives an empty result when the stored type differs; the four lines pair each
    // stored type with another read type.
    EXPECT_FALSE(reader.ReadDword(kUser, kKey, "S"));
    EXPECT_FALSE(reader.ReadString(kUser, kKey, "D"));
    EXPECT_FALSE(reader.ReadBinary(kUser, kKey, "Q"));
    EXPECT_FALSE(reader.ReadQword(kUser, kKey, "B"));
    EXPECT_FALSE(reader.ReadString(kUser, kKey, "Missing"));
    // A missing key gives an empty result just like a missing value.
    EXPECT_FALSE(reader.ReadString(kUser, kKey + "\\Missing", "S"));
    // A number value of the wrong width is refused rather than stored half-formed.
    EXPECT_EQ(registry.WriteValue(kUser, kKey, "Short", {REG_DWORD, "\1\2"}), -1);
    // An unknown type code is refused, as the parser also refuses it.
    EXPECT_EQ(registry.WriteValue(kUser, kKey, "Odd", {static_cast<RegistryValueType>(7), ""}), -1);
}

TEST_F(RegistryTest, NamesMatchIgnoringCaseAndKeepTheirFirstSpelling)
{
    CRegistry registry(RegistryPath());
    ASSERT_EQ(registry.WriteString(kUser, "Software\\MixedCase", "ValueName", "1"), 0);
    // Matches the key and value from the line above despite the different case, so it replaces "1"
    // with "2" instead of adding an entry.
    ASSERT_EQ(registry.WriteString(kUser, "SOFTWARE\\mixedcase", "VALUENAME", "2"), 0);
    ASSERT_EQ(registry.WriteString(kUser, "software\\MIXEDCASE", "\xc3\x84", "upper"), 0);
    ASSERT_EQ(registry.WriteString(kUser, "software\\MIXEDCASE", "\xc3\xa4", "lower"), 0);

    CRegistry reader(RegistryPath());
    // Listed with the spelling from the first write, though later writes spelled it differently.
    EXPECT_EQ(reader.EnumKeys(kUser, ""), std::vector<std::string>{"Software"});
    EXPECT_EQ(reader.EnumKeys(kUser, "software"), std::vector<std::string>{"MixedCase"});
    // Only two names: the write of "lower" reused the entry made just before and kept that entry's
    // first spelling.
    EXPECT_EQ(reader.EnumValues(kUser, "Software\\MixedCase"),
              (std::vector<std::string>{"ValueName", "\xc3\x84"}));
    EXPECT_EQ(reader.ReadString(kUser, "sOfTwArE\\MiXeDcAsE", "valuename"), "2");
    EXPECT_TRUE(reader.KeyExists(kUser, "SOFTWARE\\MIXEDCASE"));
    // Case folds beyond ASCII too: Ä and ä are one name, spelled as first written.
    EXPECT_EQ(reader.ReadString(kUser, "Software\\MixedCase", "\xc3\xa4"), "lower");
}

TEST_F(RegistryTest, KeysAndValuesEnumerateInTheOrderTheyWereMade)
{
    CRegistry registry(RegistryPath());
    // Created out of alphabetical order, so a sorted enumeration would fail the check below.
    for (const char* key : {"Zeta", "Alpha", "Mid"})
        ASSERT_EQ(registry.CreateKey(kUser, kKey + "\\" + key), 0);
    for (const char* name : {"z", "a", "m"})
        ASSERT_EQ(registry.WriteDword(kUser, kKey, name, 1), 0);
    // "A" matches "a", so the value keeps its second place and its lower-case spelling.
    ASSERT_EQ(registry.WriteDword(kUser, kKey, "A", 2), 0); // rewrite keeps the place

    CRegistry reader(RegistryPath());
    EXPECT_EQ(reader.EnumKeys(kUser, kKey), (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
    EXPECT_EQ(reader.EnumValues(kUser, kKey), (std::vector<std::string>{"z", "a", "m"}));
    // Enumerating a missing key gives an empty list rather than an error.
    EXPECT_TRUE(reader.EnumKeys(kUser, kKey + "\\Missing").empty());
    EXPECT_TRUE(reader.EnumValues(kUser, kKey + "\\Zeta").empty());
    // Zeta has no values but is still found after the reload.
    EXPECT_TRUE(reader.KeyExists(kUser, kKey + "\\Zeta")); // an empty key survives the file
}

TEST_F(RegistryTest, DeletingAKeyTakesItsSubkeysAndNothingElse)
{
    CRegistry registry(RegistryPath());
    ASSERT_EQ(registry.Modify([](CRegistryTree& tree) {
        // Writing under a deep path makes every missing key along it, so A, A\B and A\B\C exist
        // too; "AB" shares the string prefix of "A\B" but is a separate top-level key.
        for (const char* key : {"A\\B\\C\\D", "A\\B2", "AB", "A\\B\\C2"})
            tree.WriteValue(kUser, key, "V", {REG_SZ, key});
        // The same path in another hive, which must survive the deletion.
        tree.WriteValue(RegistryHive::ClassesRoot, "A\\B", "V", {REG_SZ, "other hive"});
        return true;
    }),
              0);
    // A lower-case path still finds A\B, since key names match ignoring case.
    EXPECT_EQ(registry.DeleteKey(kUser, "a\\b"), 0);

    CRegistry reader(RegistryPath());
    EXPECT_FALSE(reader.KeyExists(kUser, "A\\B"));
    EXPECT_FALSE(reader.KeyExists(kUser, "A\\B\\C\\D"));
    // B and everything under it (C, C2 and D) are gone; the sibling B2 stays.
    EXPECT_EQ(reader.EnumKeys(kUser, "A"), std::vector<std::string>{"B2"});
    // Deletion goes by whole path components, so AB is untouched.
    EXPECT_EQ(reader.ReadString(kUser, "AB", "V"), "AB");
    EXPECT_EQ(reader.ReadString(RegistryHive::ClassesRoot, "A\\B", "V"), "other hive");

    EXPECT_EQ(registry.DeleteKey(kUser, "A\\B"), -1);
    // An empty path names the hive itself, which cannot be deleted.
    EXPECT_EQ(registry.DeleteKey(kUser, ""), -1);
    EXPECT_EQ(registry.DeleteValue(kUser, "AB", "Missing"), -1);
    // Value names match ignoring case as well.
    EXPECT_EQ(registry.DeleteValue(kUser, "AB", "v"), 0);
    // The reader made before the deletion sees it.
    EXPECT_FALSE(reader.ReadString(kUser, "AB", "V"));
    // A key whose last value is deleted remains as an empty key.
    EXPECT_TRUE(reader.KeyExists(kUser, "AB"));
}

// A name with a line break could not be written on one line, and the file would not parse.
TEST_F(RegistryTest, NamesWithControlBytesAreRefused)
{
    CRegistry registry(RegistryPath());
    EXPECT_EQ(registry.WriteString(kUser, "Key\nWith break", "V", "x"), -1);
    EXPECT_EQ(registry.CreateKey(kUser, "Key\x7f"), -1);
    EXPECT_EQ(registry.WriteString(kUser, kKey, "Tab\tName", "x"), -1);
    EXPECT_EQ(registry.WriteString(kUser, kKey, std::string("Nul\0", 4), "x"), -1);
    EXPECT_FALSE(registry.KeyExists(kUser, "Key\nWith break"));
    // Every call failed, so no file was ever written.
    EXPECT_FALSE(FileExists(RegistryPath()));
}

struct TextRow {
    const char* label;
    std::string text;
};

// A valid start holding "Keep", so each tail appended below is the only fault; the check later
// shows that the whole file is rejected, not just the lines after the fault.
const std::string kGoodStart = "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"Keep\"=\"1\"\n";

TEST_F(RegistryTest, AFileThatDoesNotParseIsSetAsideAndDefaultsApply)
{
    std::string garbage;
    // A fixed seed gives the same garbage on every run.
    std::mt19937 random(7);
    for (int i = 0; i < 4096; ++i)
        garbage.push_back(static_cast<char>(random()));
    // Only the two hives the tests write are accepted, and the "[-...]" deletion form, the \n
    // escape, a nine-digit dword and a qword short of eight bytes are all refused.
    const TextRow rows[] = {
        {"empty file", ""},
        {"no header line", "[HKEY_CURRENT_USER\\A]\n\"Keep\"=\"1\"\n"},
        {"another header", "REGEDIT5\n[HKEY_CURRENT_USER\\A]\n\"Keep\"=\"1\"\n"},
        {"binary garbage", garbage},
        {"header then binary garbage", kGoodStart + garbage},
        {"truncated inside a string", kGoodStart + "\"V\"=\"abc"},
        {"truncated inside a hex list", kGoodStart + "\"V\"=hex:01,02,\\\n"},
        {"truncated key header", kGoodStart + "[HKEY_CURRENT_USER\\B"},
        {"truncated after the name", kGoodStart + "\"V\""},
        {"value before any key", "REGEDIT4\n\"Keep\"=\"1\"\n"},
        {"unknown hive", kGoodStart + "[HKEY_LOCAL_MACHINE\\Software]\n"},
        {"key deletion line", kGoodStart + "[-HKEY_CURRENT_USER\\A]\n"},
        {"unknown escape", kGoodStart + "\"V\"=\"a\\nb\"\n"},
        {"text after the string", kGoodStart + "\"V\"=\"x\" y\n"},
        {"dword too long", kGoodStart + "\"V\"=dword:123456789\n"},
        {"dword not hex", kGoodStart + "\"V\"=dword:12g4\n"},
        {"qword of four bytes", kGoodStart + "\"V\"=hex(b):01,02,03,04\n"},
        {"bad hex byte", kGoodStart + "\"V\"=hex:01,zz\n"},
        {"hex byte too wide", kGoodStart + "\"V\"=hex:123\n"},
        {"unknown value type", kGoodStart + "\"V\"=hex(7):00\n"},
        {"stray line", kGoodStart + "hello\n"},
        {"raw control byte in a string", kGoodStart + "\"V\"=\"a\x01z\"\n"},
        {"tab in a value name", kGoodStart + "\"V\tW\"=\"x\"\n"},
    };
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.label);
        // Removing the config folder drops the .bad file of the previous row, so every row expects
        // the plain ".bad" name.
        std::filesystem::remove_all(m_dir / "config");
        WriteRegistryFile(row.text);

        CRegistry registry(RegistryPath());
        // Even "Keep", which comes before the fault, is not visible.
        EXPECT_FALSE(registry.ReadString(kUser, "A", "Keep"));
        // The file is set aside by moving it: the original name is gone and the .bad file holds
        // the exact bytes.
        EXPECT_EQ(registry.LastBadFilePath(), RegistryPath() + ".bad");
        EXPECT_EQ(CTempDir::ReadFile(RegistryPath() + ".bad"), row.text);
        EXPECT_FALSE(FileExists(RegistryPath()));
        // A write after that starts a new, valid file.
        EXPECT_EQ(registry.WriteString(kUser, "A", "New", "2"), 0);
        EXPECT_EQ(CRegistry(RegistryPath()).ReadString(kUser, "A", "New"), "2");
    }
}

TEST_F(RegistryTest, AnEarlierBadFileIsNeverOverwritten)
{
    // The config folder is not cleared between rounds, so each round finds the .bad files of the
    // rounds before it.
    for (int round = 0; round < 3; ++round) {
        std::string text = "not a registry file, round " + std::to_string(round);
        WriteRegistryFile(text);
        CRegistry registry(RegistryPath());
        EXPECT_EQ(registry.EnumKeys(kUser, ""), std::vector<std::string>());
        // Round 0 gets .bad, and rounds 1 and 2 get .bad.1 and .bad.2.
        EXPECT_EQ(registry.LastBadFilePath(),
                  RegistryPath() + (round ? ".bad." + std::to_string(round) : ".bad"));
        EXPECT_EQ(CTempDir::ReadFile(registry.LastBadFilePath()), text);
    }
    EXPECT_EQ(CTempDir::ReadFile(RegistryPath() + ".bad"), "not a registry file, round 0");
}

// Files edited by hand or by another tool: what the writer never produces but reads fine.
TEST_F(RegistryTest, HandWrittenFilesParse)
{
    const std::string header = "[HKEY_CURRENT_USER\\A]";
    // DWORD:2A is zero-extended to the bytes 2a 00 00 00, and a trailing backslash continues a hex
    // list onto the next line. Doubled and trailing backslashes in a key path collapse, and a
    // repeated key header adds to the same key. Of two lines naming V and v the last wins, and a
    // raw tab is accepted in string data though refused in names.
    const struct {
        const char* label;
        std::string text;
        RegistryValue expected;
    } rows[] = {
        {"CRLF line ends", "REGEDIT4\r\n\r\n" + header + "\r\n\"V\"=\"x\"\r\n", {REG_SZ, "x"}},
        {"comments, blank lines, indentation",
         "REGEDIT4\n; settings\n\n  " + header + "  \n\t; note\n  \"V\" = \"x\"  \n\n",
         {REG_SZ, "x"}},
        {"byte-order mark", "\xEF\xBB\xBFREGEDIT4\n" + header + "\n\"V\"=\"x\"\n", {REG_SZ, "x"}},
        {"no final line break", "REGEDIT4\n" + header + "\n\"V\"=\"x\"", {REG_SZ, "x"}},
        {"short upper-case dword",
         "REGEDIT4\n" + header + "\n\"V\"=DWORD:2A\n",
         {REG_DWORD, std::string("\x2a\0\0\0", 4)}},
        {"hex wrapped by hand",
         "REGEDIT4\n" + header + "\n\"V\"=hex:01, 02,\\\n    03,\\\n 0A\n",
         {REG_BINARY, "\x01\x02\x03\x0a"}},
        {"lower-case hive, doubled separators",
         "REGEDIT4\n[hkey_current_user\\\\A\\]\n\"V\"=\"x\"\n",
         {REG_SZ, "x"}},
        {"key header repeated",
         "REGEDIT4\n" + header + "\n\"V\"=\"x\"\n[HKEY_CLASSES_ROOT\\B]\n" + header +
             "\n\"W\"=\"y\"\n",
         {REG_SZ, "x"}},
        {"value given twice",
         "REGEDIT4\n" + header + "\n\"V\"=\"old\"\n\"v\"=\"x\"\n",
         {REG_SZ, "x"}},
        {"empty name is the default",
         "REGEDIT4\n" + header + "\n\"\"=\"d\"\n\"V\"=\"x\"\n",
         {REG_SZ, "x"}},
        {"raw tab in a string", "REGEDIT4\n" + header + "\n\"V\"=\"a\tb\"\n", {REG_SZ, "a\tb"}},
        {"string in hex(1)", "REGEDIT4\n" + header + "\n\"V\"=hex(1):61,0a\n", {REG_SZ, "a\n"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        CRegistryTree tree;
        // Parse returns false on any fault, and FindValue returns null when the value is absent.
        ASSERT_TRUE(tree.Parse(row.text));
        const RegistryValue* value = tree.FindValue(kUser, "A", "V");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, row.expected.type);
        EXPECT_EQ(value->data, row.expected.data);
    }
}

// The cache must not hide a change, even one of the same size made in place.
TEST_F(RegistryTest, ReadsSeeChangesMadeByOthers)
{
    // Two objects on one path, so the reader learns of the writer's changes only through the file.
    CRegistry reader(RegistryPath());
    CRegistry writer(RegistryPath());
    ASSERT_EQ(writer.WriteString(kUser, kKey, "V", "one"), 0);
    EXPECT_EQ(reader.ReadString(kUser, kKey, "V"), "one");
    ASSERT_EQ(writer.WriteString(kUser, kKey, "V", "two"), 0);
    EXPECT_EQ(reader.ReadString(kUser, kKey, "V"), "two");

    // Pins the modification time to exactly 1000 s while the content stays "two", so the in-place
    // rewrite below differs from it only by a nanosecond.
    const timespec times[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, RegistryPath().c_str(), times, 0), 0);
    EXPECT_EQ(reader.ReadString(kUser, kKey, "V"), "two");
    std::string text = CTempDir::ReadFile(RegistryPath());
    // "two" and "six" have equal length, so the file size does not change.
    text.replace(text.find("\"two\""), 5, "\"six\"");
    WriteRegistryFile(text); // same inode, same size
    const timespec later[2] = {{1000, 1}, {1000, 1}};
    // The new stamp differs from the cached 1000.000000000 s by 1 ns, the only change besides the
    // content, and the reader must still notice it.
    ASSERT_EQ(utimensat(AT_FDCWD, RegistryPath().c_str(), later, 0), 0);
    EXPECT_EQ(reader.ReadString(kUser, kKey, "V"), "six");
}

// Counts the files renamed into place as the registry file while `action` runs.
int CountReplacements(const std::string& folder, const std::function<void()>& action)
{
    // Non-blocking, so read returns -1 with EAGAIN once the queued events are drained, which ends
    // the loop below.
    int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(fd, 0);
    // IN_MOVED_TO catches a rename into place, and IN_CREATE catches the name being made directly.
    EXPECT_GE(inotify_add_watch(fd, folder.c_str(), IN_MOVED_TO | IN_CREATE), 0);
    action();
    int count = 0;
    alignas(inotify_event) char buffer[65536];
    ssize_t length;
    // Events vary in length: a fixed header followed by len bytes of padded name, so the cursor
    // advances by both.
    while ((length = read(fd, buffer, sizeof buffer)) > 0)
        for (char* at = buffer; at < buffer + length;) {
            auto* event = reinterpret_cast<inotify_event*>(at);
            // Events for a temporary file carry another name and are not counted.
            if (event->len && std::string(event->name) == "registry.reg")
                ++count;
            at += sizeof(inotify_event) + event->len;
        }
    close(fd);
    return count;
}

TEST_F(RegistryTest, ModifyWritesABatchOnceAndAnUnchangedTreeNever)
{
    CRegistry registry(RegistryPath());
    // Returning false reports no change, so no file is created.
    ASSERT_EQ(registry.Modify([](CRegistryTree&) { return false; }), 0);
    EXPECT_FALSE(FileExists(RegistryPath()));
    // Makes the file exist before anything is counted.
    ASSERT_EQ(registry.CreateKey(kUser, kKey), 0);

    auto batch = [&] {
        EXPECT_EQ(registry.Modify([](CRegistryTree& tree) {
            for (uint32_t i = 0; i < 100; ++i)
                tree.WriteValue(kUser, kKey, "Value" + std::to_string(i),
                                {REG_DWORD, std::string(4, static_cast<char>(i))});
            return true;
        }),
                  0);
    };
    // A hundred writes in one batch cause a single rename.
    EXPECT_EQ(CountReplacements(m_dir / "config", batch), 1);
    EXPECT_EQ(CRegistry(RegistryPath()).EnumValues(kUser, kKey).size(), 100u);
    // The same batch leaves the tree as it was, and although the lambda returns true, no file is
    // written.
    EXPECT_EQ(CountReplacements(m_dir / "config", batch), 0);
    // 0x05050505 is exactly what Value5 already holds, so this write changes nothing and writes
    // nothing.
    EXPECT_EQ(CountReplacements(m_dir / "config",
                                [&] { registry.WriteDword(kUser, kKey, "Value5", 0x05050505); }),
              0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir / "config"), {}), 2)
        << "only the file and its lock file are left";
}

// Each child process writes its own values with its own registry object.
// It starts when the parent closes the write end of `barrier`.
pid_t StartWriter(const std::string& path, const int barrier[2], const std::string& prefix,
                  int count)
{
    // The parent gets the child's pid at once; only the child runs the rest.
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    // Closes the child's copy of the write end: a read returns 0 only after every copy is closed,
    // including the parent's and the other child's.
    close(barrier[1]);
    char go;
    // A byte or an error instead of end of file makes the child exit with 3, which the parent
    // counts as a failure.
    if (read(barrier[0], &go, 1) != 0)
        _exit(3);
    CRegistry registry(path);
    int failures = 0;
    for (int i = 0; i < count; ++i)
        failures += registry.WriteDword(kUser, kKey, prefix + std::to_string(i), i) != 0;
    // _exit skips gtest's atexit and static cleanup; the status is 1 if any write failed.
    _exit(failures ? 1 : 0);
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing)
{
    int barrier[2];
    ASSERT_EQ(pipe(barrier), 0);
    pid_t first = StartWriter(RegistryPath(), barrier, "First", 200);
    pid_t second = StartWriter(RegistryPath(), barrier, "Second", 200);
    // Closing the last write end releases both children at the same moment.
    close(barrier[1]); // both start now
    close(barrier[0]);
    for (pid_t pid : {first, second}) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    CRegistry reader(RegistryPath());
    // 200 values from each process; a write that did not take in the other process's changes would
    // have lost some of them.
    EXPECT_EQ(reader.EnumValues(kUser, kKey).size(), 400u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(reader.ReadDword(kUser, kKey, "First" + std::to_string(i)), uint32_t(i));
        EXPECT_EQ(reader.ReadDword(kUser, kKey, "Second" + std::to_string(i)), uint32_t(i));
    }
}

TEST_F(RegistryTest, ThreadsSharingARegistryLoseNothing)
{
    // Two threads share one object and a third uses its own, so the test covers sharing one object
    // and two objects on one file.
    CRegistry shared(RegistryPath());
    CRegistry own(RegistryPath());
    auto writer = [](CRegistry& registry, std::string prefix) {
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(registry.WriteDword(kUser, kKey, prefix + std::to_string(i), i), 0);
    };
    std::thread threads[] = {std::thread(writer, std::ref(shared), "A"),
                             std::thread(writer, std::ref(shared), "B"),
                             std::thread(writer, std::ref(own), "C")};
    for (std::thread& thread : threads)
        thread.join();
    // 3 threads × 50 values = 150.
    EXPECT_EQ(CRegistry(RegistryPath()).EnumValues(kUser, kKey).size(), 150u);
}

TEST_F(RegistryTest, TheFolderIsMadeOnTheFirstWriteOnly)
{
    std::string path = m_dir / "deep/er/registry.reg";
    CRegistry registry(path);
    // Reading a missing file returns nothing and makes no folders.
    EXPECT_FALSE(registry.ReadString(kUser, kKey, "V"));
    EXPECT_FALSE(FileExists(m_dir / "deep"));
    // The first write makes both deep and deep/er.
    EXPECT_EQ(registry.WriteString(kUser, kKey, "V", "x"), 0);
    EXPECT_EQ(CRegistry(path).ReadString(kUser, kKey, "V"), "x");
}

TEST_F(RegistryTest, WritesThatCannotHappenFailAndChangeNothing)
{
    // A regular file stands where the folder should be.
    m_dir.WriteFile("blocker", "x");
    // The parent of this path runs through a regular file.
    CRegistry blocked(m_dir / "blocker/registry.reg");
    EXPECT_FALSE(blocked.ReadString(kUser, kKey, "V"));
    EXPECT_EQ(blocked.WriteString(kUser, kKey, "V", "x"), -1);
    EXPECT_EQ(CTempDir::ReadFile(m_dir / "blocker"), "x");

    // A folder stands where the file should be: never replaced, never taken for a bad file.
    std::filesystem::create_directories(m_dir / "folder.reg");
    CRegistry folder(m_dir / "folder.reg");
    // Reading a folder as the registry file gives empty results.
    EXPECT_TRUE(folder.EnumKeys(kUser, "").empty());
    EXPECT_EQ(folder.WriteString(kUser, kKey, "V", "x"), -1);
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "folder.reg"));
    // A folder is not moved aside as a bad file.
    EXPECT_FALSE(FileExists(m_dir / "folder.reg.bad"));
}

// A full disk, or a file-size limit, stops the write; the old file stays whole.
TEST_F(RegistryTest, AFailedWriteLeavesTheOldFileWhole)
{
    CRegistry registry(RegistryPath());
    ASSERT_EQ(registry.WriteString(kUser, kKey, "Old", "kept"), 0);
    std::string before = CTempDir::ReadFile(RegistryPath());

    pid_t pid = fork();
    if (pid == 0) {
        // Going past RLIMIT_FSIZE raises SIGXFSZ, which kills the process by default; ignoring it
        // makes the write fail with EFBIG instead.
        signal(SIGXFSZ, SIG_IGN);
        // The limit sits 10 bytes above the current file, so a file grown by a 10000-byte value
        // cannot be written; the limit binds only this child.
        rlimit limit{before.size() + 10, before.size() + 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        CRegistry child(RegistryPath());
        // Exit 0 means the write failed, as the test wants.
        _exit(child.WriteString(kUser, kKey, "Big", std::string(10000, 'x')) == -1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(CTempDir::ReadFile(RegistryPath()), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir / "config"), {}), 2)
        << "the temporary file is removed";
}

TEST_F(RegistryTest, ReplacingTheFileKeepsItsModeAndASymbolicLink)
{
    std::filesystem::create_directories(m_dir / "config");
    // real.reg lies outside config; the registry path becomes a link to it.
    m_dir.WriteFile("real.reg", "REGEDIT4\n");
    ASSERT_EQ(chmod((m_dir / "real.reg").c_str(), 0640), 0);
    ASSERT_EQ(symlink((m_dir / "real.reg").c_str(), RegistryPath().c_str()), 0);

    CRegistry registry(RegistryPath());
    ASSERT_EQ(registry.WriteString(kUser, kKey, "V", "x"), 0);
    struct stat info;
    ASSERT_EQ(lstat(RegistryPath().c_str(), &info), 0);
    // The link is still a link, not replaced by a regular file.
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat((m_dir / "real.reg").c_str(), &info), 0);
    // The 07777 mask takes in the setuid, setgid and sticky bits; the target keeps 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_NE(CTempDir::ReadFile(m_dir / "real.reg").find("\"V\"=\"x\""), std::string::npos);
}

TEST(RegistryPathTest, DefaultPathFollowsTheEnvironment)
{
    const char* names[] = {"QUORVANE_REGISTRY", "XDG_CONFIG_HOME", "HOME"};
    // Saved so the loop at the end can restore the environment for later tests.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* value = getenv(names[i]))
            saved[i] = value;
    // A non-empty value of the first variable is used as the file path. Otherwise an absolute
    // XDG_CONFIG_HOME is used, and in any other case HOME/.config.
    const struct {
        const char* label;
        const char* values[3];
        const char* expected;
    } rows[] = {
        {"explicit file", {"/x/my.reg", "/cfg", "/home/u"}, "/x/my.reg"},
        {"XDG folder", {nullptr, "/cfg", "/home/u"}, "/cfg/quorvane/registry.reg"},
        {"empty explicit file", {"", "/cfg", "/home/u"}, "/cfg/quorvane/registry.reg"},
        {"no XDG folder", {nullptr, nullptr, "/home/u"}, "/home/u/.config/quorvane/registry.reg"},
        {"relative XDG folder",
         {nullptr, "cfg", "/home/u"},
         "/home/u/.config/quorvane/registry.reg"},
    };
    for (const auto& row : rows) {
        for (int i = 0; i < 3; ++i)
            row.values[i] ? setenv(names[i], row.values[i], 1) : unsetenv(names[i]);
        // EXPECT rather than ASSERT, so a failing row does not return before the restore loop.
        EXPECT_EQ(CRegistry::DefaultPath(), row.expected) << row.label;
    }
    for (int i = 0; i < 3; ++i)
        saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

// Random trees come back from their text unchanged, and random damage to a good file never
// crashes the parser; whatever it accepts it writes out in a form it reads back the same.
TEST(RegistryTreeTest, TextRoundTripsAndSurvivesDamage)
{
    // A fixed seed makes every round reproducible.
    std::mt19937 random(20240601);
    auto randomName = [&](size_t maxLength) {
        std::string name;
        // The length is random() % maxLength, so 0 to maxLength - 1; a name can be empty.
        for (size_t i = random() % maxLength; i > 0; --i) {
            // Bytes 0x20 to 0xff, so nothing below space, which names refuse; DEL is refused too
            // and backslash separates keys, so both become '_'.
            char c = static_cast<char>(0x20 + random() % 0xe0);
            name.push_back(c == 0x7f || c == '\\' ? '_' : c);
        }
        return name;
    };
    for (int round = 0; round < 200; ++round) {
        CRegistryTree tree;
        for (int i = 0; i < 20; ++i) {
            std::string key = randomName(12) + "\\" + randomName(12);
            std::string data;
            for (size_t n = random() % 100; n > 0; --n)
                data.push_back(static_cast<char>(random()));
            static const RegistryValueType types[] = {REG_SZ, REG_BINARY, REG_DWORD, REG_QWORD};
            RegistryValueType type = types[random() % 4];
            if (type == REG_DWORD || type == REG_QWORD)
                data.resize(type == REG_DWORD ? 4 : 8, '\0');
            ASSERT_EQ(
                tree.WriteValue(RegistryHive(random() % 2), key, randomName(10), {type, data}), 0);
        }
        std::string text = tree.Serialize();
        CRegistryTree parsed;
        ASSERT_TRUE(parsed.Parse(text)) << text;
        // Serialization must be stable: parsing its output and writing it again gives the same
        // text.
        ASSERT_EQ(parsed.Serialize(), text);

        for (int damage = 0; damage < 10; ++damage) {
            std::string damaged = text;
            // Three random bytes are overwritten; the text always holds at least the header, so
            // the modulo never divides by zero.
            for (int n = 0; n < 3; ++n)
                damaged[random() % damaged.size()] = static_cast<char>(random());
            // Then cut to a random length from 0 to the full size.
            damaged.resize(random() % (damaged.size() + 1));
            CRegistryTree any;
            // Whatever damaged text is accepted must reach a fixed form after one round of writing
            // and parsing.
            if (any.Parse(damaged)) {
                CRegistryTree again;
                ASSERT_TRUE(again.Parse(any.Serialize()));
                ASSERT_EQ(again.Serialize(), any.Serialize());
            } else {
                ASSERT_EQ(any.Serialize(), "REGEDIT4\n") << "a failed parse leaves the tree empty";
            }
        }
    }
}

} // namespace
