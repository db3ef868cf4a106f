// The folder view's find commands over the find tool bar's text: rows found by name, and
// "Find in Files", which looks for the text inside the listed files of both sides on a worker;
// and Copy, which copies the selected items' paths.
#include "ui/folder/FolderCompareView.h"

#include "folder/FolderCompareItem.h"
#include "folder/FolderItem.h"
#include "ui/adapters/QtConvert.h"
#include "ui/app/AppletFrame.h"
#include "ui/app/AppletStatusBar.h"
#include "ui/app/MainFrame.h"
#include "ui/dialogs/ProcessDialog.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderTreeView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr size_t READ_CHUNK = 1 << 20;

// ASCII letters compare without regard to case, whatever the locale; other bytes (those of
// UTF-8 sequences among them) as they are.
char FoldCase(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// Whether the regular file at `path` holds `needle` (already case-folded). A file that cannot
// be read, or that is no regular file (a pipe would block the search), holds nothing.
bool FileHoldsText(const std::string& path, const std::string& needle, const CProgress& progress)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat status {};
    bool found = false;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
        // The end of the last chunk stays in front of the next, so a match across the
        // boundary is found.
        std::string window;
        std::vector<char> chunk(READ_CHUNK);
        while (!found && !progress.StopRequested()) {
            const ssize_t count = ::read(fd, chunk.data(), chunk.size());
            if (count <= 0)
                break;
            const size_t kept = window.size();
            window.resize(kept + size_t(count));
            std::transform(chunk.begin(), chunk.begin() + count, window.begin() + long(kept),
                           FoldCase);
            found = std::search(window.begin(), window.end(), searcher) != window.end();
            window.erase(0, window.size() - std::min(window.size(), needle.size() - 1));
        }
    }
    ::close(fd);
    return found;
}

} // namespace

QString CFolderCompareView::FindBoxText() const
{
    auto* main = qobject_cast<CMainFrame*>(window());
    const QLineEdit* box = main ? main->ControlBarOf(ST_FOLDER_COMPARE).findText : nullptr;
    return box ? box->text() : QString();
}

bool CFolderCompareView::NameHoldsFindText(const CFolderCompareItem& item) const
{
    const QString text = FindBoxText();
    return !text.isEmpty() && !item.IsDots() &&
           ToQString(item.GetName()).contains(text, Qt::CaseInsensitive);
}

bool CFolderCompareView::FindName(int step)
{
    const std::vector<CFolderCompareItem*> rows = ShownRows();
    const int count = static_cast<int>(rows.size());
    if (count == 0)
        return false;
    const auto current = std::find(rows.begin(), rows.end(), CurrentItem());
    const int start =
        current == rows.end() ? (step > 0 ? count - 1 : 0) : int(current - rows.begin());
    // Round the rows once, from the one after the current row, back to it.
    for (int passed = 1; passed <= count; ++passed) {
        const int row = ((start + step * passed) % count + count) % count;
        if (!NameHoldsFindText(*rows[row]))
            continue;
        MakeCurrent(rows[row]);
        return true;
    }
    if (CAppletStatusBar* bar = StatusBar())
        bar->SetStatusText(tr("No name holds \"%1\".").arg(FindBoxText()), false);
    return false;
}

void CFolderCompareView::HighlightNames()
{
    std::vector<CFolderCompareItem*> found;
    for (CFolderCompareItem* row : ShownRows())
        if (NameHoldsFindText(*row))
            found.push_back(row);
    SelectItems(found);
}

void CFolderCompareView::CopySelectedPaths()
{
    const int side = FocusedSide(SIDE_LEFT);
    QStringList paths;
    for (const CFolderCompareItem* item : SelectedItems())
        if (item->HasSide(side))
            paths.append(ToQString(item->GetNode(side)->GetPath()));
    if (!paths.isEmpty())
        QGuiApplication::clipboard()->setText(paths.join('\n'));
}

void CFolderCompareView::FocusFindBox()
{
    auto* main = qobject_cast<CMainFrame*>(window());
    if (QLineEdit* box = main ? main->ControlBarOf(ST_FOLDER_COMPARE).findText : nullptr) {
        box->setFocus(Qt::ShortcutFocusReason);
        box->selectAll();
    }
}

int CFolderCompareView::FindInFiles()
{
    const QString text = FindBoxText();
    if (text.isEmpty()) {
        FocusFindBox();
        return -1;
    }
    // What the worker reads is copied here; the rows are found again by their relative
    // paths afterwards, as the listing may have been read anew meanwhile.
    struct FILE_PAIR {
        std::string relativePath;
        std::string paths[2];
    };
    std::vector<FILE_PAIR> files;
    for (const CFolderCompareItem* row : ShownRows()) {
        if (row->IsDots() || row->IsDirectory())
            continue;
        FILE_PAIR pair{row->GetRelativePath(), {}};
        for (int side = 0; side < 2; ++side)
            if (row->SideExists(side))
                pair.paths[side] = row->GetNode(side)->GetPath();
        files.push_back(std::move(pair));
    }
    std::string needle = text.toStdString();
    std::transform(needle.begin(), needle.end(), needle.begin(), FoldCase);
    std::vector<char> holds(files.size(), 0);

    CProcessDialog dialog(tr("Find in Files"), tr("Looking for \"%1\" in the files...").arg(text),
                          PROCESS_PROGRESS_BAR | PROCESS_CANCEL_BUTTON, this);
    const int status = dialog.Run([&](const CProgress& progress) {
        progress.SetRange(files.size());
        for (size_t index = 0; index < files.size(); ++index) {
            if (progress.StopRequested())
                return TASK_STOPPED;
            progress.SetPosition(index);
            for (const std::string& path : files[index].paths) {
                if (path.empty())
                    continue;
                progress.SetText(path);
                if (FileHoldsText(path, needle, progress)) {
                    holds[index] = 1;
                    break;
                }
            }
        }
        return progress.StopRequested() ? TASK_STOPPED : 0;
    });
    CAppletStatusBar* bar = StatusBar();
    if (status != 0) {
        if (bar)
            bar->SetStatusText(tr("Find in Files was stopped."), false);
        return status;
    }
    std::set<std::string> holding;
    for (size_t index = 0; index < files.size(); ++index)
        if (holds[index])
            holding.insert(files[index].relativePath);
    std::vector<CFolderCompareItem*> found;
    for (CFolderCompareItem* row : ShownRows())
        if (!row->IsDots() && !row->IsDirectory() && holding.count(row->GetRelativePath()))
            found.push_back(row);
    SelectItems(found);
    if (bar)
        bar->SetStatusText(
            found.empty() ? tr("No file holds \"%1\".").arg(text)
                          : tr("%n file(s) hold \"%1\".", nullptr, int(found.size())).arg(text),
            false);
    return 0;
}
