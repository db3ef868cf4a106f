/*
 * The public constructor builds the box first and hands it to a private constructor. That lets the
 * base dialog place the box while this dialog keeps its own pointer to it.
 */
#include "ui/text/EncodingDlg.h"

#include "ui/text/EncodingBox.h"

CEncodingDlg::CEncodingDlg(const QString& fileName, int encodingKind, int codePage, QWidget* parent)
    : CEncodingDlg(fileName, new CEncodingBox(encodingKind, codePage), parent)
{
}

// The dialog lives on the stack only for exec.
bool CEncodingDlg::Ask(const QString& fileName, int& encodingKind, int& codePage, QWidget* parent)
{
    CEncodingDlg dialog(fileName, encodingKind, codePage, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The box is read only after OK, so Cancel leaves the caller's kind and code page untouched.
    dialog.EncodingBox()->Chosen(encodingKind, codePage);
    return true;
}

CEncodingDlg::CEncodingDlg(const QString& fileName, CEncodingBox* encoding, QWidget* parent)
    : CFileOptionDlg(tr("Character Encoding"), fileName, tr("&Encoding:"), encoding,
                     tr("The file is written in this encoding when it is next saved."), parent),
      m_encoding(encoding)
{
}
