// The start page's list of the comparison history: one row per record, grouped by age
// (today, the days before, older), newest first. A double click reopens a record.
#pragma once

#include <QTreeWidget>

class CHistoryCompareRecordList;

class CStartPageView : public QTreeWidget {
    Q_OBJECT
public:
    // The list must outlive the view.
    explicit CStartPageView(const CHistoryCompareRecordList& history, QWidget* parent = nullptr);

    // Lists the history as it is now.
    void Relist();

signals:
    // The record at `index` of the history is to be opened.
    void OpenRecord(int index);

private:
    const CHistoryCompareRecordList& m_history;
};
