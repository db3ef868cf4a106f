/*
 * Runs the external quorvane-shell program to read and change the file-manager menus and the git
 * and Subversion integration, and lays out the page that shows them. RunShellTool hands RunWaiting
 * to a CBackgroundTask and spins a local event loop until the task posts its end message, so the
 * window keeps painting while the tool runs. ReadState parses the "status" output into the boxes
 * and remembers what it read. Save compares the boxes with those remembered states, runs a step
 * only where a state changed, and then reads the state again. When ReadState failed, Save stores
 * only the two menu options.
 */
#include "ui/settings/SettingsIntegrationPage.h"

#include "platform/BackgroundTask.h"
#include "platform/Prompt.h"
#include "store/settings/AppSettings.h"
#include "store/settings/SettingsStore.h"
#include "ui/adapters/QtConvert.h"
#include "ui/adapters/QtMessagePoster.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QProcess>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The id the worker's end message is posted with; the handler in RunShellTool does not look at it.
constexpr uint32_t MSG_SHELL_TOOL_ENDED = 1;
constexpr const char* SHELL_TOOL = "quorvane-shell";
// Store section under which Save writes the two menu options before it runs --register.
constexpr const char* SHELL_OPTIONS = "Integration\\Shell";

// A copy beside the application's own executable wins over one on the search path; when neither is
// found the result is empty, which RunWaiting reports as "not found".
QString ShellToolPath()
{
    const QString beside = QCoreApplication::applicationDirPath() + "/" + SHELL_TOOL;
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStandardPaths::findExecutable(SHELL_TOOL);
}

// The whole run, on the worker thread.
SHELL_TOOL_RESULT RunWaiting(const QString& program, const QStringList& arguments, int limitMs)
{
    // exitStatus starts at -1, so each early return below reports a failure without setting it.
    SHELL_TOOL_RESULT result;
    if (program.isEmpty()) {
        result.errors = "The program quorvane-shell was not found beside Quorvane or on the "
                        "search path.";
        return result;
    }
    // Each wait may use the full limit, so a run can last up to about twice limitMs (start, then
    // finish).
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(limitMs)) {
        result.errors = "The program \"" + ToUtf8(program) +
                        "\" could not be started: " + ToUtf8(process.errorString()) + ".";
        return result;
    }
    // With standard input closed, the tool reads end of input at once instead of blocking on input
    // that never comes.
    process.closeWriteChannel();
    if (!process.waitForFinished(limitMs)) {
        // After a timeout the process is killed and given one more second to be reaped. The
        // message uses whole seconds: 30000 ms reads "30 seconds", 1500 ms reads "1 seconds".
        process.kill();
        process.waitForFinished(1000);
        result.errors = "The program \"" + ToUtf8(program) + "\" did not end within " +
                        std::to_string(limitMs / 1000) + " seconds and was stopped.";
        return result;
    }
    // Both streams are read only after the process has ended; errors takes the trimmed standard
    // error, which a crash message then replaces.
    result.output = process.readAllStandardOutput().toStdString();
    result.errors = QString::fromUtf8(process.readAllStandardError()).trimmed().toStdString();
    if (process.exitStatus() != QProcess::NormalExit) {
        result.errors = "The program \"" + ToUtf8(program) + "\" ended abnormally.";
        return result;
    }
    // Only a normal exit sets exitStatus, so a crashed tool keeps -1, like one that timed out.
    result.exitStatus = process.exitCode();
    return result;
}

// The value of "name: value" in the status text, or empty.
std::string StatusValue(const std::string& status, const std::string& name)
{
    // Lines are scanned in order and the first one starting with "name: " wins; for "shell:
    // 2\ngit: on" and name "git" the result is "on". A name with no line gives an empty string.
    const std::string key = name + ": ";
    size_t at = 0;
    while (at < status.size()) {
        size_t end = status.find('\n', at);
        if (end == std::string::npos)
            end = status.size();
        // compare stops at the end of the string, so a last line shorter than the key does not
        // match and raises no error.
        if (status.compare(at, key.size(), key) == 0)
            return status.substr(at + key.size(), end - at - key.size());
        // Past the last line, at goes beyond the size and the loop ends.
        at = end + 1;
    }
    return {};
}

} // namespace

