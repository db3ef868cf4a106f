#include "ui/folder/DetailsBar.h"

#include "folder/FolderCompareItem.h"
#include "platform/Prompt.h"
#include "store/session/SessionFactory.h"
#include "store/session/SessionFlags.h"
#include "store/settings/AppSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/adapters/QtConvert.h"
#include "ui/folder/DetailsListModel.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderItemDelegate.h"
#include "ui/hex/HexCompareDetailsWnd.h"
#include "ui/hex/HexCompareView.h"
#include "ui/text/TextCompareBars.h"
#include "ui/text/TextCompareDetailsWnd.h"
#include "ui/text/TextCompareView.h"
#include "ui/text/TextPathBar.h"
#include "ui/widgets/RecentPathBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTreeView>

#include <algorithm>
#include <utility>

// The prompt of the embedded comparisons. While one loads, its questions get their default
// answers and its failures are not shown: the details list takes its place instead.
class CEmbeddedPrompt : public IPrompt {
public:
    explicit CEmbeddedPrompt(IPrompt& prompt) : m_prompt(prompt) {}

    PromptAnswer Ask(const PromptMessage& message) override
    {
        return m_loading ? message.defaultAnswer : m_prompt.Ask(message);
    }
    void SetLoading(bool loading) { m_loading = loading; }

private:
    IPrompt& m_prompt;
    bool m_loading = false;
};

namespace {

using Settings = CFolderCompareSettings;

// Milliseconds the current row must rest before its pair is loaded.
constexpr int SETTLE_DELAY = 150;
constexpr int BINARY_FILE = 2;
// Lines of text an embedded comparison shows at least, its bars included.
constexpr int EMBEDDED_MINIMUM_LINES = 10;

// The details list: two rows with the state backgrounds of the folder rows.
class CDetailsListView : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override
    {
        const QVariant background = index.siblingAtColumn(0).data(Qt::BackgroundRole);
        if (background.isValid())
            painter->fillRect(option.rect, background.value<QColor>());
        QTreeView::drawRow(painter, option, index);
    }
};

// A pair the embedded comparison can show: at least one side, and no side a folder.
bool IsFilePair(const CFolderCompareItem& item)
{
    if (item.IsDots() || (!item.HasSide(0) && !item.HasSide(1)))
        return false;
    for (int side = 0; side < 2; ++side)
        if (item.HasSide(side) && item.GetNode(side)->IsFolder())
            return false;
    return true;
}

bool HasBinarySide(const CFolderCompareItem& item)
{
    bool binary = false;
    for (int side = 0; side < 2; ++side) {
        CFolderItem* node = item.GetNode(side);
        if (!node)
            continue;
        if (node->GetFileType() < 0)
            node->ReadFileType(false);
        binary = binary || node->GetFileType() == BINARY_FILE;
    }
    return binary;
}

std::string NodePath(const CFolderCompareItem& item, int side)
{
    return item.HasSide(side) ? item.GetNode(side)->GetPath() : std::string();
}

} // namespace

CDetailsBar::CDetailsBar(const CFolderCompareModel& rows, IApplicationHost& host, IPrompt& prompt,
                         IDesktopServices& desktop, QWidget* parent)
    : QStackedWidget(parent), m_rows(rows), m_host(host), m_prompt(prompt),
      m_embeddedPrompt(std::make_unique<CEmbeddedPrompt>(prompt)), m_desktop(desktop),
      m_listModel(new CDetailsListModel(rows, this))
{
    CreateList();
    m_settle.setSingleShot(true);
    m_settle.setInterval(SETTLE_DELAY);
    connect(&m_settle, &QTimer::timeout, this, &CDetailsBar::LoadEmbedded);
}

CDetailsBar::~CDetailsBar()
{
    // It asks through the prompt that goes with this bar.
    delete m_embedded;
}

