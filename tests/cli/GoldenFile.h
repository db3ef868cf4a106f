// Golden files: the expected output of a run, kept in tests/cli/golden/ where a reviewer reads
// it. Running the tests with QUORVANE_UPDATE_GOLDEN=1 rewrites the files from the actual
// output instead of comparing, so a deliberate change of the output is one `git diff` to check.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Success when `text` equals the golden file `name`; otherwise the first line that differs
// and both texts.
testing::AssertionResult MatchesGolden(const std::string& name, const std::string& text);
