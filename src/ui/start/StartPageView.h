// The start page's list of the comparison history: the records grouped by age (today, the
// days before, older, unknown), newest first, with the commands that open and remove them.
#pragma once

#include "ui/commands/CommandMap.h"

#include <QList>
#include <QTreeWidget>

#include <cstdint>

class CCompareSession;
class CHistoryCompareRecordList;

class CStartPageView : public QTreeWidget, public ICommandTarget {
    Q_OBJECT
public:
    // The list must outlive the view.
    explicit CStartPageView(CHistoryCompareRecordList& history, QWidget* parent = nullptr);

    // The title of an age group of the history; the day groups name their weekday in the
    // user's language.
    static QString GroupTitle(int group, int64_t now);
    // Lists the history as it is now; the records that were selected stay selected.
    void Relist();
    // The record a row refers to; null for a group row.
    static const CCompareSession* RecordOf(const QTreeWidgetItem* item);
    // The record rows from the top, and the selected ones among them.
    QList<QTreeWidgetItem*> RecordRows() const;
    QList<const CCompareSession*> SelectedRecords() const;
    // Removes the records from the history and their rows from the list.
    void RemoveRecords(const QList<const CCompareSession*>& records);
    // Selects the first row after (`forward`) or before the current one, that is the selected
    // row or the first, with a column that holds `text`; false, with the selection left as
    // it was, when none does.
    bool Find(const QString& text, bool forward);
    // The text of the main window's find box; empty when there is none.
    QString FindText() const;
    // Find Next or Previous with the find box's text, which joins the recent finds.
    void FindFromBox(bool forward);

    bool QueryCommand(CommandId id, COMMAND_STATE& state) override;
    bool OnCommand(CommandId id) override;

signals:
    // "Comparison Settings..." for the current record: the receiver shows its settings and,
    // when they changed, replaces the record and lists the history again.
    void SettingsRequested(const CCompareSession* record);
    // The record's session is to be opened.
    void OpenRecord(const CCompareSession& session);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildCommands();
    void RemoveAllOfType(int type);
    void FitColumns();

    CHistoryCompareRecordList& m_history;
    CCommandMap m_commands;
};
