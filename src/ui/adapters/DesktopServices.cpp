/*
 * Serves the desktop requests with Qt's file dialogs and QDesktopServices, and turns the core's
 * pipe-separated filter entries into the choosers' filter strings.
 */
#include "ui/adapters/DesktopServices.h"

#include "ui/adapters/QtConvert.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

QStringList CQtDesktopServices::ChooseOpenFiles(QWidget* parent, const QString& title,
                                                const QString& filter, const QString& start)
{
    return QFileDialog::getOpenFileNames(parent, title, start, filter);
}

QString CQtDesktopServices::ChooseSaveFile(QWidget* parent, const QString& title,
                                           const QString& filter, const QString& defaultSuffix,
                                           const QString& proposedName)
{
    // A dialog object rather than the static helper, so that the proposed name, save mode and
    // default suffix are set before it opens.
    QFileDialog dialog(parent, title, QString(), filter);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // A cancelled dialog, or one accepted with nothing selected, gives an empty string.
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

QStringList ChooserFilters(const std::string& entries)
{
    const QStringList parts = ToQString(entries).split('|');
    QStringList filters;
    // Entries are read in name and pattern pairs, and a name left without patterns is dropped. For
    // example, "C files (old)|*.c;*.h|" splits into three parts and gives the single filter "C
    // files (*.c *.h)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // An empty name ends the list, even when more pairs follow.
        if (parts[i].isEmpty())
            break;
        QString label = parts[i];
        label.remove(QRegularExpression(R"(\s*\(.*\)$)"));
        filters.append(label + " (" + QString(parts[i + 1]).replace(';', ' ') + ")");
    }
    return filters;
}
