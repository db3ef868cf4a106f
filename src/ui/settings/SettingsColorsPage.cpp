/*
 * Builds a colour page from a COLOR_PAGE_FORM. Each row gets a label, optional background and text
 * CColorButtons, a caption and a bold box, placed in grid columns 0 to 4. The buttons start from
 * m_table. A preset or "&Defaults" reads scheme colours from m_schemeSource, a separate table, so
 * m_table changes only in Save. Each chosen colour, toggled bold box or shown scheme calls
 * UpdatePreviews, which repaints labels and captions from the buttons' Shown colours. m_rows is
 * parallel to m_form.rows by position, and ShowScheme, UpdatePreviews and Save all rely on that.
 */
#include "ui/settings/SettingsColorsPage.h"

#include "store/settings/ColorTable.h"
#include "ui/settings/SettingsChoosers.h"
#include "ui/widgets/ReadableColour.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Paints a label's text and background, the text kept readable on the background: dark on the
// light colours of the tables, in a dark window too.
void Paint(QLabel* label, const QColor& background, const QColor& text)
{
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, background);
    // ReadableOn receives whether the background's luma is below 128 along with the text and
    // background colours. Its result becomes the label's text colour.
    colours.setColor(QPalette::WindowText, ReadableOn(text, background, Luma(background) < 128));
    label->setPalette(colours);
    // Without auto-fill the label would not paint its Window colour as a background.
    label->setAutoFillBackground(true);
}

} // namespace

CSettingsColorsPage::CSettingsColorsPage(CColorTable& table,
                                         std::unique_ptr<CColorTable> schemeSource,
                                         COLOR_PAGE_FORM form, ISettingsChoosers& choosers,
                                         QWidget* parent)
    : CSettingsPage(parent), m_table(table), m_schemeSource(std::move(schemeSource)),
      m_form(std::move(form)), m_choosers(choosers)
{
    auto* layout = new QVBoxLayout(this);
    if (!m_form.schemes.isEmpty()) {
        m_schemes = new QComboBox(this);
        m_schemes->addItems(m_form.schemes);
        // The scheme the colours equal, or none.
        m_schemes->setCurrentIndex(table.FindScheme());
        auto* label = new QLabel(tr("&Presets:"), this);
        label->setBuddy(m_schemes);
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(m_schemes, 1);
        layout->addLayout(row);
        // activated fires only on a user choice, so the setCurrentIndex above does not load a
        // scheme.
        connect(m_schemes, &QComboBox::activated, this, &CSettingsColorsPage::ShowScheme);
    }
    auto* grid = new QGridLayout;
    int line = 0;
    for (const COLOR_ROW& row : m_form.rows) {
        ROW_WIDGETS widgets;
        widgets.label = new QLabel(row.label, this);
        widgets.label->setMargin(2);
        grid->addWidget(widgets.label, line, 0);
        // A background button is made when the row has a background index. A fixed row with no
        // text index also gets one, even when its background index is -1, so it shows at least one
        // palette swatch.
        if (row.background >= 0 || (row.fixed && row.text < 0)) {
            widgets.background = AddButton(row.background, row.fixed, QPalette::Base);
            grid->addWidget(widgets.background, line, 1);
        }
        // A text button is made when the row has a text index. A fixed row with a caption also
        // gets one, so the caption can be shown in the palette's text colour.
        if (row.text >= 0 || (row.fixed && !row.textCaption.isEmpty())) {
            widgets.text = AddButton(row.text, row.fixed, QPalette::Text);
            grid->addWidget(widgets.text, line, 2);
        }
        if (!row.textCaption.isEmpty()) {
            widgets.caption = new QLabel(row.textCaption, this);
            widgets.caption->setMargin(2);
            grid->addWidget(widgets.caption, line, 3);
        }
        if (row.bold) {
            widgets.bold = new QCheckBox(tr("Bold"), this);
            // A row with no text index starts unchecked, because bold is stored under the text
            // index.
            widgets.bold->setChecked(row.text >= 0 && table.IsBold(row.text));
            connect(widgets.bold, &QCheckBox::toggled, this, &CSettingsColorsPage::UpdatePreviews);
            grid->addWidget(widgets.bold, line, 4);
        }
        m_rows.push_back(widgets);
        ++line;
    }
    // Only the empty column 5 stretches, which keeps columns 0 to 4 at their natural widths.
    grid->setColumnStretch(5, 1);
    layout->addLayout(grid);
    if (m_form.defaultsButton) {
        auto* defaults = new QPushButton(tr("&Defaults"), this);
        // Loads scheme 0 into the buttons without saving it and without moving the drop-down.
        connect(defaults, &QPushButton::clicked, this, [this] { ShowScheme(0); });
        auto* row = new QHBoxLayout;
        row->addWidget(defaults);
        row->addStretch();
        layout->addLayout(row);
    }
    layout->addStretch();
    // No signal fires while the rows are built, so the labels are painted once here.
    UpdatePreviews();
}

