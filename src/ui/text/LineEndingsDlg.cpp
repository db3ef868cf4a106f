/*
 * Builds the line-endings dialog on the shared file-option dialog, with a CEolModeBox as its
 * control, and asks for a mode modally.
 */
#include "ui/text/LineEndingsDlg.h"

#include "ui/text/EncodingBox.h"

CLineEndingsDlg::CLineEndingsDlg(const QString& fileName, EolMode eolMode, QWidget* parent)
    : CLineEndingsDlg(fileName, new CEolModeBox(eolMode), parent)
{
}

std::optional<EolMode> CLineEndingsDlg::Ask(const QString& fileName, EolMode eolMode,
                                            QWidget* parent)
{
    CLineEndingsDlg dialog(fileName, eolMode, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Only an accepted dialog yields a mode. Any other close, such as Cancel or Escape, yields
    // none.
    return dialog.EolBox()->Chosen();
}

// The same box goes to CFileOptionDlg and into m_eol, so EolBox reads the control the dialog was
// built with.
CLineEndingsDlg::CLineEndingsDlg(const QString& fileName, CEolModeBox* eol, QWidget* parent)
    : CFileOptionDlg(tr("Line Endings"), fileName, tr("&Line endings:"), eol, QString(), parent),
      m_eol(eol)
{
}
