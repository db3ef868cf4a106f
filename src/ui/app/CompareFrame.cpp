/*
 * One comparison window. Open clones the session, gets the view for its kind from the factory, and
 * connects the view's signals before the view opens the comparison. The window takes its titles
 * from the two paths in the session, and an empty side is numbered from a counter shared by the
 * whole process. Commands go to the view first, and the window handles the path, save and
 * command-line commands the view leaves. Each Changed from the view refreshes the status bar and
 * the title.
 */
#include "ui/app/CompareFrame.h"

#include "platform/Prompt.h"
#include "store/persist/ComparisonFileIO.h"
#include "store/session/SessionFactory.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/adapters/QtConvert.h"
#include "ui/app/CompareStatusBar.h"
#include "ui/app/ComparisonView.h"
#include "ui/app/ViewFactory.h"
#include "ui/dialogs/CommandLineDialog.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// The next untitled number, shared by every comparison window in the process.
int g_nextUntitled = 1;

// The text after the last path separator.
QString FileNamePart(const QString& path)
{
    // A path with no slash makes lastIndexOf return -1, so mid(0) returns the whole text.
    // "/a/b.txt" gives "b.txt".
    return path.mid(path.lastIndexOf('/') + 1);
}

} // namespace

CCompareFrame::CCompareFrame(const CViewFactory& views, IPrompt& prompt, IDesktopServices& desktop,
                             QWidget* parent)
    : CAppletFrame(parent), m_views(views), m_prompt(prompt), m_desktop(desktop),
      m_statusBar(new CCompareStatusBar)
{
}

CCompareFrame::~CCompareFrame() = default;

int CCompareFrame::Open(const CCompareSession& session, const std::string& comparisonFile)
{
    // If the clone fails, Open returns -1 before any view is made.
    m_session = CloneSession(session);
    if (!m_session)
        return -1;
    m_comparisonFile = comparisonFile;
    m_view = m_views.Create(m_session->type, this);
    SetContent(m_view, m_statusBar);
    // Connected before OpenComparison, so a Changed raised while the comparison opens already
    // updates the status and the title.
    connect(m_view, &CComparisonView::Changed, this, [this] {
        UpdateStatus();
        emit TitleChanged();
    });
    connect(m_view, &CComparisonView::SessionMoved, this, [this](const CCompareSession& moved) {
        // If the moved session cannot be cloned, the window keeps its old session.
        if (std::unique_ptr<CCompareSession> copy = CloneSession(moved)) {
            m_session = std::move(copy);
            emit TitleChanged();
        }
    });
    if (m_view->OpenComparison(*m_session) != 0)
        return -1;
    // The session is marked opened only after the view has accepted it.
    m_session->opened = true;
    UpdateStatus();
    return 0;
}

CCompareStatusBar* CCompareFrame::CompareStatusBar() const
{
    return m_statusBar;
}

void CCompareFrame::ResetUntitledCounter()
{
    g_nextUntitled = 1;
}

QString CCompareFrame::GetTitle(bool fullPaths, bool modifiedMarkers,
                                const QString& separator) const
{
    // Both sides get their numbers on the first call, even a side that has a path, and keep them
    // for the window's life. The first window to ask gets 1 and 2, the next gets 3 and 4.
    for (int& number : m_untitled)
        if (number == -1)
            number = g_nextUntitled++;
    // Before Open there is no session and the title is empty, but the numbers have already been
    // taken.
    if (!m_session)
        return QString();
    QString sides[2];
    for (int side = 0; side < 2; ++side) {
        const QString path = PathToQString(m_session->objects[side].path);
        if (path.isEmpty())
            sides[side] = tr("New %1").arg(m_untitled[side]);
        else
            sides[side] = fullPaths ? path : FileNamePart(path);
        // A side with unsaved changes is prefixed with "* ", as in "* a.txt".
        if (modifiedMarkers && m_view && m_view->IsSideModified(side))
            sides[side].prepend("* ");
    }
    // "a.txt" and "b.txt" give "a.txt : b.txt". ToolTip passes "\n" and full paths, so each side
    // gets its own line.
    return separator.isEmpty() ? sides[0] + " : " + sides[1] : sides[0] + separator + sides[1];
}

