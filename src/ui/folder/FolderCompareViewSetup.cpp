// How the folder view is put together: the two trees with their path bars, the merge and
// details bars, the columns as the settings have them, and the signals that tie the trees to
// each other and to the view.
#include "ui/folder/FolderCompareView.h"

#include "folder/FileWatchService.h"
#include "store/persist/RecentPathLists.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/adapters/QtConvert.h"
#include "ui/adapters/QtMessagePoster.h"
#include "ui/folder/DetailsBar.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderTreeView.h"
#include "ui/folder/MergeBar.h"
#include "ui/widgets/RecentPathBox.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Settings = CFolderCompareSettings;

// The characters a fitted Name column may always take, however narrow the pane.
constexpr int FITTED_NAME_CHARACTERS = 40;

// The column menu's entries for the columns 1 to 7; "&Name" stays shown.
const char* const COLUMN_MENU_TEXTS[CFolderCompareModel::SIDE_COLUMNS] = {
    "&Name", "&Size", "&Modified", "&Extension", "&Attributes", "&Version", "&CRC", "&Type"};

} // namespace

CFolderCompareView::CFolderCompareView(IApplicationHost& host, IPrompt& prompt,
                                       IDesktopServices& desktop, QWidget* parent)
    : CComparisonView(parent), m_host(host), m_prompt(prompt), m_desktop(desktop)
{
    m_document.SetTextComparer(&m_textComparer);
    m_document.SetPrompt(&m_prompt);
    m_document.AddView(this);
    m_model = new CFolderCompareModel(m_document, this);
    m_model->SetPalette(palette());
    m_poster = std::make_unique<CQtMessagePoster>(
        this, [this](uint32_t message, const MessagePayload& payload) {
            if (message == QM_FOLDER_COMPARE_DONE)
                OnRunDone(static_cast<int>(payload.value));
        });
    CreateTrees();
    ApplySettings();
    ConnectTrees();
    ApplyColumnSettings();
    BuildCommands();
    auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stop->setContext(Qt::WidgetWithChildrenShortcut);
    connect(stop, &QShortcut::activated, this, &CFolderCompareView::Stop);
    // Queued: the save that reports it ends first, and a view gone by then is told nothing.
    m_saveListener = CFileWatchService::Instance().AddSaveListener([this](const std::string& path) {
        QMetaObject::invokeMethod(
            this, [this, path] { OnFileSaved(path); }, Qt::QueuedConnection);
    });
}

CFolderCompareView::~CFolderCompareView()
{
    CFileWatchService::Instance().RemoveSaveListener(m_saveListener);
    // A file operation's or a synchronisation's worker changes the document's items: it ends
    // before they go.
    delete m_operationDialog;
    m_runner.Cancel();
    m_runner.Wait();
    m_document.SetProgressSink(nullptr);
    m_document.RemoveView(this);
    // The bars read the trees and the model; the trees and the model read the items; they go
    // before the document.
    delete m_mergeBar;
    delete m_detailsBar;
    delete m_trees[0];
    delete m_trees[1];
    delete m_model;
    delete m_stopButton;
}

void CFolderCompareView::CreateTrees()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    for (int side = 0; side < 2; ++side) {
        auto* pane = new QWidget(splitter);
        auto* paneLayout = new QVBoxLayout(pane);
        paneLayout->setContentsMargins(0, 0, 0, 0);
        paneLayout->setSpacing(2);
        auto* pathRow = new QHBoxLayout;
        pathRow->setSpacing(2);
        m_pathBars[side] = new CRecentPathBox(CRecentPathLists::Instance().Folders(side), pane);
        m_pathBars[side]->setObjectName(side == 0 ? "leftPathBar" : "rightPathBar");
        auto* go = new QToolButton(pane);
        go->setText(tr("Go"));
        go->setToolTip(tr("Compare the folder typed here"));
        auto* browse = new QToolButton(pane);
        browse->setText(QStringLiteral("..."));
        browse->setToolTip(tr("Browse for the folder of this side (Ctrl+Alt+O)"));
        m_readOnly[side] = new QLabel(pane);
        connect(m_pathBars[side], &CRecentPathBox::GoRequested, this,
                [this, side] { GoToTypedPath(side); });
        connect(go, &QToolButton::clicked, this, [this, side] { GoToTypedPath(side); });
        connect(browse, &QToolButton::clicked, this, [this, side] { BrowseFolder(side); });
        pathRow->addWidget(m_pathBars[side], 1);
        pathRow->addWidget(m_readOnly[side]);
        pathRow->addWidget(go);
        pathRow->addWidget(browse);
        m_trees[side] = new CFolderTreeView(side, pane);
        m_trees[side]->setModel(m_model);
        m_trees[side]->ShowSideColumns();
        paneLayout->addLayout(pathRow);
        paneLayout->addWidget(m_trees[side], 1);
        splitter->addWidget(pane);
    }
    m_trees[1]->setSelectionModel(m_trees[0]->selectionModel());
    // One vertical scroll bar for both: the right one.
    m_trees[0]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_trees[1]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(CreateBars(splitter), 1);
}

