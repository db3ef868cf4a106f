/*
 * Compares a command's output with a file under QUORVANE_CLI_GOLDEN_DIR, or rewrites that file
 * from the output when QUORVANE_UPDATE_GOLDEN is set, and on a mismatch reports the first
 * differing line followed by both texts in full.
 */
#include "GoldenFile.h"

#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

bool UpdatingGolden()
{
    const char* update = std::getenv("QUORVANE_UPDATE_GOLDEN");
    // Only the exact value "1" switches to rewriting; an unset, empty or other value keeps
    // comparing.
    return update && std::string(update) == "1";
}

// 1-based number of the first line where the texts differ.
size_t FirstDifferentLine(const std::string& expected, const std::string& actual)
{
    std::istringstream a(expected), b(actual);
    std::string lineA, lineB;
    // Example: "a\nb\n" against "a\nc\n" gives 2; when one text runs out first the counts disagree
    // and that line's number is returned; !moreA ends the loop if both run out together.
    for (size_t number = 1;; ++number) {
        bool moreA = static_cast<bool>(std::getline(a, lineA));
        bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (moreA != moreB || lineA != lineB || !moreA)
            return number;
    }
}

} // namespace

testing::AssertionResult MatchesGolden(const std::string& name, const std::string& text)
{
    const std::string path = std::string(QUORVANE_CLI_GOLDEN_DIR) + "/" + name;
    if (UpdatingGolden()) {
        // Binary mode writes the bytes unchanged, and trunc replaces the old contents, so
        // rewriting always passes.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return testing::AssertionSuccess() << "rewrote " << path;
    }
    if (!std::filesystem::exists(path))
        return testing::AssertionFailure() << "no golden file " << path << "; actual output:\n"
                                           << text;
    const std::string expected = CTempDir::ReadFile(path);
    if (expected == text)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << name << " differs from line "
                                       << FirstDifferentLine(expected, text) << "\n--- expected\n"
                                       << expected << "--- actual\n"
                                       << text;
}
