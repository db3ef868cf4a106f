// What `svn diff` hands the program named in its diff-cmd, turned into the program's command
// line: svn passes its diff options (-u, or what -x gave), "-L LABEL" twice, then the old and
// the new file.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The program's arguments: "-c", the old file read-only (svn's own copy, which an edit must
// never reach), the whitespace and line-ending options svn's own diff knows as the text rules
// they match, and the two files. The labels are dropped: the program's command line has no
// titles for its sides. Nothing when fewer than two files are given.
std::optional<std::vector<std::string>> MapSvnDiffArguments(const std::vector<std::string>& svn);
