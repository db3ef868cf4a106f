// Copying, removing and renaming whole entries — files, symbolic links, special files and
// folder trees — as the shell file operations need them. A link is always copied or
// removed as a link, never followed out of the tree.
#pragma once

#include "Progress.h"
#include "Prompt.h"

#include <string>
#include <sys/stat.h>
#include <vector>

// The question asked before an existing entry is replaced or an item deleted, with the
// answers of one operation remembered: "yes to all" replaces the rest without asking,
// "cancel" declines the rest. With no prompt every question is answered "no", so nothing is
// replaced or deleted that nobody confirmed.
class CReplaceQuestion {
public:
    // `replaceAll`: replace without asking (the operation was confirmed as a whole).
    CReplaceQuestion(IPrompt* prompt, bool replaceAll) : m_prompt(prompt), m_replaceAll(replaceAll)
    {
    }

    // Whether `target` may be replaced by `source`.
    bool ConfirmReplace(const std::string& source, const std::string& target);
    // Whether `path` may be deleted, to the Trash when `toTrash`, else for good.
    bool ConfirmDelete(const std::string& path, bool toTrash);
    // The next replacement counts as confirmed without asking (it was asked about already).
    void ConfirmNext() { m_nextConfirmed = true; }

    // True when a question was answered "no" or "cancel".
    bool Declined() const { return m_declined; }
    bool Cancelled() const { return m_cancelled; }

private:
    bool Take(PromptAnswer answer);

    IPrompt* m_prompt;
    bool m_replaceAll;
    bool m_nextConfirmed = false;
    bool m_declined = false;
    bool m_cancelled = false;
};

// Copies an entry to a target path. A file (or link, or special file) is written to a
// temporary name beside its target and renamed over it once complete, keeping mode, owner
// (where permitted) and times, so a failed copy leaves an existing target as it was and no
// partial file behind. A folder onto a folder merges; a folder onto a file, or a file onto
// a folder, fails. Failures of single entries are recorded and the rest is still copied.
// A stop request is honoured between entries, so every entry copied is whole.
class CTreeCopier {
public:
    // `question` is asked before an existing file is replaced; `progress` gets the number of
    // entries copied and the current one.
    explicit CTreeCopier(CReplaceQuestion& question, const CProgress& progress = {});

    // 0 when everything was copied; -1 when something failed, was skipped or cancelled;
    // TASK_STOPPED when the progress's stop flag was set (the entries copied so far stay).
    [[nodiscard]] int Copy(const std::string& source, const std::string& target);

    // Messages naming each failed entry and the reason.
    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    bool CopyEntry(const std::string& source, const std::string& target);
    bool CopyFolder(const std::string& source, const std::string& target,
                    const struct stat& sourceStat);
    bool CopyLeaf(const std::string& source, const std::string& target,
                  const struct stat& sourceStat);
    bool WriteTemporary(const std::string& source, const struct stat& sourceStat,
                        const std::string& folder, std::string& temporary);
    bool Fail(const std::string& action, const std::string& path, int error);
    bool ShouldStop();

    CReplaceQuestion& m_question;
    CProgress m_progress;
    std::vector<std::string> m_errors;
    uint64_t m_copied = 0;
    bool m_stopped = false;
};

// Removes an entry and, for a folder, everything in it. A folder is walked through its open
// handle and every entry in it is opened without following links, so a folder swapped for a
// link while the tree is removed is removed as the link, never followed out of the tree.
// Failures (read errors of folders included) are appended to `errors` and the rest is still
// removed. 0, -1, or TASK_STOPPED when the progress's stop flag was set: the entries not yet
// removed are left whole in place.
[[nodiscard]] int RemoveTree(const std::string& path, std::vector<std::string>& errors,
                             const CProgress& progress = {});

// The target of the symbolic link `path` as stored in it; `sizeHint` is its expected length
// (the link's size), 0 when not known. False (errno set) when `path` is no link.
[[nodiscard]] bool ReadLinkTarget(const std::string& path, size_t sizeHint, std::string& target);

// Renames without ever replacing an existing target: -1 with errno EEXIST when `to` exists.
[[nodiscard]] int RenameNoReplace(const std::string& from, const std::string& to);

// True when `folder` is the entry `entry` or lies inside it (compared by device and inode,
// so links and different spellings of a path are seen through). A folder that does not
// exist yet counts as lying where its nearest existing parent is.
bool IsSameOrInside(const std::string& folder, const std::string& entry);

// "Cannot <action> "<path>": <reason>." — the message shown for a failed entry.
std::string FileErrorMessage(const std::string& action, const std::string& path, int error);
