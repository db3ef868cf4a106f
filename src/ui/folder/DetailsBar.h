// The details bar under a folder window's trees: the current item as a two-row details list,
// or, for a file pair, as an embedded text or hex comparison of the pair. The embedded one is
// loaded once the selection has settled, so that stepping through the rows stays quick.
#pragma once

#include <QPersistentModelIndex>
#include <QStackedWidget>
#include <QTimer>

#include <memory>
#include <string>

class CComparisonView;
class CDetailsListModel;
class CEmbeddedPrompt;
class CFolderCompareItem;
class CFolderCompareModel;
class IApplicationHost;
class IDesktopServices;
class IPrompt;
class QTreeView;

class CDetailsBar : public QStackedWidget {
    Q_OBJECT
public:
    enum class Shown { List, Text, Hex };

    // Reads the items through the rows of `rows`; the embedded comparisons ask through
    // `prompt` and open other comparisons through `host`.
    CDetailsBar(const CFolderCompareModel& rows, IApplicationHost& host, IPrompt& prompt,
                IDesktopServices& desktop, QWidget* parent = nullptr);
    ~CDetailsBar() override;

    // Shows `item` (a row of the folder model, or null): the details list at once, a file
    // pair's embedded comparison when the selection has rested a moment. Nothing while the
    // folder model is frozen: a run owns the items.
    void ShowItem(const CFolderCompareItem* item);
    // Loads the embedded comparison that waits for the selection to settle, now.
    void LoadPending();
    // Before `item` becomes the current one: an embedded comparison of another pair with
    // unsaved edits has them saved or discarded as the user chooses. False when the user
    // cancelled; the current item should then stay.
    bool MayShow(const CFolderCompareItem* item);
    // The same step before the window closes.
    bool MayLeave();
    // Before a file operation: the embedded pair's edits are saved or given up, and the
    // embedded comparison goes, so that neither its edits nor its watches on the files meet
    // the operation's changes; it is read again when next shown. False when the user
    // cancelled.
    bool ReleasePair();

    Shown ShownPage() const;
    // The list's header and both its rows, or a few lines of an embedded comparison.
    QSize minimumSizeHint() const override;
    QTreeView* List() const { return m_list; }
    // The embedded comparison on show, or null while the list is shown.
    CComparisonView* Embedded() const;

signals:
    // The embedded comparison came, went, or changed its modified state.
    void EmbeddedChanged();

private:
    void CreateList();
    bool IsEmbeddedModified() const;
    bool IsEmbeddedPair(const CFolderCompareItem& item) const;
    void ShowList();
    void LoadEmbedded();
    // The embedded comparison goes (its edits were saved or given up).
    void DropEmbedded();
    // An embedded comparison of the pair, or null when it cannot load: a side that cannot
    // be read, or a text side that holds binary data. A pair that cannot load tells nothing,
    // as the cursor merely passed over it; the list is shown instead.
    CComparisonView* MakeEmbedded(const CFolderCompareItem& item);

    const CFolderCompareModel& m_rows;
    IApplicationHost& m_host;
    IPrompt& m_prompt;
    // What the embedded comparisons ask through: silent while they load.
    std::unique_ptr<CEmbeddedPrompt> m_embeddedPrompt;
    IDesktopServices& m_desktop;
    CDetailsListModel* m_listModel;
    QTreeView* m_list = nullptr;
    CComparisonView* m_embedded = nullptr;
    Shown m_embeddedKind = Shown::List;
    // The paths of the embedded pair.
    std::string m_embeddedPaths[2];
    // The row whose pair loads when the timer fires.
    QPersistentModelIndex m_pending;
    QTimer m_settle;
};