QSplitter* CFolderCompareView::CreateBars(QSplitter* trees)
{
    m_mergeBar = new CMergeBar(*m_trees[0], m_document, trees);
    trees->insertWidget(1, m_mergeBar);
    connect(m_mergeBar, &CMergeBar::CopyRequested, this, &CFolderCompareView::CopyItem);
    m_barSplitter = new QSplitter(Qt::Vertical, this);
    m_barSplitter->setChildrenCollapsible(false);
    m_barSplitter->addWidget(trees);
    m_detailsBar = new CDetailsBar(*m_model, m_host, m_prompt, m_desktop, m_barSplitter);
    // The embedded pair's edits mark the window's title.
    connect(m_detailsBar, &CDetailsBar::EmbeddedChanged, this, &CComparisonView::Changed);
    m_barSplitter->addWidget(m_detailsBar);
    m_barSplitter->setStretchFactor(0, 1);
    m_barSplitter->setStretchFactor(1, 0);
    // The height the user gives the bar is the next window's.
    connect(m_barSplitter, &QSplitter::splitterMoved, this, [this] {
        if (m_detailsBar->isVisible())
            Settings::Instance().m_bars.detailsBarHeight = m_barSplitter->sizes().value(1);
    });
    UseBarSettings(Settings::Instance().m_bars);
    AddBar(CompareBar::Merge, m_mergeBar);
    AddBar(CompareBar::Details, m_detailsBar);
    for (CFolderTreeView* tree : m_trees) {
        // The pane's first row holds its path bar with its buttons.
        QLayoutItem* first = tree->parentWidget()->layout()->itemAt(0);
        QLayout* pathRow = first ? first->layout() : nullptr;
        for (int index = 0; pathRow && index < pathRow->count(); ++index)
            if (QWidget* widget = pathRow->itemAt(index)->widget())
                AddBar(CompareBar::PanePathBars, widget);
    }
    ApplyBarSettings();
    return m_barSplitter;
}

void CFolderCompareView::ApplySettings()
{
    const CLogFont& font = Settings::Instance().m_font;
    for (CFolderTreeView* tree : m_trees) {
        if (!font.faceName.empty())
            tree->setFont(ToQFont(font, logicalDpiY()));
        tree->viewport()->update();
    }
    // A run owns the rows until it ends, and they are read again then.
    if (!m_model->IsFrozen())
        m_model->ForgetCells();
}

void CFolderCompareView::OnBarsApplied()
{
    const bool shown = IsBarShown(CompareBar::Details);
    if (shown && !m_detailsBarShown)
        m_detailsHeightPending = true;
    m_detailsBarShown = shown;
    PlaceDetailsBar();
}

void CFolderCompareView::PlaceDetailsBar()
{
    const int total = m_barSplitter->height();
    if (!m_detailsHeightPending || total <= 0)
        return;
    m_detailsHeightPending = false;
    // The stored height, but never less than the bar needs to show its rows.
    const int height = std::max(Settings::Instance().m_bars.detailsBarHeight,
                                m_detailsBar->minimumSizeHint().height());
    m_barSplitter->setSizes({std::max(total - height, 0), height});
}

void CFolderCompareView::resizeEvent(QResizeEvent* event)
{
    CComparisonView::resizeEvent(event);
    // The splitter has its height only once the window is laid out.
    PlaceDetailsBar();
}

void CFolderCompareView::changeEvent(QEvent* event)
{
    CComparisonView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        m_model->SetPalette(palette());
        for (CFolderTreeView* tree : m_trees)
            tree->viewport()->update();
    }
}