void CDetailsBar::CreateList()
{
    m_list = new CDetailsListView(this);
    m_list->setObjectName("detailsList");
    m_list->setModel(m_listModel);
    m_list->setItemDelegate(new CFolderItemDelegate(m_list));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionsMovable(false);
    if (const CLogFont& font = Settings::Instance().m_font; !font.faceName.empty())
        m_list->setFont(ToQFont(font, logicalDpiY()));
    // The widths are the process's: every details list starts with the last one's.
    int* widths = Settings::Instance().m_columnWidths[Settings::VIEW_DETAILS];
    for (int column = 0; column < CDetailsListModel::COLUMN_COUNT; ++column) {
        const int least = column < CFolderCompareModel::SIDE_COLUMNS
                              ? CFolderCompareModel::MinimumWidth(column, m_list->fontMetrics())
                              : 0;
        m_list->setColumnWidth(column, std::max(widths[column], least));
    }
    connect(m_list->header(), &QHeaderView::sectionResized, this,
            [widths](int column, int, int width) {
                if (column < CDetailsListModel::COLUMN_COUNT && width > 0)
                    widths[column] = width;
            });
    addWidget(m_list);
}

void CDetailsBar::ShowItem(const CFolderCompareItem* item)
{
    if (m_rows.IsFrozen())
        return;
    m_settle.stop();
    m_listModel->ShowItem(item);
    // Unsaved edits stay on show until the user has saved or given them up (MayShow).
    if (IsEmbeddedModified())
        return;
    const bool embed =
        item && CAppSettings::Instance().m_enableEmbeddedCompare && IsFilePair(*item);
    m_pending = embed ? QPersistentModelIndex(m_rows.IndexOf(item)) : QPersistentModelIndex();
    if (embed && m_embedded && IsEmbeddedPair(*item)) {
        setCurrentWidget(m_embedded);
        return;
    }
    if (!embed) {
        ShowList();
        return;
    }
    // The comparison shown stays until the next one is loaded: switching to the list for a
    // moment on every step would flicker.
    if (!m_embedded)
        ShowList();
    m_settle.start();
}

void CDetailsBar::LoadPending()
{
    if (m_settle.isActive()) {
        m_settle.stop();
        LoadEmbedded();
    }
}

void CDetailsBar::LoadEmbedded()
{
    const CFolderCompareItem* item = m_pending.isValid() ? m_rows.ItemAt(m_pending) : nullptr;
    if (!item || m_rows.IsFrozen())
        return;
    DropEmbedded();
    // Loading a pane moves the focus into it; the user is still in the trees.
    QWidget* focus = QApplication::focusWidget();
    m_embedded = MakeEmbedded(*item);
    for (int side = 0; side < 2; ++side)
        m_embeddedPaths[side] = m_embedded ? NodePath(*item, side) : std::string();
    if (focus)
        focus->setFocus();
    if (!m_embedded) {
        ShowList();
        return;
    }
    addWidget(m_embedded);
    setCurrentWidget(m_embedded);
    updateGeometry();
    connect(m_embedded, &CComparisonView::Changed, this, &CDetailsBar::EmbeddedChanged);
    emit EmbeddedChanged();
}

CComparisonView* CDetailsBar::MakeEmbedded(const CFolderCompareItem& item)
{
    const bool binary = HasBinarySide(item);
    std::unique_ptr<CCompareSession> session =
        NewSession(binary ? ST_HEX_COMPARE : ST_TEXT_COMPARE);
    for (int side = 0; side < 2; ++side)
        session->objects[side].path = NodePath(item, side);
    CComparisonView* view = nullptr;
    CTextCompareView* text = nullptr;
    if (binary) {
        auto* hex = new CHexCompareView(*m_embeddedPrompt, m_desktop, this);
        // The rows above say which files these are; the bar keeps its height for the bytes.
        hex->Details()->hide();
        for (int side = 0; side < 2; ++side)
            hex->PathBox(side)->hide();
        view = hex;
    } else {
        text = new CTextCompareView(m_host, m_embeddedPrompt.get(), m_desktop, this,
                                    TextDocVariant::Embedded);
        for (int side = 0; side < 2; ++side)
            text->PathBar(side)->hide();
        text->MapBar()->hide();
        text->Details()->hide();
        view = text;
    }
    m_embeddedKind = binary ? Shown::Hex : Shown::Text;
    m_embeddedPrompt->SetLoading(true);
    bool loaded = view->OpenComparison(*session) == 0;
    m_embeddedPrompt->SetLoading(false);
    for (int side = 0; side < 2 && loaded && text; ++side)
        loaded = text->Doc().GetSideLoad(side) == SideLoad::Loaded;
    if (!loaded) {
        delete view;
        return nullptr;
    }
    return view;
}

