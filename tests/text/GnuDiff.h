// Running GNU diff as the oracle of the line difference engine's tests: writes two texts into
// a temporary folder and returns what `diff -H` prints for them in the C locale.
#pragma once

#include <map>
#include <string>
#include <vector>

struct GNU_DIFF_RESULT {
    std::string output;
    int exitCode; // 0 same, 1 different, 2 trouble; -1 when diff could not be run
};

// `options` are the switches placed between -H and the two paths (files, or folders with -r).
GNU_DIFF_RESULT RunGnuDiff(const std::string& leftPath, const std::string& rightPath,
                           const std::vector<std::string>& options);

// Splits the output of `diff -r` on two folders of equally named files into the listing of
// each file name; files without differences have no entry. `headerLines` lines after each
// file's "diff" line are dropped (2 for the "---" and "+++" lines of the unified format).
std::map<std::string, std::string> SplitFolderListing(const std::string& output,
                                                      int headerLines = 0);
