// What the window asks of the desktop: file choosers and opening a web page, a mail or a
// help page in the user's programs. Tests answer from a script instead.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <string>

class QWidget;

class IDesktopServices {
public:
    virtual ~IDesktopServices() = default;
    // The chosen existing files; empty when cancelled. The chooser starts in `start` (a
    // folder, or a file whose folder it shows) when it is given.
    virtual QStringList ChooseOpenFiles(QWidget* parent, const QString& title,
                                        const QString& filter,
                                        const QString& start = QString()) = 0;
    // The chosen file, with `defaultSuffix` added when it has none; empty when cancelled.
    // The chooser asks before an existing file is replaced and starts with `proposedName`.
    virtual QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& filter,
                                   const QString& defaultSuffix,
                                   const QString& proposedName = QString()) = 0;
    // The chosen existing folder, the chooser starting in `start`; empty when cancelled.
    virtual QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;
    // False when no program took the address.
    virtual bool OpenUrl(const QUrl& url) = 0;
};

// A filter of "Name|patterns|Name|patterns|..." entries ("*.c;*.h", up to an empty name) as
// the choosers read them: "Name (*.c *.h)", a name's own "(...)" replaced.
QStringList ChooserFilters(const std::string& entries);
// The chooser filter of comparison files.
inline constexpr const char* COMPARISON_FILE_FILTER = "Comparison Files (*.cmp);;All Files (*)";

// The desktop's own dialogs and QDesktopServices.
class CQtDesktopServices : public IDesktopServices {
public:
    QStringList ChooseOpenFiles(QWidget* parent, const QString& title, const QString& filter,
                                const QString& start = QString()) override;
    QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& filter,
                           const QString& defaultSuffix, const QString& proposedName) override;
    QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) override;
    bool OpenUrl(const QUrl& url) override;
};