void CFolderCompareView::ConnectTrees()
{
    for (int side = 0; side < 2; ++side) {
        CFolderTreeView* tree = m_trees[side];
        CFolderTreeView* other = m_trees[1 - side];
        connect(tree, &QTreeView::expanded, this, [this, other](const QModelIndex& index) {
            if (!m_mirroring) {
                m_mirroring = true;
                other->expand(index);
                m_mirroring = false;
            }
            OnExpanded(index);
        });
        connect(tree, &QTreeView::collapsed, this, [this, other](const QModelIndex& index) {
            if (m_mirroring)
                return;
            m_mirroring = true;
            other->collapse(index);
            m_mirroring = false;
        });
        connect(tree->verticalScrollBar(), &QScrollBar::valueChanged, other->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(tree, &CFolderTreeView::OpenRequested, this,
                [this](const QModelIndex& index) { ActivateItem(m_model->ItemAt(index)); });
        connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint& at) {
            QMenu* menu = MakeContextMenu(this);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(tree->viewport()->mapToGlobal(at));
        });
        connect(tree->header(), &QWidget::customContextMenuRequested, this,
                [this, side](const QPoint& at) { ShowColumnMenu(side, at); });
        connect(tree->header(), &QHeaderView::sectionResized, this,
                [this, side](int logical, int, int width) {
                    const int column = logical % CFolderCompareModel::SIDE_COLUMNS;
                    if (CFolderCompareModel::SideOf(logical) != side || width <= 0 ||
                        m_fittingColumns)
                        return;
                    Settings::Instance().m_columnWidths[side][column] = width;
                    // A Name column the user drags keeps the width given it.
                    if (column == CFolderCompareModel::NAME &&
                        QApplication::mouseButtons() != Qt::NoButton)
                        m_nameSizedByUser = true;
                });
    }
    connect(m_trees[0]->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CFolderCompareView::OnCurrentChanged);
    connect(m_trees[0]->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { UpdateStatusTexts(0); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (int side = 0; side < 2; ++side)
            if (now && (now == m_trees[side] || m_trees[side]->isAncestorOf(now)))
                m_activeSide = side;
    });
}

void CFolderCompareView::ApplyColumnSettings()
{
    const Settings& settings = Settings::Instance();
    for (int side = 0; side < 2; ++side) {
        for (int column = 0; column < CFolderCompareModel::SIDE_COLUMNS; ++column) {
            const int logical = side * CFolderCompareModel::SIDE_COLUMNS + column;
            const bool shown = column == CFolderCompareModel::NAME ||
                               (settings.m_showColumns & (1 << column)) != 0;
            m_trees[side]->setColumnHidden(logical, !shown);
            m_trees[side]->setColumnWidth(
                logical,
                std::max(settings.m_columnWidths[side][column],
                         CFolderCompareModel::MinimumWidth(column, m_trees[side]->fontMetrics())));
        }
    }
}

void CFolderCompareView::FitColumns()
{
    if (!m_model->rowCount())
        return;
    // The Name columns widen to the names listed, now and as folders are expanded, up to two
    // thirds of the pane (or some forty characters while the pane is not laid out yet), until
    // the user sizes one; never narrower than the width kept. Version and CRC, empty on every
    // row first listed (no version resources, no CRC run yet), take only their headers' room.
    // None of these widths is kept: the next window fits its own rows.
    m_fittingColumns = true;
    for (int side = 0; side < 2; ++side) {
        CFolderTreeView* tree = m_trees[side];
        const int first = side * CFolderCompareModel::SIDE_COLUMNS;
        const int name = first + CFolderCompareModel::NAME;
        const int most = std::max(tree->viewport()->width() * 2 / 3,
                                  tree->fontMetrics().averageCharWidth() * FITTED_NAME_CHARACTERS);
        const int wanted = std::min(tree->ContentWidth(name), most);
        if (!m_nameSizedByUser && wanted > tree->columnWidth(name))
            tree->setColumnWidth(name, wanted);
        if (m_columnsFitted)
            continue;
        for (int column : {CFolderCompareModel::VERSION, CFolderCompareModel::CRC}) {
            const int logical = first + column;
            bool empty = true;
            for (int row = 0; empty && row < m_model->rowCount(); ++row)
                empty = m_model->data(m_model->index(row, logical)).toString().isEmpty();
            if (empty)
                tree->setColumnWidth(logical, std::min(tree->columnWidth(logical),
                                                       tree->header()->sectionSizeHint(logical)));
        }
    }
    m_columnsFitted = true;
    m_fittingColumns = false;
}

void CFolderCompareView::ToggleColumn(int column)
{
    if (column <= CFolderCompareModel::NAME || column >= CFolderCompareModel::SIDE_COLUMNS)
        return;
    Settings::Instance().m_showColumns ^= 1 << column;
    ApplyColumnSettings();
}

void CFolderCompareView::ShowColumnMenu(int side, const QPoint& position)
{
    QMenu menu(this);
    Settings& settings = Settings::Instance();
    for (int column = 0; column < CFolderCompareModel::SIDE_COLUMNS; ++column) {
        QAction* action = menu.addAction(tr(COLUMN_MENU_TEXTS[column]));
        action->setCheckable(true);
        action->setChecked(column == CFolderCompareModel::NAME ||
                           (settings.m_showColumns & (1 << column)) != 0);
        action->setEnabled(column != CFolderCompareModel::NAME);
        connect(action, &QAction::triggered, this, [this, column] { ToggleColumn(column); });
    }
    menu.exec(m_trees[side]->header()->mapToGlobal(position));
}
