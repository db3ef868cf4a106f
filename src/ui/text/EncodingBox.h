// The encoding choice of the save and encoding dialogs: the Unicode kinds, then every code page
// the program can convert. It answers as the document takes an encoding: a kind with code page
// 0, or kind 0 with a code page.
#pragma once

#include "text/TextFileTypes.h"

#include <QComboBox>

#include <vector>

class CEncodingBox : public QComboBox {
    Q_OBJECT
public:
    // Starts on the buffer's encoding (the default code page for a buffer never loaded).
    CEncodingBox(int encodingKind, int codePage, QWidget* parent = nullptr);

    void Chosen(int& encodingKind, int& codePage) const;

private:
    std::vector<CODEPAGEINFO> m_codePages;
};

// The line-ending choice: "Current Setting" (keep every line's own), then the three modes, in
// the order of their numbers.
class CEolModeBox : public QComboBox {
    Q_OBJECT
public:
    CEolModeBox(EolMode eolMode, QWidget* parent = nullptr);
    EolMode Chosen() const { return static_cast<EolMode>(currentIndex()); }
};
