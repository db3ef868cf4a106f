// Copy, move, delete and rename of one file or folder with the operation codes and flag bits
// that the file operations of a folder comparison are written in. It never loses data: a
// rename or move replaces an existing target only when the replacement was confirmed, and
// "to the recycle bin" never becomes a permanent delete.
#pragma once

#include "FileTree.h"
#include "Progress.h"
#include "Prompt.h"

#include <string>
#include <vector>

// Operation codes, under the FO_ names the file operations are described by.
enum class ShellOperation { Move = 1, Copy = 2, Delete = 3, Rename = 4 };
inline constexpr ShellOperation FO_MOVE = ShellOperation::Move;
inline constexpr ShellOperation FO_COPY = ShellOperation::Copy;
inline constexpr ShellOperation FO_DELETE = ShellOperation::Delete;
inline constexpr ShellOperation FO_RENAME = ShellOperation::Rename;

// Flag bits. FOF_SILENT only concerns a progress window, which this layer never shows.
constexpr int FOF_SILENT = 0x4;
constexpr int FOF_NOCONFIRMATION = 0x10; // replace and delete without asking
constexpr int FOF_ALLOWUNDO = 0x40;      // delete to the Trash
constexpr int FOF_NOERRORUI = 0x400;     // report failures only through the result

// One operation on one item:
// - FO_COPY, FO_MOVE: `from` goes into the existing folder `to`, keeping its name. Folders
//   onto folders merge; a file replaces an existing file only with FOF_NOCONFIRMATION or a
//   "yes" from the prompt. A move across file systems copies, then deletes the source only when
//   the whole copy succeeded.
// - FO_DELETE: to the Trash with FOF_ALLOWUNDO (an item the Trash cannot take is left in
//   place and reported), else for good. `to` is not used.
// - FO_RENAME: `from` becomes the full path `to`, which must not exist yet.
// An item named "." or "..", or the root, is refused: the name stands for another folder.
// Without FOF_NOCONFIRMATION a question goes to the prompt; with no prompt it is answered
// "no", so nothing is replaced or deleted that nobody confirmed. The operation runs on the
// caller's thread; the prompt may be asked from it.
class CShellFileOperation {
public:
    CShellFileOperation(ShellOperation operation, std::string from, std::string to, int flags,
                        IPrompt* prompt = nullptr);

    // 0 when everything was done; -1 when anything failed or a question was answered "no" or
    // "cancel" (see Aborted); TASK_STOPPED when `progress`'s stop flag was set: the entries
    // done so far are whole, a move leaves its source in place unless all of it arrived.
    // Failures are shown through the prompt unless FOF_NOERRORUI.
    int Run(const CProgress& progress = {});

    const std::vector<std::string>& Errors() const { return m_errors; }
    // True when the user declined part of the operation.
    bool Aborted() const { return m_question.Declined(); }

private:
    void Copy();
    void Move();
    bool MoveEntry(const std::string& source, const std::string& target);
    bool MoveAcrossFileSystems(const std::string& source, const std::string& target);
    bool MergeFolder(const std::string& source, const std::string& target);
    void Delete();
    void Rename();

    bool Fail(const std::string& action, const std::string& path, int error);
    // Keeps the result of a tree copy or removal: whether it did all of its work.
    bool Took(int result);
    void ReportErrors();

    ShellOperation m_operation;
    std::string m_from;
    std::string m_to;
    int m_flags;
    IPrompt* m_prompt;
    CReplaceQuestion m_question;
    CProgress m_progress;
    bool m_stopped = false;
    std::vector<std::string> m_errors;
};
