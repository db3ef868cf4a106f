// Equality, reset and copying of the filter records.
#include "store/session/ComboFilters.h"

#include "TestNames.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row: a name for output, a change applied to the copy, and whether the copy must still
// compare equal afterwards.
struct FilterChange {
    const char* name;
    std::function<void(CComboFilters&)> change;
    bool stillEqual;
};

void PrintTo(const FilterChange& row, std::ostream* out)
{
    *out << row.name;
}

class FilterEquality : public testing::TestWithParam<FilterChange> {};

// The fresh copy must compare equal before any change is made, and the ASSERT stops the row if it
// does not.
TEST_P(FilterEquality, ChangedCopyComparesAsExpected)
{
    CComboFilters original;
    original.files.name.include = "*.cpp;*.h";
    original.folders.name.exclude = ".git";
    CComboFilters changed;
    changed.CopyFrom(original);
    ASSERT_EQ(changed.Compare(original), 0);

    GetParam().change(changed);
    // Compare is checked in both directions, so a comparison that gives a different answer
    // depending on its order fails.
    EXPECT_EQ(changed.Compare(original) == 0, GetParam().stillEqual);
    EXPECT_EQ(original.Compare(changed) == 0, GetParam().stillEqual);
}

// Name patterns compare without regard to case, so "*.CPP;*.H" still equals "*.cpp;*.h". The
// matchCase flags, times, sizes, attribute masks and type masks each make the records differ. The
// largest size uses 1ull << 40, a value beyond 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Fields, FilterEquality,
    testing::Values(
        FilterChange{"file include in other case",
                     [](CComboFilters& f) { f.files.name.include = "*.CPP;*.H"; }, true},
        FilterChange{"folder exclude in other case",
                     [](CComboFilters& f) { f.folders.name.exclude = ".GIT"; }, true},
        FilterChange{"file include other pattern",
                     [](CComboFilters& f) { f.files.name.include = "*.cpp"; }, false},
        FilterChange{"file exclude", [](CComboFilters& f) { f.files.name.exclude = "*.o"; }, false},
        FilterChange{"file match case", [](CComboFilters& f) { f.files.name.matchCase = 1; },
                     false},
        FilterChange{"folder match case", [](CComboFilters& f) { f.folders.name.matchCase = 1; },
                     false},
        FilterChange{"earliest time", [](CComboFilters& f) { f.files.time.earliest = 1; }, false},
        FilterChange{"latest time", [](CComboFilters& f) { f.files.time.latest = 1; }, false},
        FilterChange{"smallest size", [](CComboFilters& f) { f.files.size.smallest = 1; }, false},
        FilterChange{"largest size", [](CComboFilters& f) { f.files.size.largest = 1ull << 40; },
                     false},
        FilterChange{"file attributes",
                     [](CComboFilters& f) { f.files.attributes.excludedAttributes = 0x2; }, false},
        FilterChange{"folder attributes",
                     [](CComboFilters& f) { f.folders.attributes.excludedAttributes = 0x2; },
                     false},
        FilterChange{"file types",
                     [](CComboFilters& f) { f.files.types.excludedTypes = CTypeFilter::FTF_TEXT; },
                     false}),
    RowName());

// Every field group is set to a non-default value first, so any of these that Reset left unchanged
// would make Compare against a new record differ from 0.
TEST(FilterDefinitions, ResetFilterEqualsNewOne)
{
    CComboFilters filters;
    filters.files.name = {"*.txt", "a*", 1};
    filters.files.time = {10, 20};
    filters.files.size = {1, 2};
    filters.files.attributes.excludedAttributes = 0x27;
    filters.files.types.excludedTypes = 0x3;
    filters.folders.name = {"src", "build", 1};
    filters.folders.attributes.excludedAttributes = 0x2;

    filters.Reset();

    EXPECT_EQ(filters.Compare(CComboFilters()), 0);
    // After Reset, the include patterns are "*" and the exclude pattern is empty.
    EXPECT_EQ(filters.files.name.include, "*");
    EXPECT_EQ(filters.folders.name.include, "*");
    EXPECT_TRUE(filters.files.name.exclude.empty());
}

} // namespace
