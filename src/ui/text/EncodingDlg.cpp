#include "EncodingDlg.h"

#include "EncodingBox.h"

CEncodingDlg::CEncodingDlg(const QString& fileName, int encodingKind, int codePage, QWidget* parent)
    : CEncodingDlg(fileName, new CEncodingBox(encodingKind, codePage), parent)
{
}

CEncodingDlg::CEncodingDlg(const QString& fileName, CEncodingBox* encoding, QWidget* parent)
    : CFileOptionDlg(tr("Character Encoding"), fileName, tr("&Encoding:"), encoding,
                     tr("The file is written in this encoding when it is next saved."), parent),
      m_encoding(encoding)
{
}
