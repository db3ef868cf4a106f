// "Text Comparison": jumping to the first difference, syntax colours, the full-text search of
// line differences, and how line differences are highlighted (detail level, word breaks).
#pragma once

#include "ui/settings/SettingsPage.h"

class CTextCompareSettings;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class CSettingsTextComparePage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` must outlive the page.
    explicit CSettingsTextComparePage(CTextCompareSettings& settings, QWidget* parent = nullptr);

    void Save() override;

private:
    void UpdateEnabling();

    CTextCompareSettings& m_settings;
    QCheckBox* m_jumpToFirst;
    QCheckBox* m_highlightSyntax;
    QCheckBox* m_fullTextSearch;
    QCheckBox* m_highlightLines;
    QRadioButton* m_wordLevel;
    QRadioButton* m_characterLevel;
    QRadioButton* m_whitespace;
    QRadioButton* m_punctuation;
    QRadioButton* m_custom;
    QLineEdit* m_customBreak;
};
