// Copying, removing and renaming whole entries — files, symbolic links, special files and
// folder trees — as the shell file operations need them. A link is always copied or
// removed as a link, never followed out of the tree.
#pragma once

#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

// What to do about an entry that already exists at a copy's target.
enum class ReplaceDecision { Replace, Skip, Cancel };

// Copies an entry to a target path. A file (or link, or special file) is written to a
// temporary name beside its target and renamed over it once complete, keeping mode, owner
// (where permitted) and times, so a failed copy leaves an existing target as it was and no
// partial file behind. A folder onto a folder merges; a folder onto a file, or a file onto
// a folder, fails. Failures of single entries are recorded and the rest is still copied.
class CTreeCopier {
public:
    using AskReplace =
        std::function<ReplaceDecision(const std::string& source, const std::string& target)>;
    // `askReplace` is asked before an existing file is replaced.
    explicit CTreeCopier(AskReplace askReplace);

    // 0 when everything was copied; -1 when something failed, was skipped or cancelled.
    int Copy(const std::string& source, const std::string& target);

    // Messages naming each failed entry and the reason.
    const std::vector<std::string>& Errors() const { return m_errors; }
    // True when a replacement was declined or the copy was cancelled.
    bool Aborted() const { return m_aborted; }
    bool Cancelled() const { return m_cancelled; }

private:
    bool CopyEntry(const std::string& source, const std::string& target);
    bool CopyFolder(const std::string& source, const std::string& target,
                    const struct stat& sourceStat);
    bool CopyLeaf(const std::string& source, const std::string& target,
                  const struct stat& sourceStat);
    bool WriteTemporary(const std::string& source, const struct stat& sourceStat,
                        const std::string& folder, std::string& temporary);
    bool Fail(const std::string& action, const std::string& path, int error);

    AskReplace m_askReplace;
    std::vector<std::string> m_errors;
    bool m_aborted = false;
    bool m_cancelled = false;
};

// Removes an entry and, for a folder, everything in it; links are removed, not followed.
// Failures are appended to `errors` and the rest is still removed. 0, or -1.
int RemoveTree(const std::string& path, std::vector<std::string>& errors);

// Renames without ever replacing an existing target: -1 with errno EEXIST when `to` exists.
int RenameNoReplace(const std::string& from, const std::string& to);

// True when `folder` is the entry `entry` or lies inside it (compared by device and inode,
// so links and different spellings of a path are seen through). A folder that does not
// exist yet counts as lying where its nearest existing parent is.
bool IsSameOrInside(const std::string& folder, const std::string& entry);

// "Cannot <action> "<path>": <reason>." — the message shown for a failed entry.
std::string FileErrorMessage(const std::string& action, const std::string& path, int error);
