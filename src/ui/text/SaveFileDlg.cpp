#include "ui/text/SaveFileDlg.h"

#include "platform/FileSystem.h"
#include "platform/Prompt.h"
#include "syntax/SyntaxParserFactory.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/adapters/QtConvert.h"
#include "ui/text/EncodingBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The width of the type box, in characters; longer entries are cut in the closed box.
constexpr int kTypeBoxCharacters = 40;

// The languages' file types as the chooser reads them: "C/C++ Files (*.c *.cpp)".
QStringList FileTypeFilters()
{
    return ChooserFilters(CSyntaxParserFactory::Instance().FilterString(
        CSyntaxParserFactory::PRESET_FILTER_TEMPLATE));
}

} // namespace

bool CSaveFileDlg::Ask(const QString& title, TEXT_SAVE_AS_CHOICE& choice,
                       const CSyntaxParser* language, IDesktopServices& desktop, IPrompt* prompt,
                       QWidget* parent)
{
    CSaveFileDlg dialog(title, choice,
                        language ? ToQString(language->Definition().name) : QString(), desktop,
                        prompt, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.Choice();
    return !choice.path.empty();
}

CSaveFileDlg::CSaveFileDlg(const QString& title, const TEXT_SAVE_AS_CHOICE& choice,
                           const QString& language, IDesktopServices& desktop, IPrompt* prompt,
                           QWidget* parent)
    : QDialog(parent), m_desktop(desktop), m_prompt(prompt), m_proposed(PathToQString(choice.path)),
      m_path(new QLineEdit(m_proposed, this)), m_type(new QComboBox(this)),
      m_eol(new CEolModeBox(choice.eolMode, this)),
      m_encoding(new CEncodingBox(choice.encodingKind, choice.codePage, this)),
      m_browse(new QPushButton(tr("&Browse..."), this)), m_filters(FileTypeFilters())
{
    setWindowTitle(title);
    for (const QString& filter : m_filters)
        m_type->addItem(filter);
    const int own = int(m_filters.indexOf(
        QRegularExpression("^" + QRegularExpression::escape(language + " Files") + " \\(.*")));
    m_type->setCurrentIndex(std::max(0, own));
    // The list of every supported type is one very long entry: it must not widen the dialog.
    m_type->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_type->setMinimumContentsLength(kTypeBoxCharacters);

    connect(m_browse, &QPushButton::clicked, this, &CSaveFileDlg::Browse);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_browse);
    auto* form = new QFormLayout;
    // A row of a layout gets no buddy from the form: the label is given its own.
    auto* pathLabel = new QLabel(tr("File &name:"), this);
    pathLabel->setBuddy(m_path);
    form->addRow(pathLabel, pathRow);
    form->addRow(tr("Save as &type:"), m_type);
    form->addRow(tr("&Line endings:"), m_eol);
    form->addRow(tr("&Encoding:"), m_encoding);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSaveFileDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QPushButton* save = buttons->button(QDialogButtonBox::Save);
    connect(m_path, &QLineEdit::textChanged, save,
            [save](const QString& text) { save->setEnabled(!text.trimmed().isEmpty()); });
    save->setEnabled(!m_proposed.isEmpty());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(560, sizeHint().height());
}

void CSaveFileDlg::Browse()
{
    // The chosen type first, so that the chooser starts on it.
    QStringList filters = m_filters;
    if (m_type->currentIndex() > 0)
        filters.move(m_type->currentIndex(), 0);
    const QString path =
        m_desktop.ChooseSaveFile(this, windowTitle(), filters.join(";;"), QString());
    if (path.isEmpty())
        return;
    m_browsed = path;
    m_path->setText(path);
}

void CSaveFileDlg::accept()
{
    const std::string path = QStringToPath(m_path->text());
    // A typed name of another existing file is replaced only when the user says so; the
    // chooser of Browse has asked already.
    FINDDATA existing;
    if (m_path->text() != m_proposed && m_path->text() != m_browsed &&
        GetFindData(path, existing) && !IsExistingFolder(path) &&
        AskYesNo(m_prompt, path + " already exists.\nDo you want to replace it?") !=
            PromptAnswer::Yes)
        return;
    QDialog::accept();
}

TEXT_SAVE_AS_CHOICE CSaveFileDlg::Choice() const
{
    TEXT_SAVE_AS_CHOICE choice;
    choice.path = QStringToPath(m_path->text());
    m_encoding->Chosen(choice.encodingKind, choice.codePage);
    choice.eolMode = m_eol->Chosen();
    return choice;
}
