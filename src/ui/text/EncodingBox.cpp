/*
 * Two combo boxes. The encoding box lists choices built from its own code-page list and maps
 * between its index and a kind and code-page pair through the text support functions. The
 * line-ending box maps its index straight to EolMode.
 */
#include "ui/text/EncodingBox.h"

#include "text/TextFileSupport.h"
#include "ui/adapters/QtConvert.h"

CEncodingBox::CEncodingBox(int encodingKind, int codePage, QWidget* parent)
    : QComboBox(parent), m_codePages(BuildCodePageList())
{
    for (const std::string& choice : EncodingChoices(m_codePages))
        addItem(ToQString(choice).replace('\t', "  "));
    // Unicode kinds pass their code page unchanged, and other kinds pass -1 unless their code page
    // is positive. A lookup below 0 falls back to the first choice.
    const bool unicode = encodingKind >= EncodingUcs2Le && encodingKind <= EncodingUtf8;
    setCurrentIndex(
        std::max(0, EncodingChoiceIndex(encodingKind, unicode || codePage > 0 ? codePage : -1,
                                        m_codePages)));
}

void CEncodingBox::Chosen(int& encodingKind, int& codePage) const
{
    int kind = EncodingUnknown;
    int page = -1;
    EncodingFromChoice(currentIndex(), m_codePages, kind, page);
    // A choice without a Unicode kind answers as a code-page encoding with its page. A Unicode
    // kind answers with page 0.
    encodingKind = kind == EncodingUnknown ? EncodingCodePage : kind;
    codePage = kind == EncodingUnknown ? page : 0;
}

CEolModeBox::CEolModeBox(EolMode eolMode, QWidget* parent) : QComboBox(parent)
{
    for (EolMode mode : {EolMode::Auto, EolMode::Crlf, EolMode::Cr, EolMode::Lf})
        addItem(ToQString(EolModeLabel(mode)));
    // This relies on the items' order matching EolMode's values, starting from Auto at 0.
    setCurrentIndex(static_cast<int>(eolMode));
}
