/*
 * Shows the session's command line in a read-only box and rebuilds it from the session whenever
 * either check box toggles. The constructor connects both boxes to Regenerate and calls it once,
 * so the text is filled before the dialog is shown. Copy takes the box's text. Save writes the
 * kept string from the last Regenerate to a shell script.
 */
#include "ui/dialogs/CommandLineDialog.h"

#include "platform/Prompt.h"
#include "store/session/CommandScript.h"
#include "store/session/CompareSession.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/adapters/QtConvert.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CCommandLineDialog::CCommandLineDialog(const CCompareSession& session, IPrompt& prompt,
                                       IDesktopServices& desktop, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompt(prompt), m_desktop(desktop),
      m_text(new QPlainTextEdit(this)), m_abbreviated(new QCheckBox(tr("&Abbreviated"), this)),
      m_fullPath(new QCheckBox(tr("&Full Path"), this))
{
    setWindowTitle(tr("Command Line"));
    m_text->setReadOnly(true);
    m_text->setMinimumWidth(fontMetrics().averageCharWidth() * 70);
    // Abbreviated starts checked and Full Path starts unchecked. The Regenerate call at the end of
    // the constructor reads these states.
    m_abbreviated->setChecked(true);
    connect(m_abbreviated, &QCheckBox::toggled, this, &CCommandLineDialog::Regenerate);
    connect(m_fullPath, &QCheckBox::toggled, this, &CCommandLineDialog::Regenerate);

    auto* buttons = new QDialogButtonBox(this);
    connect(buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole), &QPushButton::clicked,
            this, &CCommandLineDialog::CopyToClipboard);
    connect(buttons->addButton(tr("&Save..."), QDialogButtonBox::ActionRole), &QPushButton::clicked,
            this, &CCommandLineDialog::SaveScript);
    connect(buttons->addButton(QDialogButtonBox::Close), &QPushButton::clicked, this,
            &QDialog::reject);

    auto* options = new QHBoxLayout;
    options->addWidget(m_abbreviated);
    options->addWidget(m_fullPath);
    options->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Command line scripts for the active comparison"), this));
    layout->addWidget(m_text, 1);
    layout->addLayout(options);
    layout->addWidget(buttons);
    Regenerate();
}

QString CCommandLineDialog::CommandLine() const
{
    return m_text->toPlainText();
}

void CCommandLineDialog::Regenerate()
{
    // Copy and Save both depend on this one call. Copy reads the box that is filled from this
    // result, and Save writes m_commandLine. The two outputs therefore stay in step only because
    // both are set here together.
    m_commandLine = m_session.GetCommandLine(m_fullPath->isChecked(), m_abbreviated->isChecked());
    m_text->setPlainText(PathToQString(m_commandLine));
}

void CCommandLineDialog::CopyToClipboard()
{
    // An empty command line leaves the clipboard unchanged instead of clearing it.
    if (!CommandLine().isEmpty())
        QGuiApplication::clipboard()->setText(CommandLine());
}

void CCommandLineDialog::SaveScript()
{
    const QString path =
        m_desktop.ChooseSaveFile(this, tr("Save"), tr("Shell Scripts (*.sh);;All Files (*)"), "sh");
    // An empty path from the chooser writes nothing and shows no message.
    if (path.isEmpty())
        return;
    std::string errorText;
    // Any nonzero result counts as a failure, and the text filled into errorText is shown through
    // the prompt.
    if (WriteCommandScript(QStringToPath(path), m_commandLine, errorText) != 0)
        ShowError(&m_prompt, errorText);
}
