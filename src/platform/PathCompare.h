// Path equality and display order. Linux file systems tell `a.txt` and `A.txt` apart, so two
// paths are the same only when their bytes are; lists are still sorted the way people read.
#pragma once

#include <string>

// The one test of path equality in the program: byte-exact.
bool IsSamePath(const std::string& a, const std::string& b);

// Order for display: characters compared without regard to case (FoldCase), ties broken by the
// exact bytes (so paths that differ only in case never compare equal). Negative, 0 or positive.
int ComparePathsForDisplay(const std::string& a, const std::string& b);
