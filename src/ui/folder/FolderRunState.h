// The run of a folder comparison window as one value: whether a run goes on and of which
// kind, how the last one ended, and what the window does once the current one has ended.
#pragma once

class CFolderCompareItem;

enum class FolderRunPhase {
    Idle,          // no run; the last one, if any, ran to its end
    Stopped,       // no run; the last one was stopped
    Comparing,     // the worker lists or compares folders
    FileOperation, // a file operation's or a synchronisation's dialog has the items
};

// What the window does once the current run has ended.
enum class AfterRun {
    Nothing,
    ExpandAll,      // every listed folder is shown expanded
    OpenReport,     // the report dialog opens, if the run ended well
    OpenSyncWizard, // the synchronisation wizard opens, if the run ended well
    NextDifference, // the next difference becomes the current row (a file operation's)
};

struct FOLDER_RUN_STATE {
    FolderRunPhase phase = FolderRunPhase::Idle;
    AfterRun after = AfterRun::Nothing;
    // The folder whose rows a comparing run lists; null when the whole tree may change.
    CFolderCompareItem* expanded = nullptr;

    bool IsRunning() const
    {
        return phase == FolderRunPhase::Comparing || phase == FolderRunPhase::FileOperation;
    }
};
