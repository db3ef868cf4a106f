// One file operation of a folder comparison over the selected items: what it is called, the
// title its progress shows, the options its confirmation sets, and what it does to one item.
// Copy, move and delete are this class; the other operations derive from it.
#pragma once

#include "ItemExecutor.h"
#include "platform/ShellFileOperation.h"

#include <string>
#include <vector>

class CFolderCompareDoc;

enum class FileOperationKind { Other = 0, Move = 1, Copy = 2, Delete = 3 };

// The shell flags an operation starts with: silent and confirmed; delete also to the Trash.
constexpr int FOF_OPERATION_DEFAULT = FOF_SILENT | FOF_NOCONFIRMATION;
constexpr int FOF_DELETE_DEFAULT = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO;

// The items are not owned and must be items of the document. `side` is the source side
// (0 left, 1 right) of copy, move, copy to folder and set time, and a side mask (1 left,
// 2 right, 3 both) of delete, rename, set attributes and new folder.
class CFileOperation {
public:
    CFileOperation(FileOperationKind kind, int side, CFolderCompareDoc* doc,
                   std::vector<CFolderCompareItem*> items);
    virtual ~CFileOperation() = default;
    CFileOperation(const CFileOperation&) = delete;
    CFileOperation& operator=(const CFileOperation&) = delete;

    // "Copy" or, progressive, "Copying".
    virtual std::string GetName(bool progressive) const;
    // "Copying from Left to Right", "Deleting Both", ...
    virtual std::string GetProgressTitle() const;
    // Acts on one item: 0 done, -1 failed.
    virtual int Execute(CFolderCompareItem& item, CItemExecutor& executor);
    // Whether the operation acts on `side`: the side mask holds it, or it is the source side.
    virtual bool ActsOn(int side) const;

    FileOperationKind GetKind() const { return m_kind; }
    int GetSide() const { return m_side; }
    CFolderCompareDoc* GetDoc() const { return m_doc; }
    const std::vector<CFolderCompareItem*>& GetItems() const { return m_items; }
    void ClearItems() { m_items.clear(); }
    int GetFlags() const { return m_flags; }

    // What the confirmation sets: the direction or the sides, "No confirmation" (replace
    // without asking), "Use recycle bin" (delete to the Trash, else for good) and "Create
    // empty folder only" (copy a folder without what it holds).
    void SetSide(int side) { m_side = side; }
    void SetReplaceWithoutAsking(bool replace) { SetFlag(FOF_NOCONFIRMATION, replace); }
    void SetUseTrash(bool trash) { SetFlag(FOF_ALLOWUNDO, trash); }
    void SetEmptyFolderOnly(bool emptyFolder) { m_emptyFolder = emptyFolder; }
    bool IsEmptyFolderOnly() const { return m_emptyFolder; }

protected:
    // Whether the side mask holds `side`.
    bool ActsOnMask(int side) const;
    // "Left", "Right" or "Both" for a side mask.
    static std::string MaskText(int sideMask);
    // "from Left to Right" or "from Right to Left" for a source side.
    static std::string DirectionText(int sourceSide);

private:
    void SetFlag(int flag, bool set) { m_flags = set ? m_flags | flag : m_flags & ~flag; }

    FileOperationKind m_kind;
    int m_side;
    CFolderCompareDoc* m_doc;
    std::vector<CFolderCompareItem*> m_items;
    int m_flags;
    bool m_emptyFolder = false;
};
