#include "TextPathBar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

QToolButton* MakeButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

CTextPathBar::CTextPathBar(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)),
      m_properties(MakeButton(tr("i"), tr("File Properties"), this))
{
    m_edit->setPlaceholderText(tr("(no file chosen)"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    QToolButton* go = MakeButton(tr("Go"), tr("Open the file typed here on this side"), this);
    QToolButton* change = MakeButton(QStringLiteral("..."), tr("Choose another file"), this);
    layout->addWidget(go);
    layout->addWidget(change);
    layout->addWidget(m_properties);
    connect(m_edit, &QLineEdit::returnPressed, this, &CTextPathBar::GoRequested);
    connect(m_edit, &QLineEdit::textEdited, this, &CTextPathBar::ClearMark);
    connect(go, &QToolButton::clicked, this, &CTextPathBar::GoRequested);
    connect(change, &QToolButton::clicked, this, &CTextPathBar::ChangeRequested);
    connect(m_properties, &QToolButton::clicked, this, &CTextPathBar::PropertiesRequested);
}

void CTextPathBar::SetPath(const QString& path)
{
    m_edit->setText(path);
    m_edit->setCursorPosition(0);
    ClearMark();
}

QString CTextPathBar::TypedPath() const
{
    return m_edit->text().trimmed();
}

void CTextPathBar::MarkRefused(const QString& reason)
{
    QPalette marked = m_edit->palette();
    marked.setColor(QPalette::Base, QColor(255, 224, 224));
    marked.setColor(QPalette::Text, QColor(0, 0, 0));
    m_edit->setPalette(marked);
    m_edit->setToolTip(reason);
    m_refused = true;
}

void CTextPathBar::ClearMark()
{
    m_edit->setPalette(QPalette());
    m_edit->setToolTip(m_edit->text());
    m_refused = false;
}

void CTextPathBar::SetPropertiesEnabled(bool enabled)
{
    m_properties->setEnabled(enabled);
}
