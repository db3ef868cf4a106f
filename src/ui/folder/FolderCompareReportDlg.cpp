/*
 * Builds the report dialog's option rows from one static report object and writes the chosen
 * options back into it before a report is made. The option rows are the file filter, whether only
 * the shown rows count, the columns and the title. The rows the view shows are collected once,
 * before the dialog is built, by walking the model's expanded rows depth first. Writing, preview
 * and building each hand the document and a pointer to those rows to the report object. The
 * constructor creates every option widget, so StoreOptions can read them all.
 */
#include "ui/folder/FolderCompareReportDlg.h"

#include "folder/FolderCompareDoc.h"
#include "folder/FolderCompareItem.h"
#include "report/ReportIncludeChoices.h"
#include "store/settings/AppSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/adapters/QtConvert.h"
#include "ui/folder/FolderCompareModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QListWidget>
#include <QTreeView>

#include <iterator>

namespace {

// Walks in view order: each row is added with its depth, and its children follow it only when the
// tree shows it expanded, so the model is never asked to list a collapsed folder. Rows with no
// item and ".." rows are skipped together with anything below them.
void CollectRows(const CFolderCompareModel& model, const QTreeView& tree, const QModelIndex& parent,
                 int depth, std::vector<REPORT_ROW>& rows)
{
    const int count = model.rowCount(parent);
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const CFolderCompareItem* item = model.ItemAt(index);
        if (!item || item->IsDots())
            continue;
        // The expansion is read from the given tree, so the list matches what that tree shows at
        // this moment.
        const bool expanded = tree.isExpanded(index);
        rows.push_back(REPORT_ROW{item, depth, expanded});
        if (expanded)
            CollectRows(model, tree, index, depth + 1, rows);
    }
}

} // namespace

std::vector<REPORT_ROW> CFolderCompareReportDlg::ShownRows(const QTreeView& tree)
{
    std::vector<REPORT_ROW> rows;
    // A tree over any other model gives an empty list.
    if (const auto* model = qobject_cast<const CFolderCompareModel*>(tree.model()))
        CollectRows(*model, tree, QModelIndex(), 0, rows);
    return rows;
}

CFolderCompareReport& CFolderCompareReportDlg::Report()
{
    // A function-local static is made on the first call and lives until the program exits, so the
    // options StoreOptions sets are the ones the next dialog starts from.
    static CFolderCompareReport report(CFolderCompareSettings::Instance());
    return report;
}

CFolderCompareReportDlg::CFolderCompareReportDlg(CFolderCompareDoc& doc,
                                                 std::vector<REPORT_ROW> visibleRows,
                                                 IDesktopServices& desktop, IPrompt* prompt,
                                                 QWidget* parent)
    : CReportDialog(tr("Folder Comparison Report"),
                    tr("Generate Folder Comparison Report (Html Format)"), desktop, prompt, parent),
      m_doc(doc), m_visibleRows(std::move(visibleRows))
{
    // The order of these calls is the order of the form's rows.
    AddIncludeBox();
    AddColumnList();
    AddTitleBox(ToQString(m_doc.GetTitle(CAppSettings::Instance().m_showLongTitle, false, nullptr)),
                tr("Folder Comparison"));
}

void CFolderCompareReportDlg::AddIncludeBox()
{
    const CFolderCompareReport& report = Report();
    m_include = new QComboBox(this);
    // Each entry carries its choice word as data; the entry that matches the stored filter becomes
    // current, and if none matches the first one stays current.
    for (const REPORT_INCLUDE_CHOICE& choice : ReportIncludeChoices()) {
        m_include->addItem(tr(choice.text), choice.word);
        if (choice.word == report.m_includeFilter)
            m_include->setCurrentIndex(m_include->count() - 1);
    }
    Options()->addRow(tr("&Include Files:"), m_include);
    m_justVisible = new QCheckBox(tr("&Just visible items in comparison views"), this);
    // While "just visible" is ticked the include choice is greyed out. The explicit setDisabled
    // below also covers the case where setChecked changes nothing and so emits no toggled signal.
    connect(m_justVisible, &QCheckBox::toggled, m_include, &QWidget::setDisabled);
    m_justVisible->setChecked(report.m_justVisible);
    m_include->setDisabled(report.m_justVisible);
    Options()->addRow(m_justVisible);
}

void CFolderCompareReportDlg::AddColumnList()
{
    const CFolderCompareReport& report = Report();
    m_columns = new QListWidget(this);
    // The order here must match ColumnRow (NAME_ROW ... VERSION_ROW), because StoreOptions reads
    // the items back by those indexes; the "Time" row stands for m_modifiedColumn.
    const std::pair<const char*, bool> rows[] = {{"Name", true},
                                                 {"Size", report.m_sizeColumn},
                                                 {"Time", report.m_modifiedColumn},
                                                 {"Version", report.m_versionColumn}};
    for (const auto& [text, checked] : rows) {
        auto* item = new QListWidgetItem(tr(text), m_columns);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // The name is always reported.
    QListWidgetItem* name = m_columns->item(NAME_ROW);
    // Without the checkable and enabled flags the name row stays ticked and greyed out.
    name->setFlags(name->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
    // The list is sized to show exactly its four rows: with a row height of 20 and a frame of 1,
    // that is 80 + 2 + 2 = 84 pixels.
    m_columns->setMaximumHeight(m_columns->sizeHintForRow(0) * int(std::size(rows)) +
                                2 * m_columns->frameWidth() + 2);
    Options()->addRow(tr("C&olumns:"), m_columns);
}

void CFolderCompareReportDlg::StoreOptions()
{
    CFolderCompareReport& report = Report();
    // The current entry's data is the choice word set in AddIncludeBox.
    report.m_includeFilter = m_include->currentData().toUInt();
    report.m_justVisible = m_justVisible->isChecked();
    report.m_sizeColumn = m_columns->item(SIZE_ROW)->checkState() == Qt::Checked;
    report.m_modifiedColumn = m_columns->item(TIME_ROW)->checkState() == Qt::Checked;
    report.m_versionColumn = m_columns->item(VERSION_ROW)->checkState() == Qt::Checked;
    report.m_title = ToUtf8(ReportTitle());
}

QString CFolderCompareReportDlg::ProposedFileName() const
{
    // The document's short title, with ".html" appended.
    return PathToQString(m_doc.GetTitle(false, false, "-")) + ".html";
}

int CFolderCompareReportDlg::WriteReport(const std::string& path, const CProgress& progress,
                                         std::string& errorText)
{
    // The rows passed are the ones captured when the dialog was made, not the tree's current rows;
    // the document must stay unchanged so that their item pointers still hold.
    return Report().WriteToFile(path, m_doc, progress, errorText, &m_visibleRows);
}

std::string CFolderCompareReportDlg::WritePreview(const CProgress& progress, std::string& errorText)
{
    // The preview gets the same captured rows as the saved file.
    return Report().Preview(m_doc, progress, errorText, &m_visibleRows);
}

std::optional<std::string> CFolderCompareReportDlg::BuildReport(const CProgress& progress)
{
    // The built text gets the same captured rows as well.
    return Report().Build(m_doc, progress, &m_visibleRows);
}