SHELL_TOOL_RESULT RunShellTool(const QStringList& arguments, int limitMs)
{
    // The worker writes into result through a reference; the caller reads it only after task.Wait,
    // so the two threads never use it at the same time.
    SHELL_TOOL_RESULT result;
    QEventLoop loop;
    // Set by the end message; when it is already set, exec is skipped, since nothing else would
    // quit the loop.
    bool ended = false;
    CQtMessagePoster poster(&loop, [&](uint32_t, const MessagePayload&) {
        ended = true;
        loop.quit();
    });
    const QString program = ShellToolPath();
    CBackgroundTask task;
    const int started = task.Start(
        [&result, program, arguments, limitMs](const CProgress&) -> std::optional<MessagePayload> {
            result = RunWaiting(program, arguments, limitMs);
            return MessagePayload{};
        },
        nullptr, &poster, MSG_SHELL_TOOL_ENDED);
    // A nonzero return means no worker ran: result keeps -1 and the loop is never entered.
    if (started != 0) {
        result.errors = "No thread could be started to run quorvane-shell.";
        return result;
    }
    // The window keeps painting; input waits, so that the dialog is not used half applied.
    if (!ended)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Waits for the worker to finish, so result is complete before it is returned and before the
    // task and loop go out of scope.
    task.Wait();
    return result;
}

// m_shell is tristate so that a partial install can be shown. The two option boxes start from the
// stored settings, while ReadState sets the three integration boxes by running the tool before the
// page is first shown.
CSettingsIntegrationPage::CSettingsIntegrationPage(CAppSettings& settings, IPrompt& prompt,
                                                   QWidget* parent)
    : CSettingsPage(parent), m_settings(settings), m_prompt(prompt),
      m_shell(new QCheckBox(tr("Integrate Quorvane into &file manager context menus"), this)),
      m_cascaded(AddBox(tr("C&ascaded context menu"), settings.m_shellCascaded)),
      m_background(
          AddBox(tr("&Include context menu in folder background"), settings.m_shellBackground)),
      m_git(new QCheckBox(tr("Integrate with &git"), this)),
      m_svn(new QCheckBox(tr("Integrate with &Subversion"), this))
{
    m_shell->setTristate(true);
    auto* shellGroup = new QGroupBox(tr("File Manager Integration"), this);
    auto* shellLayout = new QVBoxLayout(shellGroup);
    for (QCheckBox* box : {m_shell, m_cascaded, m_background})
        shellLayout->addWidget(box);
    auto* toolGroup = new QGroupBox(tr("Version Control Tools"), this);
    auto* toolLayout = new QVBoxLayout(toolGroup);
    toolLayout->addWidget(m_git);
    toolLayout->addWidget(m_svn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shellGroup);
    layout->addWidget(toolGroup);
    layout->addStretch();
    // A click moves between checked and unchecked; "some" is only ever read.
    connect(m_shell, &QCheckBox::clicked, this, [this](bool checked) {
        m_shell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        // The option boxes follow the new state of the menu box.
        UpdateEnabling();
    });
    ReadState();
}

void CSettingsIntegrationPage::ReadState()
{
    // Any status other than 0, including -1 for a run that did not start or end, counts as unread.
    // The three integration boxes are then disabled with their checks left as they were, and Save
    // skips the tool.
    const SHELL_TOOL_RESULT status = RunShellTool({"status"});
    m_stateRead = status.exitStatus == 0;
    if (!m_stateRead) {
        ShowError(&m_prompt, "The state of the integration could not be read. " + status.errors);
        for (QCheckBox* box : {m_shell, m_git, m_svn})
            box->setEnabled(false);
        UpdateEnabling();
        return;
    }
    // A missing or non-numeric "shell" line reads as 0; any value other than 1 or 2 shows as
    // unchecked.
    m_shellState = std::atoi(StatusValue(status.output, "shell").c_str());
    m_shell->setEnabled(true);
    m_shell->setCheckState(m_shellState == 2   ? Qt::Checked
                           : m_shellState == 1 ? Qt::PartiallyChecked
                                               : Qt::Unchecked);
    m_shell->setToolTip(m_shellState == 1 ? tr("The menus are installed for some file managers "
                                               "only; check the box to install them for all.")
                                          : QString());
    // git and svn are handled alike. Only "on" or "off" enables a box; any other value, including
    // a missing line, disables it and shows it unchecked, so Save leaves that client alone.
    const std::pair<QCheckBox*, bool*> clients[] = {{m_git, &m_gitOn}, {m_svn, &m_svnOn}};
    const char* names[] = {"git", "svn"};
    for (int index = 0; index < 2; ++index) {
        const std::string state = StatusValue(status.output, names[index]);
        auto [box, on] = clients[index];
        *on = state == "on";
        box->setEnabled(state == "on" || state == "off");
        box->setChecked(*on);
    }
    UpdateEnabling();
}

