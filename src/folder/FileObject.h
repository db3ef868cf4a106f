// A file or folder record that can act on what it describes: copy or move it into a
// folder, delete it, rename it, make a subfolder in it, set its time or attributes. These
// single-item operations are what the folder comparison's file operations are built from.
#pragma once

#include "FileInfoEx.h"
#include "platform/ShellFileOperation.h"

#include <ctime>
#include <string>

// Operations act on GetPath() and return 0 on success, -1 (or the code named) on failure.
// `flags` are the FOF_ bits of ShellFileOperation.h; `prompt` asks the questions those flags
// leave open and shows failures (none: questions are answered "no"). They may run on a
// worker thread; copy, move and delete report to `progress` and return TASK_STOPPED when
// its stop flag was set.
class CFileObject : public CFileInfoEx {
public:
    ~CFileObject() override;

    // Copies or moves this item into `folder`, which is made first with every missing
    // folder above it; -1 when it cannot be made, or when it is or would lie inside this
    // folder (then nothing is made).
    virtual int CopyTo(const std::string& folder, int flags, IPrompt* prompt,
                       const CProgress& progress = {});
    virtual int MoveTo(const std::string& folder, int flags, IPrompt* prompt,
                       const CProgress& progress = {});
    // To the Trash with FOF_ALLOWUNDO, else for good.
    virtual int Delete(int flags, IPrompt* prompt, const CProgress& progress = {});
    // Renames to the full path `newPath`; an existing entry there is never replaced.
    virtual int Rename(const std::string& newPath, int flags, IPrompt* prompt);
    // Only for a folder: makes the folder `name` in it. 0 when made, 1 when it already
    // existed, -1 when this is no folder, the name is not a plain name, or it failed.
    virtual int CreateSubfolder(const std::string& name);
    // Sets the last write time (seconds since 1970, shown in local time) and, on success,
    // the record's.
    virtual int SetLastWriteTime(time_t time);
    // Applies the read-only bit (the only one Linux can set) and, on success, takes the
    // attributes the item then has.
    virtual int SetAttributes(uint32_t attributes);

private:
    int RunIntoFolder(ShellOperation operation, const std::string& folder, int flags,
                      IPrompt* prompt, const CProgress& progress) const;
};
