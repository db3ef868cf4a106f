#include "folder/FilterMatching.h"

#include "platform/LocalTime.h"
#include "TestNames.h"

#include <gtest/gtest.h>

namespace {

FINDDATA Entry(const std::string& name, uint64_t size = 10,
               uint32_t attributes = FILE_ATTRIBUTE_ARCHIVE)
{
    FINDDATA data;
    data.name = name;
    data.size = size;
    data.attributes = attributes;
    data.lastWriteTime = FileTimeFromTime(LocalMidnight(2024, 3, 10) + 3600);
    return data;
}

FINDDATA Folder(const std::string& name, uint32_t attributes = 0)
{
    return Entry(name, 0, FILE_ATTRIBUTE_DIRECTORY | attributes);
}

// A record as the folder comparison holds it, with the type already read.
class Record : public CFileInfoEx {
public:
    explicit Record(const FINDDATA& data, int type = -1)
    {
        SetFromFindData(data);
        m_path = "/base/" + data.name;
        m_fileType = type;
    }
};

// Each file case runs on the record and, unless it tests the type, on the directory entry.
struct FileCase {
    const char* name;
    void (*setUp)(CFileFilters&);
    FINDDATA entry;
    int type;
    bool excluded;
};

void PrintTo(const FileCase& row, std::ostream* out)
{
    *out << row.name;
}

class FileFilterCases : public testing::TestWithParam<FileCase> {};

TEST_P(FileFilterCases, ExcludeRecordsAndEntriesAlike)
{
    CFileFilters filters;
    GetParam().setUp(filters);
    EXPECT_EQ(IsExcluded(filters, Record(GetParam().entry, GetParam().type)), GetParam().excluded);
    if (filters.types.excludedTypes == 0) {
        EXPECT_EQ(IsEntryExcluded(filters, GetParam().entry), GetParam().excluded);
    }
}

void CAndH(CFileFilters& f)
{
    f.name.include = "*.c;*.h";
}
void NoObj(CFileFilters& f)
{
    f.name.exclude = "*.obj;*.tmp";
}
void EmptyInclude(CFileFilters& f)
{
    f.name.include = "";
}
void Sizes(CFileFilters& f)
{
    f.size = {1024, 2048};
}
void UpToMidnight(CFileFilters& f)
{
    f.time.latest = LocalMidnight(2024, 3, 10);
}
void FromNextDay(CFileFilters& f)
{
    f.time.earliest = LocalMidnight(2024, 3, 11);
}
void ThatDay(CFileFilters& f)
{
    f.time = {LocalMidnight(2024, 3, 10), LocalMidnight(2024, 3, 11)};
}
void NoHidden(CFileFilters& f)
{
    f.attributes.excludedAttributes = FILE_ATTRIBUTE_HIDDEN;
}
void NoText(CFileFilters& f)
{
    f.types.excludedTypes = CTypeFilter::FTF_TEXT;
}
void DirectoryType(CFileFilters& f)
{
    f.types.excludedTypes = CTypeFilter::FTF_DIRECTORY;
}
void ExcludeAll(CFileFilters& f)
{
    f.name.exclude = "*";
    f.size.largest = 1;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileFilterCases,
    testing::Values(
        FileCase{"include_other_case", CAndH, Entry("Main.C"), 1, false},
        FileCase{"include_misses", CAndH, Entry("main.cpp"), 1, true},
        FileCase{"exclude_other_case", NoObj, Entry("a.OBJ"), 1, true},
        FileCase{"exclude_misses", NoObj, Entry("a.obj2"), 1, false},
        FileCase{"empty_include_all", EmptyInclude, Entry("x"), 1, false},
        FileCase{"size_low_bound", Sizes, Entry("f", 1024), 1, false},
        FileCase{"size_high_bound", Sizes, Entry("f", 2048), 1, false},
        FileCase{"size_below", Sizes, Entry("f", 1023), 1, true},
        FileCase{"size_above", Sizes, Entry("f", 2049), 1, true},
        FileCase{"written_after_latest_midnight", UpToMidnight, Entry("f"), 1, true},
        FileCase{"written_before_earliest", FromNextDay, Entry("f"), 1, true},
        FileCase{"written_within", ThatDay, Entry("f"), 1, false},
        FileCase{"hidden_excluded", NoHidden, Entry(".f", 1, FILE_ATTRIBUTE_HIDDEN), 1, true},
        FileCase{"other_attribute", NoHidden, Entry("f", 1, FILE_ATTRIBUTE_READONLY), 1, false},
        FileCase{"text_excluded", NoText, Entry("f"), 1, true},
        FileCase{"binary_kept", NoText, Entry("f"), 2, false},
        FileCase{"unknown_type_excluded", NoText, Entry("f"), -1, true},
        FileCase{"directory_type_only_unknown", DirectoryType, Entry("f"), 2, false},
        FileCase{"directory_type_unknown", DirectoryType, Entry("f"), -1, true},
        FileCase{"folder_never_by_file_filters", ExcludeAll, Folder("d"), -1, false}),
    RowName());

TEST(FilterMatchingTest, EntryOfAFileOfUnknownTypeIsNotTestedForType)
{
    CFileFilters filters;
    NoText(filters);
    EXPECT_FALSE(IsEntryExcluded(filters, Entry("f")));
}

TEST(FilterMatchingTest, FolderFiltersTestOnlyFolders)
{
    CFolderFilters filters;
    filters.name.exclude = ".svn";
    EXPECT_TRUE(IsExcluded(filters, Record(Folder(".SVN"))));
    EXPECT_TRUE(IsEntryExcluded(filters, Folder(".SVN")));
    EXPECT_FALSE(IsExcluded(filters, Record(Entry(".svn"))));
    EXPECT_FALSE(IsEntryExcluded(filters, Entry(".svn")));

    filters.Reset();
    filters.attributes.excludedAttributes = FILE_ATTRIBUTE_HIDDEN;
    EXPECT_TRUE(IsEntryExcluded(filters, Folder(".git", FILE_ATTRIBUTE_HIDDEN)));
    EXPECT_FALSE(IsEntryExcluded(filters, Folder("src")));
}

TEST(FilterMatchingTest, ComboFiltersSendFoldersAndFilesToTheirOwnPart)
{
    CComboFilters filters;
    filters.files.name.include = "*.txt";
    filters.folders.name.include = "";
    filters.folders.name.exclude = "*"; // "Exclude all folders"
    EXPECT_TRUE(IsExcluded(filters, Record(Folder("a.txt"))));
    EXPECT_TRUE(IsEntryExcluded(filters, Folder("a.txt")));
    EXPECT_FALSE(IsExcluded(filters, Record(Entry("a.txt"), 1)));
    EXPECT_FALSE(IsEntryExcluded(filters, Entry("a.txt")));
    EXPECT_TRUE(IsEntryExcluded(filters, Entry("a.doc")));
}

} // namespace
