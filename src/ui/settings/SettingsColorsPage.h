// A "Colors" page: one row per entry of a colour table, each with its background and text
// buttons and a label drawn in the row's colours, optionally bold boxes, a "&Presets:"
// drop-down of the table's schemes or a "&Defaults" button. Writing back stores the colours
// of the buttons that are not fixed to the window's colours.
#pragma once

#include "ui/settings/SettingsPage.h"

#include <QStringList>

#include <memory>
#include <vector>

class CColorButton;
class CColorTable;
class ISettingsChoosers;
class QCheckBox;
class QComboBox;
class QLabel;

struct COLOR_ROW {
    QString label{};
    int background = -1;     // the table index of the background button; -1: none
    int backgroundTwin = -1; // a second index that takes the background's colour; -1: none
    int text = -1;           // the table index of the text button; -1: none
    QString textCaption{};   // shown beside the text button in its colours
    bool fixed = false;      // the buttons show the window's colours and are not editable
    bool bold = false;       // a bold box for the text index
};

struct COLOR_PAGE_FORM {
    std::vector<COLOR_ROW> rows{};
    QStringList schemes{};       // the "&Presets:" choices by scheme; empty: no drop-down
    bool defaultsButton = false; // "&Defaults" restores scheme 0
    int sampleBackground = -1;   // text captions are drawn on this index; -1: the row's own
};

class CSettingsColorsPage : public CSettingsPage {
    Q_OBJECT
public:
    // `table` must outlive the page; `schemeSource` is a copy of it that the page may change
    // to read the colours of a scheme.
    CSettingsColorsPage(CColorTable& table, std::unique_ptr<CColorTable> schemeSource,
                        COLOR_PAGE_FORM form, ISettingsChoosers& choosers,
                        QWidget* parent = nullptr);
    ~CSettingsColorsPage() override;

    void Save() override;
    QComboBox* Schemes() const { return m_schemes; }

private:
    struct ROW_WIDGETS {
        QLabel* label = nullptr;
        CColorButton* background = nullptr;
        CColorButton* text = nullptr;
        QLabel* caption = nullptr;
        QCheckBox* bold = nullptr;
    };

    void ShowScheme(int scheme);
    // Draws the labels and captions in the buttons' colours.
    void UpdatePreviews();
    CColorButton* AddButton(int index, bool fixed, QPalette::ColorRole role);

    CColorTable& m_table;
    std::unique_ptr<CColorTable> m_schemeSource;
    COLOR_PAGE_FORM m_form;
    ISettingsChoosers& m_choosers;
    std::vector<ROW_WIDGETS> m_rows;
    QComboBox* m_schemes = nullptr;
};
