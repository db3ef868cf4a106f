/*
 * Gives copy, move and delete their names, progress titles and per-item action, and tests which
 * sides an operation acts on; the Other kind has no name, title or action here, which derived
 * operations supply.
 */
#include "FileOperation.h"

CFileOperation::CFileOperation(FileOperationKind kind, int side, CFolderCompareDoc* doc,
                               std::vector<CFolderCompareItem*> items)
    : m_kind(kind), m_side(side), m_doc(doc), m_items(std::move(items)),
      m_flags(kind == FileOperationKind::Delete ? FOF_DELETE_DEFAULT : FOF_OPERATION_DEFAULT)
{
}

// Any mask other than both or left reads as Right.
std::string CFileOperation::MaskText(int sideMask)
{
    if (sideMask == SIDE_MASK_BOTH)
        return "Both";
    return sideMask == SIDE_MASK_LEFT ? "Left" : "Right";
}

std::string CFileOperation::DirectionText(int sourceSide)
{
    return sourceSide == SIDE_LEFT ? "from Left to Right" : "from Right to Left";
}

std::string CFileOperation::GetName(bool progressive) const
{
    switch (m_kind) {
    case FileOperationKind::Move:
        return progressive ? "Moving" : "Move";
    case FileOperationKind::Copy:
        return progressive ? "Copying" : "Copy";
    case FileOperationKind::Delete:
        return progressive ? "Deleting" : "Delete";
    case FileOperationKind::Other:
        break;
    }
    return std::string();
}

// Delete reads the side as a mask and copy and move as the source side: deleting mask 3 shows
// "Deleting Both", copying side 0 "Copying from Left to Right".
std::string CFileOperation::GetProgressTitle() const
{
    if (m_kind == FileOperationKind::Delete)
        return "Deleting " + MaskText(m_side);
    if (m_kind == FileOperationKind::Other)
        return std::string();
    return GetName(true) + " " + DirectionText(m_side);
}

int CFileOperation::Execute(CFolderCompareItem& item, CItemExecutor& executor)
{
    switch (m_kind) {
    case FileOperationKind::Move:
        return executor.Move(item, m_side);
    case FileOperationKind::Copy:
        // The empty-folder option matters to copy alone.
        return executor.Copy(item, m_side, m_emptyFolder ? CopyMode::EmptyFolder : CopyMode::Whole);
    case FileOperationKind::Delete:
        return executor.Delete(item, m_side);
    case FileOperationKind::Other:
        break;
    }
    // The Other kind does nothing here and counts as failed.
    return -1;
}

bool CFileOperation::ActsOnMask(int side) const
{
    return (m_side & SideMaskOf(side)) != 0;
}

bool CFileOperation::ActsOn(int side) const
{
    // Only delete reads m_side as a mask; copy and move act on their source side alone, so the
    // target column of a copy is drawn greyed.
    return m_kind == FileOperationKind::Delete ? ActsOnMask(side) : side == m_side;
}
