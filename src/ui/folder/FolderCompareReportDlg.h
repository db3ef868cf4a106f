// The "Folder Comparison Report" dialog: which items and columns the HTML report of a folder
// comparison holds and its title; saves, copies or previews the page. The rows the view shows
// are taken on the user-interface thread when the dialog opens and go to the worker as a list.
#pragma once

#include "report/FolderCompareReport.h"
#include "ui/dialogs/ReportDialog.h"

#include <vector>

class CFolderCompareDoc;
class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QListWidget;
class QTreeView;

class CFolderCompareReportDlg : public CReportDialog {
    Q_OBJECT
public:
    // `doc` must be fully prepared and stay unchanged while the dialog is open; `visibleRows`
    // are the view's rows, top to bottom.
    CFolderCompareReportDlg(CFolderCompareDoc& doc, std::vector<REPORT_ROW> visibleRows,
                            IDesktopServices& desktop, IPrompt* prompt, QWidget* parent = nullptr);

    // The program's one report object, whose options outlive each dialog.
    static CFolderCompareReport& Report();
    // The rows `tree` shows over the folder model, top to bottom, without ".." rows.
    static std::vector<REPORT_ROW> ShownRows(const QTreeView& tree);

protected:
    void StoreOptions() override;
    QString ProposedFileName() const override;
    int WriteReport(const std::string& path, const CProgress& progress,
                    std::string& errorText) override;
    std::string WritePreview(const CProgress& progress, std::string& errorText) override;
    std::optional<std::string> BuildReport(const CProgress& progress) override;

private:
    enum ColumnRow { NAME_ROW, SIZE_ROW, TIME_ROW, VERSION_ROW };

    void AddIncludeBox();
    void AddColumnList();

    CFolderCompareDoc& m_doc;
    std::vector<REPORT_ROW> m_visibleRows;
    QComboBox* m_include = nullptr;
    QCheckBox* m_justVisible = nullptr;
    QListWidget* m_columns = nullptr;
};
