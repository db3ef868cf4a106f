#include "ui/adapters/DesktopServices.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>

QStringList CQtDesktopServices::ChooseOpenFiles(QWidget* parent, const QString& title,
                                                const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, title, QString(), filter);
}

QString CQtDesktopServices::ChooseSaveFile(QWidget* parent, const QString& title,
                                           const QString& filter, const QString& defaultSuffix,
                                           const QString& proposedName)
{
    QFileDialog dialog(parent, title, QString(), filter);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString CQtDesktopServices::ChooseFolder(QWidget* parent, const QString& title,
                                         const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, start);
}

bool CQtDesktopServices::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
