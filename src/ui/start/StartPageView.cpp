#include "ui/start/StartPageView.h"

#include "store/persist/HistoryCompareRecordList.h"
#include "ui/adapters/QtConvert.h"

#include <QDateTime>
#include <QHeaderView>

#include <ctime>
#include <map>

namespace {

constexpr int RECORD_INDEX_ROLE = Qt::UserRole;
enum Column { COLUMN_NAME, COLUMN_LEFT, COLUMN_RIGHT, COLUMN_TYPE, COLUMN_TIME, COLUMN_COUNT };

QString TypeName(int type)
{
    switch (type) {
    case ST_FOLDER_COMPARE:
        return CStartPageView::tr("Folder");
    case ST_TEXT_COMPARE:
        return CStartPageView::tr("Text");
    case ST_HEX_COMPARE:
        return CStartPageView::tr("Hex");
    default:
        return QString();
    }
}

} // namespace

CStartPageView::CStartPageView(const CHistoryCompareRecordList& history, QWidget* parent)
    : QTreeWidget(parent), m_history(history)
{
    setColumnCount(COLUMN_COUNT);
    setHeaderLabels({tr("Comparison"), tr("Left"), tr("Right"), tr("Type"), tr("Compared")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QVariant index = item->data(COLUMN_NAME, RECORD_INDEX_ROLE);
        if (index.isValid())
            emit OpenRecord(index.toInt());
    });
    Relist();
}

void CStartPageView::Relist()
{
    clear();
    const int64_t now = std::time(nullptr);
    std::map<int, QTreeWidgetItem*> groups;
    for (int index = 0; index < m_history.GetCount(); ++index) {
        const CCompareSession& session = m_history.GetAt(index);
        const int group = CHistoryCompareRecordList::GetAgeGroup(session.lastCompareTime, now);
        QTreeWidgetItem*& groupItem = groups[group];
        if (!groupItem) {
            groupItem = new QTreeWidgetItem(this);
            groupItem->setText(COLUMN_NAME,
                               ToQString(CHistoryCompareRecordList::GetGroupTitle(group, now)));
            groupItem->setFirstColumnSpanned(true);
            QFont bold = font();
            bold.setBold(true);
            groupItem->setFont(COLUMN_NAME, bold);
            groupItem->setFlags(Qt::ItemIsEnabled);
            groupItem->setExpanded(true);
        }
        auto* row = new QTreeWidgetItem(groupItem);
        row->setData(COLUMN_NAME, RECORD_INDEX_ROLE, index);
        row->setText(COLUMN_NAME, PathToQString(session.GetTitle(false)));
        row->setText(COLUMN_LEFT, PathToQString(session.objects[0].path));
        row->setText(COLUMN_RIGHT, PathToQString(session.objects[1].path));
        row->setText(COLUMN_TYPE, TypeName(session.type));
        if (session.lastCompareTime != 0)
            row->setText(COLUMN_TIME,
                         QDateTime::fromSecsSinceEpoch(session.lastCompareTime)
                             .toString(QLocale().dateTimeFormat(QLocale::ShortFormat)));
    }
    setRootIsDecorated(false);
    expandAll();
    for (int column = 0; column < COLUMN_COUNT - 1; ++column)
        resizeColumnToContents(column);
}
