/*
 * Lists the file types or folder names found under one or two folders and lets the user pick one.
 * It sets up a comparison session that scans all subfolders and runs the comparison on a
 * background task while a modal progress box offers Cancel; the listing comes back through a
 * shared vector. The worker's result is delivered through the poster, which records success and
 * closes the progress box. The entries then go into the preset pick dialog, each serving as both
 * name and pattern.
 */
#include "ui/sheets/InUsePicker.h"

#include "folder/FolderCompareDoc.h"
#include "platform/BackgroundTask.h"
#include "platform/FileSystem.h"
#include "platform/Progress.h"
#include "store/session/FilterParts.h"
#include "store/session/FolderCompareSession.h"
#include "ui/adapters/QtMessagePoster.h"
#include "ui/sheets/PresetPickDialog.h"

#include <QProgressDialog>

#include <memory>
#include <vector>

namespace {

// Message id the finished task is posted under.
constexpr uint32_t QM_IN_USE_LISTED = 1;
// Lists every level: a pattern is wanted for what lies below too.
constexpr uint32_t SCAN_ALL_SUBFOLDERS = 2;

} // namespace

std::optional<QString> PickInUse(InUseKind kind, const std::string& left, const std::string& right,
                                 QWidget* parent)
{
    // Made here, where the settings it reads belong; the worker alone uses it afterwards.
    auto document = std::make_shared<CFolderCompareDoc>();
    CFolderCompareSession session;
    // No methods are set; only the listing taken after Compare is used.
    session.methods = 0;
    session.options = SCAN_ALL_SUBFOLDERS;
    // A path that is not an existing folder is cleared, so that side has no path.
    session.objects[0].path = IsExistingFolder(left) ? left : std::string();
    session.objects[1].path = IsExistingFolder(right) ? right : std::string();
    // Shared with the worker, which fills it; it is read here only after task.Wait().
    auto found = std::make_shared<std::vector<std::string>>();

    // A range of 0 to 0 shows a busy indicator. Auto reset and auto close are off, so the box is
    // not closed by progress values.
    QProgressDialog progress(kind == InUseKind::FileTypes
                                 ? QObject::tr("Looking for the file types in use...")
                                 : QObject::tr("Looking for the folders in use..."),
                             QObject::tr("Cancel"), 0, 0, parent);
    progress.setWindowTitle(QObject::tr("Pick"));
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    bool listed = false;
    // Runs when the worker's result is posted: value 0 means the listing finished, and accepting
    // the box returns from exec.
    CQtMessagePoster poster(&progress, [&](uint32_t, const MessagePayload& payload) {
        listed = payload.value == 0;
        progress.accept();
    });
    CBackgroundTask task(CBackgroundTask::Ending::Wait);
    const bool anything = session.HasPath(0) || session.HasPath(1);
    // Gives -1 when neither path exists. In that case, as for any nonzero start result, no listing
    // runs and the pick dialog opens on an empty list with its OK disabled.
    const int started =
        !anything ? -1
                  : task.Start(
                        [document, session, found,
                         kind](const CProgress& run) -> std::optional<MessagePayload> {
                            // A failure to open or compare, or a stop request seen after Compare,
                            // reports -1, so a cancelled run's listing is never used.
                            if (document->OpenComparison(session) != 0 ||
                                document->Compare(ListingMode::Rescan, run.StopFlag()) != 0 ||
                                run.StopRequested())
                                return MessagePayload{.value = -1, .text = {}};
                            *found = kind == InUseKind::FileTypes
                                         ? document->GetFileTypesInUse(true)
                                         : document->GetFoldersInUse(true);
                            return MessagePayload{.value = 0, .text = {}};
                        },
                        nullptr, &poster, QM_IN_USE_LISTED);
    if (started == 0) {
        // Cancel only asks the worker to stop; `listed` stays false unless a successful result
        // arrives.
        QObject::connect(&progress, &QProgressDialog::canceled, &progress,
                         [&] { task.RequestStop(); });
        progress.exec();
        // Waits for the worker before `found` is read and before the progress box and poster it
        // reports to go out of scope.
        task.Wait();
        if (!listed)
            return std::nullopt;
    }

    std::vector<PRESET_FILE_FILTER> entries;
    for (const std::string& entry : *found)
        entries.push_back({entry, entry});
    CPresetPickDialog pick(entries, parent);
    if (pick.exec() != QDialog::Accepted)
        return std::nullopt;
    const QString chosen = pick.ChosenPatterns();
    // An accepted dialog with no preset current yields empty text, which is treated as nothing
    // picked.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}
