// What the settings pages ask the user beyond their fields: a font and a colour. The program
// answers with the desktop's dialogs; tests answer from a script. Also the two widgets over
// them: a font sample with its "Font..." button, and a colour button.
#pragma once

#include "store/settings/Color.h"
#include "store/settings/LogFont.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <optional>

class ISettingsChoosers {
public:
    virtual ~ISettingsChoosers() = default;
    // The chosen font, the dialog starting on `font`; nothing when cancelled. `monospaced`
    // offers fixed-width faces only.
    virtual std::optional<CLogFont> ChooseFont(QWidget* parent, const CLogFont& font,
                                               bool monospaced) = 0;
    // The chosen colour, the dialog starting on `color`; nothing when cancelled.
    virtual std::optional<COLORREF> ChooseColor(QWidget* parent, COLORREF color) = 0;
};

// The desktop's font and colour dialogs.
class CQtSettingsChoosers : public ISettingsChoosers {
public:
    std::optional<CLogFont> ChooseFont(QWidget* parent, const CLogFont& font,
                                       bool monospaced) override;
    std::optional<COLORREF> ChooseColor(QWidget* parent, COLORREF color) override;
};

// "%s, %d": the face name and the point size of a stored font, the height turned into points
// with the screen's logical pixels per inch, so that the stored height does not follow the
// scale of the screen. A face the system lacks still shows its stored name.
QString FontSampleText(const CLogFont& font);

// A font sample and "&Font..." that changes it through the choosers.
class CFontRow : public QWidget {
    Q_OBJECT
public:
    CFontRow(const CLogFont& font, bool monospaced, ISettingsChoosers& choosers,
             QWidget* parent = nullptr);

    const CLogFont& Font() const { return m_font; }
    QLabel* Sample() const { return m_sample; }

private:
    void Choose();

    CLogFont m_font;
    bool m_monospaced;
    ISettingsChoosers& m_choosers;
    QLabel* m_sample;
};

// A button that shows a colour as a swatch and changes it through the choosers. A button
// fixed to a colour of the window (disabled) shows the palette's own colour.
class CColorButton : public QPushButton {
    Q_OBJECT
public:
    CColorButton(COLORREF color, ISettingsChoosers& choosers, QWidget* parent = nullptr);

    COLORREF Color() const { return m_color; }
    void SetColor(COLORREF color);
    // Shows `role` of the palette in force instead of a colour of its own, and is disabled.
    void FixToPalette(QPalette::ColorRole role);
    // The colour as painted: the stored one, or the palette's when fixed.
    QColor Shown() const;

signals:
    // The user chose a colour (not sent by SetColor).
    void ColorChosen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_color;
    ISettingsChoosers& m_choosers;
    std::optional<QPalette::ColorRole> m_fixedRole;
};
