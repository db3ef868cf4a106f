// "Character Encoding" of a comparison pane: the encoding the side is written in by its next
// save. The text is not read again.
#pragma once

#include "ui/text/FileOptionDlg.h"

class CEncodingBox;

class CEncodingDlg : public CFileOptionDlg {
    Q_OBJECT
public:
    CEncodingDlg(const QString& fileName, int encodingKind, int codePage,
                 QWidget* parent = nullptr);

    CEncodingBox* EncodingBox() const { return m_encoding; }

    // Asks over `parent`, starting from the kind and code page given, which take the choice;
    // false, leaving them, when cancelled.
    static bool Ask(const QString& fileName, int& encodingKind, int& codePage, QWidget* parent);

private:
    CEncodingDlg(const QString& fileName, CEncodingBox* encoding, QWidget* parent);

    CEncodingBox* m_encoding;
};
