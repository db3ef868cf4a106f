// What svn hands the programs named in its diff-cmd and merge-tool-cmd, turned into the
// program's command line. `svn diff` passes its diff options (-u, or what -x gave), "-L LABEL"
// twice, then the old and the new file; the conflict resolution passes BASE, THEIRS, MINE,
// MERGED and the working file's path.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The program's arguments: "-c", the old file read-only (svn's own copy, which an edit must
// never reach), the whitespace and line-ending options svn's own diff knows as the text rules
// they match, and the two files. The labels are dropped: the program's command line has no
// titles for its sides. Nothing when fewer than two files are given.
std::optional<std::vector<std::string>> MapSvnDiffArguments(const std::vector<std::string>& svn);

// The program's merge of svn's merge-tool-cmd arguments: "-merge" MINE BASE THEIRS (LOCAL is
// the working copy's version, REMOTE the incoming one) and "-output:" MERGED, the file svn takes
// the result from. Nothing when fewer than four files are given.
std::optional<std::vector<std::string>> MapSvnMergeArguments(const std::vector<std::string>& svn);