void CDetailsBar::ShowList()
{
    setCurrentWidget(m_list);
    DropEmbedded();
    updateGeometry();
}

void CDetailsBar::DropEmbedded()
{
    if (!m_embedded)
        return;
    removeWidget(m_embedded);
    // At once, not later: until it is gone its document watches the pair's files and would
    // ask about changes to them, the saves of its successor included.
    delete std::exchange(m_embedded, nullptr);
    m_embeddedPaths[0].clear();
    m_embeddedPaths[1].clear();
    emit EmbeddedChanged();
}

bool CDetailsBar::IsEmbeddedModified() const
{
    return m_embedded && (m_embedded->IsSideModified(0) || m_embedded->IsSideModified(1));
}

bool CDetailsBar::IsEmbeddedPair(const CFolderCompareItem& item) const
{
    return NodePath(item, 0) == m_embeddedPaths[0] && NodePath(item, 1) == m_embeddedPaths[1];
}

bool CDetailsBar::MayShow(const CFolderCompareItem* item)
{
    if (item && !m_rows.IsFrozen() && IsEmbeddedPair(*item))
        return true;
    return MayLeave();
}

bool CDetailsBar::ReleasePair()
{
    if (!MayLeave())
        return false;
    ShowList();
    return true;
}

bool CDetailsBar::MayLeave()
{
    if (!IsEmbeddedModified())
        return true;
    bool mayLeave = true;
    if (CAppSettings::Instance().m_autoSaveModifiedEmbedded) {
        for (int side = 0; side < 2 && mayLeave; ++side)
            if (m_embedded->IsSideModified(side))
                mayLeave = m_embedded->SaveSide(side);
    } else {
        // One question, save or discard both sides, as when a window closes.
        const QString title =
            m_embeddedPaths[0].empty() ? PathToQString(m_embeddedPaths[1])
            : m_embeddedPaths[1].empty()
                ? PathToQString(m_embeddedPaths[0])
                : PathToQString(m_embeddedPaths[0]) + " : " + PathToQString(m_embeddedPaths[1]);
        mayLeave = m_embedded->CComparisonView::SaveModified(m_prompt, title);
    }
    // Saved or given up: these edits are asked about no more.
    if (mayLeave)
        ShowList();
    return mayLeave;
}

QSize CDetailsBar::minimumSizeHint() const
{
    const QSize width = QStackedWidget::minimumSizeHint();
    if (Embedded())
        return QSize(width.width(), fontMetrics().height() * EMBEDDED_MINIMUM_LINES);
    const int row = std::max(m_list->sizeHintForRow(0), m_list->fontMetrics().height() + 4);
    return QSize(width.width(), m_list->header()->sizeHint().height() +
                                    CDetailsListModel::ROW_COUNT * row + 2 * m_list->frameWidth());
}

CDetailsBar::Shown CDetailsBar::ShownPage() const
{
    return m_embedded && currentWidget() == m_embedded ? m_embeddedKind : Shown::List;
}

CComparisonView* CDetailsBar::Embedded() const
{
    return ShownPage() == Shown::List ? nullptr : m_embedded;
}
