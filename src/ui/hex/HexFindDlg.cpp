/*
 * Builds the Find dialog: an editable list of recent searches preset with the given text, a line
 * saying how that text will be read, Up/Down direction with Down preselected, and Find Next and
 * Highlight All buttons. Each button records its action before accepting. Run returns that action,
 * and the caller then reads Text and IsForward.
 */
#include "ui/hex/HexFindDlg.h"

#include "ui/adapters/QtConvert.h"

#include "hex/HexSearch.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

CHexFindDlg::CHexFindDlg(const std::vector<std::string>& recent, const std::string& text,
                         bool upperCase, QWidget* parent)
    : QDialog(parent), m_text(new QComboBox(this)), m_reading(new QLabel(this)),
      m_up(new QRadioButton(tr("&Up"), this)), m_down(new QRadioButton(tr("&Down"), this))
{
    setWindowTitle(tr("Find"));
    m_text->setEditable(true);
    // NoInsert keeps Enter from adding the typed text to the list of recent searches.
    m_text->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& entry : recent)
        m_text->addItem(ToQString(entry));
    m_text->setEditText(ToQString(text));
    m_text->setMinimumContentsLength(24);
    m_reading->setWordWrap(true);
    m_reading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The reading uses the pane's case of hex digits and is left blank while the text is empty.
    const auto showReading = [this, upperCase](const QString& typed) {
        m_reading->setText(
            typed.isEmpty() ? QString() : ToQString(DescribeSearchText(ToUtf8(typed), upperCase)));
    };
    connect(m_text, &QComboBox::editTextChanged, this, showReading);
    // The preset text was set before the connection, so its reading is shown here once by hand.
    showReading(m_text->currentText());
    auto* label = new QLabel(tr("&Find What:"), this);
    label->setBuddy(m_text);
    m_down->setChecked(true);
    auto* direction = new QGroupBox(tr("Direction"), this);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* next = buttons->addButton(tr("Find Next"), QDialogButtonBox::AcceptRole);
    QPushButton* all = buttons->addButton(tr("&Highlight All"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, [this] {
        m_action = Action::FindNext;
        accept();
    });
    connect(all, &QPushButton::clicked, this, [this] {
        m_action = Action::HighlightAll;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_text, 1);
    layout->addLayout(row);
    layout->addWidget(m_reading);
    layout->addWidget(direction);
    layout->addWidget(buttons);
}

CHexFindDlg::Action CHexFindDlg::Run()
{
    // Reset so that a choice from an earlier Run is not returned again. Esc, closing the window
    // and Cancel all reject the dialog, so they all yield Cancel.
    m_action = Action::Cancel;
    return exec() == QDialog::Accepted ? m_action : Action::Cancel;
}

std::string CHexFindDlg::Text() const
{
    // The text in the edit field, whether typed or chosen from the list, as UTF-8.
    return ToUtf8(m_text->currentText());
}

bool CHexFindDlg::IsForward() const
{
    return m_down->isChecked();
}

QString CHexFindDlg::Reading() const
{
    return m_reading->text();
}
