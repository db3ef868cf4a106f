// The tabbed window of a three-way merge: LOCAL | MERGED | REMOTE side by side (BASE on demand
// in place of LOCAL), each chunk in the colours of the text comparison's differences, merge
// bars with an arrow per changed chunk between the panes, and a map bar of the whole merge.
// MERGED is edited as any text pane, with undo and redo; the takes replace a chunk by a side's
// lines. The status bar counts the conflicts left. Merges are not kept in the history.
#pragma once

#include "ui/app/AppletFrame.h"
#include "ui/commands/CommandMap.h"
#include "ui/merge/MergeDoc.h"
#include "ui/text/SwiftTextEditView.h"

#include <memory>
#include <string>

class IPrompt;
class QLabel;
class CMergeFrame;

// A pane of the merge window over one of the document's buffers.
class CMergePane : public CSwiftTextEditView {
    Q_OBJECT
public:
    CMergePane(const CMergeDoc& doc, int pane, QWidget* parent = nullptr);
    int Pane() const { return m_pane; }
    // The background of a line: its chunk's colour, none for an unchanged chunk.
    QColor ChunkBackground(int line, const QPalette& palette) const;
    // The chunk framed as the current one (-1: none).
    void SetCurrentChunk(int chunk);
    // The pane the inline differences of a line of this pane's chunk are found against: in a
    // conflict the other side, else BASE (LOCAL for BASE itself); -1 for none.
    int InlinePartner(int chunk) const;

protected:
    QColor LineBackground(int line, const QPalette& palette) const override;
    std::vector<std::pair<int, int>> InlineRanges(int line) const override;
    QColor InlineBackground(const QPalette& palette) const override;
    bool MayEdit() const override { return m_pane == kMergedPane; }
    bool OffersGoToLine() const override { return false; }
    // The current chunk's frame, and a line where a changed chunk has no lines in this pane.
    void paintEvent(QPaintEvent* event) override;

private:
    const CMergeDoc& m_doc;
    int m_pane;
    int m_currentChunk = -1;
};

// The colour of a chunk's kind as the panes and the map bar paint it; invalid for an unchanged
// chunk. A resolved conflict shows as a change both sides made.
QColor MergeChunkColor(const CMergeDoc& doc, int chunk, const QPalette& palette);

// The bar between a side pane and MERGED: an arrow at each changed chunk of the side. A click
// takes the side's lines; a right click offers every take of the chunk.
class CMergeArrowBar : public QWidget {
    Q_OBJECT
public:
    CMergeArrowBar(CMergeFrame& frame, QWidget* parent = nullptr);
    // The side pane the arrows stand beside, and whether they point right (from the left).
    void SetSide(CMergePane* pane, bool pointsRight);
    // The chunk whose arrow is at a point, or -1.
    int ChunkAt(QPoint point) const;
    // The arrow's rectangle of a chunk (empty when it is not in view).
    QRect ArrowRect(int chunk) const;
    QSize sizeHint() const override { return QSize(22, 0); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CMergeFrame& m_frame;
    CMergePane* m_pane = nullptr;
    bool m_pointsRight = true;
};

// The whole merge at a glance: each chunk's colour over MERGED's length, the panes' view as
// a frame; a click shows that place.
class CMergeMapBar : public QWidget {
    Q_OBJECT
public:
    CMergeMapBar(CMergeFrame& frame, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(16, 0); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CMergeFrame& m_frame;
};

class CMergeFrame : public CAppletFrame {
    Q_OBJECT
public:
    static constexpr int KIND_MERGE = 160;

    CMergeFrame(IPrompt& prompt, QWidget* parent = nullptr);
    ~CMergeFrame() override;

    // Reads and merges LOCAL, BASE and REMOTE (in that order) into MERGED, saved to `output`.
    // 0, or -1 after telling why (the window should then go).
    int Open(const std::string paths[3], const std::string& output);

    CMergeDoc& Doc() { return *m_doc; }
    // The panes by index: LOCAL, BASE, REMOTE, MERGED.
    CMergePane* Pane(int pane) const { return m_panes[pane]; }
    CMergeArrowBar* ArrowBar(int index) const { return m_arrowBars[index]; }
    CMergeMapBar* MapBar() const { return m_mapBar; }
    // "2 conflicts", "1 conflict", or "No conflicts left".
    QString ConflictText() const;
    // The chunk that holds MERGED's caret.
    int CurrentChunk() const;
    // Makes a chunk current: MERGED's caret on its first line, every pane showing it.
    void GoToChunk(int chunk);
    // Replaces a chunk of MERGED as a take says, and makes it current.
    void Take(int chunk, MergeTake take);
    // BASE shown in place of LOCAL.
    void SetBaseShown(bool shown);
    bool BaseShown() const { return m_baseShown; }
    // Saves MERGED, asking first when conflicts are left; false when not saved.
    bool Save();
    // The window was closed after a save that left no conflict (the exit status 0 of a
    // merge started by version control).
    bool SavedResolved() const { return m_doc->SavedResolved(); }
    // Every pane shows the place of a line of `pane` at the same height as it.
    void FollowScrolling(int pane);

    int Kind() const override { return KIND_MERGE; }
    QString Title() const override;
    QString ToolTip() const override;
    bool SaveModified() override;
    bool QueryCommand(CommandId id, COMMAND_STATE& state) override;
    bool OnCommand(CommandId id) override;

signals:
    // The window goes; `resolved` as SavedResolved().
    void Closing(bool resolved);

protected:
    void OnClosing() override;

private:
    void BuildCommands();
    void UpdateStatus();
    void RepaintBars();
    // The conflicts and colours after an undo or redo of MERGED.
    void AfterUndoStep();
    // The pane that last had the focus.
    CMergePane* ActivePane() const;
    // How many conflicts are left, as the question before saving with them says it.
    std::string UnresolvedQuestion() const;

    IPrompt& m_prompt;
    std::unique_ptr<CMergeDoc> m_doc;
    CMergePane* m_panes[4] = {};
    CMergeArrowBar* m_arrowBars[2] = {};
    CMergeMapBar* m_mapBar = nullptr;
    QLabel* m_paneTitles[4] = {};
    CCommandMap m_commands;
    int m_activePane = kMergedPane;
    bool m_baseShown = false;
    bool m_following = false;
    bool m_wasModified = false;
};
