#include "ui/folder/FileProcessDlg.h"

#include "fileops/FileOperation.h"
#include "fileops/NewFolder.h"
#include "fileops/Rename.h"
#include "ui/adapters/QtConvert.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The theme's picture for what the operation does, else one of the style's own.
QIcon OperationPicture(const CFileOperation& operation, const QStyle& style)
{
    switch (operation.GetKind()) {
    case FileOperationKind::Copy:
        return QIcon::fromTheme("edit-copy", style.standardIcon(QStyle::SP_FileIcon));
    case FileOperationKind::Move:
        return QIcon::fromTheme("go-next", style.standardIcon(QStyle::SP_ArrowForward));
    case FileOperationKind::Delete:
        return QIcon::fromTheme("edit-delete", style.standardIcon(QStyle::SP_TrashIcon));
    case FileOperationKind::Other:
        break;
    }
    if (dynamic_cast<const CNewFolder*>(&operation))
        return QIcon::fromTheme("folder-new", style.standardIcon(QStyle::SP_FileDialogNewFolder));
    if (dynamic_cast<const CRename*>(&operation))
        return QIcon::fromTheme("edit-rename", style.standardIcon(QStyle::SP_FileIcon));
    return QIcon::fromTheme("document-properties",
                            style.standardIcon(QStyle::SP_FileDialogInfoView));
}

} // namespace

CFileProcessDlg::CFileProcessDlg(std::shared_ptr<CFileOperation> operation, IItemObserver* observer,
                                 IPrompt* prompt, QWidget* parent)
    : CProcessDialog(ToQString(operation->GetName(true)), ToQString(operation->GetProgressTitle()),
                     PROCESS_PROGRESS_BAR | PROCESS_CANCEL_BUTTON, parent),
      m_operation(std::move(operation)), m_observer(observer), m_prompt(prompt),
      m_progressTitle(ToQString(m_operation->GetProgressTitle()))
{
    setObjectName("fileProcessDialog");
    SetPicture(OperationPicture(*m_operation, *style()));
    m_item = new QLabel(this);
    m_item->setObjectName("processedItem");
    m_item->setTextFormat(Qt::PlainText);
    // One line high from the start, so that the dialog does not grow with the first item.
    m_item->setMinimumHeight(m_item->fontMetrics().height());
    Body()->addWidget(m_item);
}

CFileProcessDlg::~CFileProcessDlg()
{
    // The task writes m_outcome and reads the operation: it ends before they go.
    StopAndWait();
}

void CFileProcessDlg::StartOperation()
{
    Start([this](const CProgress& progress) {
        CFileOperationTask task(*m_operation, m_observer, m_prompt);
        const int status = task.Run(progress);
        m_outcome = task.Outcome();
        return status;
    });
}

QString CFileProcessDlg::ItemText() const
{
    return m_item->toolTip();
}

void CFileProcessDlg::ShowText(const QString& text)
{
    // The task's text names the operation before the item; the title above says it already.
    const QString prefix = m_progressTitle + ": ";
    const QString item = text.startsWith(prefix) ? text.mid(prefix.size()) : text;
    m_item->setToolTip(item);
    const int width = std::max(m_item->width(), m_item->minimumSizeHint().width());
    m_item->setText(m_item->fontMetrics().elidedText(item, Qt::ElideMiddle, width));
}