CSettingsColorsPage::~CSettingsColorsPage() = default;

CColorButton* CSettingsColorsPage::AddButton(int index, bool fixed, QPalette::ColorRole role)
{
    // Index -1 reaches here only for fixed rows, as the constructor's conditions show. Those rows
    // paint the palette's colour, so the 0 is never shown or saved.
    auto* button = new CColorButton(index >= 0 ? m_table.GetColor(index) : 0, m_choosers, this);
    if (fixed)
        button->FixToPalette(role);
    // A changed button leaves the drop-down as it is: it named where the colours came from.
    connect(button, &CColorButton::ColorChosen, this, &CSettingsColorsPage::UpdatePreviews);
    return button;
}

void CSettingsColorsPage::ShowScheme(int scheme)
{
    // Only the copy switches scheme. m_table keeps its colours until Save.
    m_schemeSource->SetScheme(scheme);
    for (size_t at = 0; at < m_rows.size(); ++at) {
        const COLOR_ROW& row = m_form.rows[at];
        const ROW_WIDGETS& widgets = m_rows[at];
        // Fixed rows keep showing the window's colours whatever the scheme.
        if (row.fixed)
            continue;
        // SetColor does not emit ColorChosen, so the repaint is done once at the end.
        if (widgets.background && row.background >= 0)
            widgets.background->SetColor(m_schemeSource->GetColor(row.background));
        if (widgets.text && row.text >= 0)
            widgets.text->SetColor(m_schemeSource->GetColor(row.text));
        if (widgets.bold && row.text >= 0)
            widgets.bold->setChecked(m_schemeSource->IsBold(row.text));
    }
    UpdatePreviews();
}

void CSettingsColorsPage::UpdatePreviews()
{
    const QPalette& colours = palette();
    QColor sampleBackground = colours.color(QPalette::Base);
    // The sample background is the button of a row whose background index equals sampleBackground.
    // If several rows match, the last one wins. With no match it stays the palette's Base colour.
    if (m_form.sampleBackground >= 0)
        for (size_t at = 0; at < m_rows.size(); ++at)
            if (m_form.rows[at].background == m_form.sampleBackground && m_rows[at].background)
                sampleBackground = m_rows[at].background->Shown();
    for (const ROW_WIDGETS& widgets : m_rows) {
        const QColor background =
            widgets.background ? widgets.background->Shown() : colours.color(QPalette::Base);
        const QColor text = widgets.text ? widgets.text->Shown() : colours.color(QPalette::Text);
        // With a shared sample background, labels use the plain window colours and only captions
        // show the chosen colours. Otherwise each label is drawn in its own row's colours.
        Paint(widgets.label,
              m_form.sampleBackground >= 0 ? colours.color(QPalette::Window) : background,
              m_form.sampleBackground >= 0 ? colours.color(QPalette::WindowText) : text);
        if (widgets.caption) {
            Paint(widgets.caption, m_form.sampleBackground >= 0 ? sampleBackground : background,
                  text);
            QFont font = widgets.caption->font();
            // The caption is bold only when the row has a bold box and it is checked.
            font.setBold(widgets.bold && widgets.bold->isChecked());
            widgets.caption->setFont(font);
        }
    }
}

void CSettingsColorsPage::Save()
{
    for (size_t at = 0; at < m_rows.size(); ++at) {
        const COLOR_ROW& row = m_form.rows[at];
        const ROW_WIDGETS& widgets = m_rows[at];
        // Fixed rows never write to the table.
        if (row.fixed)
            continue;
        if (widgets.background && row.background >= 0) {
            m_table.SetColor(row.background, widgets.background->Color());
            // The twin index receives the same colour as the background index.
            if (row.backgroundTwin >= 0)
                m_table.SetColor(row.backgroundTwin, widgets.background->Color());
        }
        if (widgets.text && row.text >= 0)
            m_table.SetColor(row.text, widgets.text->Color());
        if (widgets.bold && row.text >= 0)
            m_table.SetBold(row.text, widgets.bold->isChecked());
    }
}