void CSettingsIntegrationPage::UpdateEnabling()
{
    // The menu options stay usable while the menus are wanted for all file managers or kept for
    // some.
    const bool menus = m_shell->checkState() != Qt::Unchecked;
    m_cascaded->setEnabled(menus);
    m_background->setEnabled(menus);
}

bool CSettingsIntegrationPage::Step(const QStringList& arguments)
{
    // A failure from a run that did not start, timed out or crashed (-1) gets no exit status in
    // the message. For arguments {"--git"}, exit 3 and standard error "denied", the text reads
    // "quorvane-shell --git failed with exit status 3. denied".
    const SHELL_TOOL_RESULT result = RunShellTool(arguments);
    if (result.exitStatus == 0)
        return true;
    std::string message = "quorvane-shell " + ToUtf8(arguments.join(' ')) + " failed";
    if (result.exitStatus > 0)
        message += " with exit status " + std::to_string(result.exitStatus);
    message += ".";
    if (!result.errors.empty())
        message += " " + result.errors;
    ShowError(&m_prompt, message);
    return false;
}

void CSettingsIntegrationPage::Save()
{
    // Compared before the settings are overwritten below; the options are stored even when the
    // tool's state is unknown.
    const bool optionsChanged = m_cascaded->isChecked() != m_settings.m_shellCascaded ||
                                m_background->isChecked() != m_settings.m_shellBackground;
    m_settings.m_shellCascaded = m_cascaded->isChecked();
    m_settings.m_shellBackground = m_background->isChecked();
    if (!m_stateRead)
        return;
    const Qt::CheckState shell = m_shell->checkState();
    // Rebuilt from m_shellState with the same mapping that ReadState used to set the box.
    const Qt::CheckState initial = m_shellState == 2   ? Qt::Checked
                                   : m_shellState == 1 ? Qt::PartiallyChecked
                                                       : Qt::Unchecked;
    bool install = false;
    // A box changed to unchecked runs --unregister, and one changed to checked runs --register. A
    // box that is still partial can only have started partial, since clicks never reach that
    // state. A box left as it was registers again only when the options changed, so the menus
    // carry the new options.
    if (shell != initial && shell != Qt::PartiallyChecked) {
        // Step failures are told but not acted on; the later steps still run, and ReadState shows
        // what actually took effect.
        if (shell == Qt::Unchecked)
            Step({"--unregister"});
        else
            install = true;
    } else if (optionsChanged && shell != Qt::Unchecked) {
        install = true;
    }
    if (install) {
        // Menus that cannot ask for the options at run time carry them: the options reach the
        // store first, then the menus are written.
        CSettingsStore& store = CSettingsStore::User();
        store.WriteInt(SHELL_OPTIONS, "Cascaded", m_settings.m_shellCascaded ? 1 : 0);
        store.WriteInt(SHELL_OPTIONS, "Background", m_settings.m_shellBackground ? 1 : 0);
        Step({"--register"});
    }
    // Only an enabled box whose check differs from the state read runs a step.
    if (m_git->isEnabled() && m_git->isChecked() != m_gitOn)
        Step({m_git->isChecked() ? "--git" : "--no-git"});
    if (m_svn->isEnabled() && m_svn->isChecked() != m_svnOn)
        Step({m_svn->isChecked() ? "--svn" : "--no-svn"});
    // Reading again makes the boxes and remembered states match the tool's report, so a failed
    // step shows as not applied and the next Save compares against the new state.
    ReadState();
}
