// Copy, move, delete and rename of one file or folder with the operation codes and flag bits
// that the file operations of a folder comparison are written in. Unlike a literal port it
// never loses data: a rename or move replaces an existing target only when the replacement
// was confirmed, and "to the recycle bin" never becomes a permanent delete.
#pragma once

#include <string>
#include <vector>

// Operation codes.
constexpr int FO_MOVE = 1;
constexpr int FO_COPY = 2;
constexpr int FO_DELETE = 3;
constexpr int FO_RENAME = 4;

// Flag bits. FOF_SILENT only concerns a progress window, which this layer never shows.
constexpr int FOF_SILENT = 0x4;
constexpr int FOF_NOCONFIRMATION = 0x10; // replace and delete without asking
constexpr int FOF_ALLOWUNDO = 0x40;      // delete to the Trash
constexpr int FOF_NOERRORUI = 0x400;     // report failures only through the result

enum class ShellAnswer { Yes, YesToAll, No, Cancel };

// The questions and failure reports of an operation. The operation runs on a worker thread;
// the program's implementation shows its message boxes on the user-interface thread and
// returns the answer.
class IShellOperationUi {
public:
    virtual ~IShellOperationUi() = default;
    // An existing `target` is about to be replaced by `source`.
    virtual ShellAnswer ConfirmReplace(const std::string& source, const std::string& target) = 0;
    // `path` is about to be deleted: to the Trash when `toTrash`, else for good.
    virtual ShellAnswer ConfirmDelete(const std::string& path, bool toTrash) = 0;
    // One message for everything that failed, one line per failure.
    virtual void ShowError(const std::string& message) = 0;
};

// One operation on one item:
// - FO_COPY, FO_MOVE: `from` goes into the existing folder `to`, keeping its name. Folders
//   onto folders merge; a file replaces an existing file only with FOF_NOCONFIRMATION or a
//   "yes" from the UI. A move across file systems copies, then deletes the source only when
//   the whole copy succeeded.
// - FO_DELETE: to the Trash with FOF_ALLOWUNDO (an item the Trash cannot take is left in
//   place and reported), else for good. `to` is not used.
// - FO_RENAME: `from` becomes the full path `to`, which must not exist yet.
// An item named "." or "..", or the root, is refused: the name stands for another folder.
// Without FOF_NOCONFIRMATION a question goes to the UI; with no UI it is answered "no", so
// nothing is replaced or deleted that nobody confirmed.
class CShellFileOperation {
public:
    CShellFileOperation(int operation, std::string from, std::string to, int flags,
                        IShellOperationUi* ui = nullptr);

    // 0 when everything was done; -1 when anything failed or a question was answered "no" or
    // "cancel" (see Aborted). Failures are shown through the UI unless FOF_NOERRORUI.
    int Run();

    const std::vector<std::string>& Errors() const { return m_errors; }
    // True when the user declined part of the operation.
    bool Aborted() const { return m_aborted; }

private:
    void Copy();
    void Move();
    bool MoveEntry(const std::string& source, const std::string& target);
    bool MoveAcrossFileSystems(const std::string& source, const std::string& target, bool replace);
    bool MergeFolder(const std::string& source, const std::string& target);
    void Delete();
    void Rename();

    bool Confirmed(ShellAnswer answer);
    bool ConfirmReplace(const std::string& source, const std::string& target);
    bool Fail(const std::string& action, const std::string& path, int error);
    void ReportErrors();

    int m_operation;
    std::string m_from;
    std::string m_to;
    int m_flags;
    IShellOperationUi* m_ui;
    bool m_replaceAll = false;
    bool m_aborted = false;
    bool m_cancelled = false;
    std::vector<std::string> m_errors;
};
