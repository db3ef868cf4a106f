// The view of a comparison window, as the window sees it: it shows the session, may hold
// unsaved changes on either side, and may handle commands. Each kind's view derives from it;
// CViewFactory makes the view for a session.
#pragma once

#include "ui/commands/CommandTarget.h"
#include "ui/widgets/CompareBarToggles.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class CCompareSession;
class IPrompt;

class CComparisonView : public QWidget, public ICommandTarget {
    Q_OBJECT
public:
    explicit CComparisonView(QWidget* parent = nullptr);
    ~CComparisonView() override;

    // Opens the comparison of the window's session; 0, or non-zero when it cannot be opened
    // (the window is then closed). The session outlives the view.
    virtual int OpenComparison(const CCompareSession& session) = 0;
    virtual bool IsSideModified(int /*side*/) const { return false; }
    // Saves a side; false when it could not be saved (the view has told the user why).
    virtual bool SaveSide(int /*side*/) { return false; }
    // The step before the window closes with unsaved changes; false keeps it open. By default
    // one question whether to save them (`title` names the window), and a failed save keeps
    // the window open.
    virtual bool SaveModified(IPrompt& prompt, const QString& title);
    // The comparison's state for the status bar's state pane.
    virtual QString StateText() const { return QString(); }
    // Whether the last comparison found differences (the tab's difference marker).
    virtual bool HasDifferences() const { return false; }
    // The status bar's panes after the state: what the two sides are (sizes, times).
    virtual QStringList SideStatusTexts() const { return {}; }
    // Shows the bars as the settings of the window's kind say.
    void ApplyBarSettings();
    // Shown inside another comparison's window (the folder window's details bar).
    bool IsEmbedded() const;
    // True for the commands that, while embedded, are the holding window's and not this
    // view's: what the window shows (the display filter), the order of its sides and its
    // quick merge mode. A view that offers them declines them then, so that they go on to
    // the window.
    bool IsLeftToHost(CommandId id) const;

    bool QueryCommand(CommandId, COMMAND_STATE&) override { return false; }
    bool OnCommand(CommandId) override { return false; }

protected:
    // The bars of the window that the show commands act on, their choices kept in `settings`
    // (the kind's): a bar is shown as stored when its widget is added.
    void UseBarSettings(CCompareBarsSettings& settings);
    void AddBar(CompareBar bar, QWidget* widget);
    bool IsBarShown(CompareBar bar) const { return m_bars && m_bars->IsShown(bar); }
    // The show commands of the bars added; false for any other command, and for all of them
    // while embedded: the window that holds this one shows its own bars and chose this one's.
    bool QueryBarCommand(CommandId id, COMMAND_STATE& state) const
    {
        return m_bars && !IsEmbedded() && m_bars->QueryCommand(id, state);
    }
    // Toggles the bar; every window of the kind then shows it as stored.
    bool OnBarCommand(CommandId id);
    // After the bars were shown or hidden as stored: a window may lay them out again.
    virtual void OnBarsApplied() {}

    // The states of Save Left, Save Right and Save Both, which follow the sides' modified
    // states; false for any other command. Save (Ctrl+S) is Save Both here: it saves what the
    // comparison has modified.
    bool QuerySaveCommand(CommandId id, COMMAND_STATE& state) const
    {
        if (!IsSaveCommand(id))
            return false;
        state.enabled = SavesBoth(id) ? IsSideModified(0) || IsSideModified(1)
                                      : IsSideModified(id == ID_SAVE_LEFT ? 0 : 1);
        return true;
    }
    // Carries out Save Left, Save Right and Save Both (each modified side, whether or not the
    // other could be saved); false for any other command.
    bool OnSaveCommand(CommandId id)
    {
        if (!IsSaveCommand(id))
            return false;
        for (int side = 0; side < 2; ++side) {
            const bool chosen =
                SavesBoth(id) ? IsSideModified(side) : side == (id == ID_SAVE_LEFT ? 0 : 1);
            if (chosen)
                SaveSide(side);
        }
        return true;
    }

signals:
    // The paths, the modified state or the comparison's state changed.
    void Changed();
    // The view now compares another session in the same window (another pair of folders).
    void SessionMoved(const CCompareSession& session);

private:
    static bool IsSaveCommand(CommandId id)
    {
        return id == ID_SAVE_LEFT || id == ID_SAVE_RIGHT || SavesBoth(id);
    }
    static bool SavesBoth(CommandId id) { return id == ID_SAVE_BOTH || id == ID_FILE_SAVE; }

    std::unique_ptr<CCompareBarToggles> m_bars;
};
