// "Line Endings" of a comparison pane: every line of the side gets the chosen terminator;
// "Current Setting" keeps each line's own.
#pragma once

#include "text/TextFileTypes.h"
#include "ui/text/FileOptionDlg.h"

#include <optional>

class CEolModeBox;

class CLineEndingsDlg : public CFileOptionDlg {
    Q_OBJECT
public:
    CLineEndingsDlg(const QString& fileName, EolMode eolMode, QWidget* parent = nullptr);

    CEolModeBox* EolBox() const { return m_eol; }

    // Asks over `parent`, starting from `eolMode`: the mode chosen, none when cancelled.
    static std::optional<EolMode> Ask(const QString& fileName, EolMode eolMode, QWidget* parent);

private:
    CLineEndingsDlg(const QString& fileName, CEolModeBox* eol, QWidget* parent);

    CEolModeBox* m_eol;
};