void CCompareFrame::SetLongTitle(bool longTitle)
{
    m_longTitle = longTitle;
    emit TitleChanged();
}

int CCompareFrame::Kind() const
{
    return m_session ? m_session->type : 0;
}

QString CCompareFrame::Title() const
{
    return GetTitle(m_longTitle, true);
}

QString CCompareFrame::ToolTip() const
{
    return GetTitle(true, true, "\n");
}

bool CCompareFrame::ShowsDifferences() const
{
    return m_view && m_view->HasDifferences();
}

bool CCompareFrame::SaveModified()
{
    // With no view there is nothing to save, and the window may close.
    return !m_view || m_view->SaveModified(m_prompt, GetTitle(true, true));
}

bool CCompareFrame::QueryCommand(CommandId id, COMMAND_STATE& state)
{
    // The view answers first. Only the commands it does not handle reach the switch below.
    if (m_view && m_view->QueryCommand(id, state))
        return true;
    switch (id) {
    case ID_COPY_LEFT_PATH:
        state.enabled = m_session && m_session->HasPath(0);
        return true;
    case ID_COPY_RIGHT_PATH:
        state.enabled = m_session && m_session->HasPath(1);
        return true;
    case ID_COPY_BOTH_PATHS:
        state.enabled = m_session && (m_session->HasPath(0) || m_session->HasPath(1));
        return true;
    case ID_SAVE_COMPARISON:
    case ID_GENERATE_COMMAND_LINE:
        state.enabled = m_session != nullptr;
        return true;
    default:
        return CAppletFrame::QueryCommand(id, state);
    }
}

bool CCompareFrame::OnCommand(CommandId id)
{
    // The base class sees every command before the view does.
    CAppletFrame::OnCommand(id);
    if (m_view && m_view->OnCommand(id))
        return true;
    // Without a session, the path, save and command-line commands are not handled.
    if (!m_session)
        return false;
    const QString left = PathToQString(m_session->objects[0].path);
    const QString right = PathToQString(m_session->objects[1].path);
    switch (id) {
    case ID_COPY_LEFT_PATH:
        CopyToClipboard(left);
        return true;
    case ID_COPY_RIGHT_PATH:
        CopyToClipboard(right);
        return true;
    case ID_COPY_BOTH_PATHS:
        // Joined by the Linux line break.
        CopyToClipboard(left + "\n" + right);
        return true;
    case ID_SAVE_COMPARISON:
        SaveComparison();
        return true;
    case ID_GENERATE_COMMAND_LINE: {
        // Modal: exec returns only when the dialog is closed.
        CCommandLineDialog dialog(*m_session, m_prompt, m_desktop, this);
        dialog.exec();
        return true;
    }
    default:
        return false;
    }
}

void CCompareFrame::CopyToClipboard(const QString& text) const
{
    QGuiApplication::clipboard()->setText(text);
}

void CCompareFrame::SaveComparison()
{
    const QString path =
        m_desktop.ChooseSaveFile(this, tr("Save Comparison"), COMPARISON_FILE_FILTER, "cmp");
    if (path.isEmpty())
        return;
    std::string errorText;
    const std::string file = QStringToPath(path);
    // Saves a list holding this one session. On failure the error is shown and the recorded
    // comparison file stays as it was.
    if (CComparisonFileIO::Save(file, {m_session.get()}, -1, &errorText) != 0) {
        ShowError(&m_prompt, errorText);
        return;
    }
    // The file is recorded only after a successful save, and only then is the signal sent.
    m_comparisonFile = file;
    emit ComparisonFileSaved(file);
}

void CCompareFrame::UpdateStatus()
{
    if (!m_view)
        return;
    // A null icon clears the state pane's picture.
    m_statusBar->SetState(QIcon(), m_view->StateText());
    m_statusBar->SetSideTexts(m_view->SideStatusTexts());
}
