/*
 * Builds one company list tab, for the market or the holdings: a model over the matching game
 * list, a list view on it with the shared columns, the four trade actions, clear-selection and
 * column-width actions, a context menu and a sort submenu. Signals from the view come back here. A
 * header click or sort-menu item sets the game's sort for this kind, then Reflect lets the model
 * move rows. A selection emits CompanySelected, a double click Activated, and each trade action
 * emits TradeRequested with its mode. Object names derive from the view's name, VLVMarket or
 * VLVOwner.
 */
#include "ui/lists/VxCompanyListPage.h"

#include "components/VxColumnInfos.h"
#include "components/VxListView.h"
#include "game/VxGame.h"
#include "ui/lists/VxCompanyListModel.h"
#include "ui/window/VxActionCategory.h"
#include "ui/window/VxContextMenu.h"
#include "ui/window/VxWaitCursor.h"
#include "ui/words/VxCompanyColumnText.h"
#include "ui/words/VxTradeHint.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {

bool IsMarket(TVxCompanyListKind kind) {
    return kind == TVxCompanyListKind::Market;
}

// The hint lambda holds the game by reference, so the game must outlive the model; the kind fixes
// which trade hint is used.
TVxCompanyListModel* NewModel(TVxGame& game, TVxCompanyListKind kind) {
    const auto hint = IsMarket(kind) ? MarketTradeHint : OwnerTradeHint;
    return new TVxCompanyListModel(
        IsMarket(kind) ? game.MarketList() : game.OwnerList(),
        [&game, hint](const TVxCompany& company) { return hint(game, company); });
}

} // namespace

// These initialisers use earlier ones (the view takes FModel, the menus are parented to FView),
// which works only while the members are declared in this order.
TVxCompanyListPage::TVxCompanyListPage(TVxGame& game, TVxCompanyListKind kind, QObject* parent)
    : QObject(parent), FGame(game), FKind(kind), FColumns(new TVxColumnInfos(this)),
      FModel(NewModel(game, kind)), FView(new TVxListView(FModel)),
      FSortMenu(new QMenu(QCoreApplication::translate("VxCompanyListPage", "並べ替え(&O)"), FView)),
      FPopupMenu(new QMenu(FView)) {
    const QString name = IsMarket(kind) ? QStringLiteral("Market") : QStringLiteral("Owner");
    FColumns->setObjectName(QStringLiteral("VCI") + name);
    FView->setObjectName(QStringLiteral("VLV") + name);
    AddCompanyColumnInfos(*FColumns);
    FView->SetColumnInfos(FColumns);
    connect(FView, &TVxListView::ColumnClick, this, &TVxCompanyListPage::ColumnClick);
    connect(FView, &TVxListView::SelectItem, this, [this](int row, bool selected) {
        // Only a row being selected, not deselected, and only one with a company, is reported.
        if (const TVxCompany* company = FModel->CompanyAt(row); company && selected)
            emit CompanySelected(company);
    });
    connect(FView, &TVxListView::DblClick, this, &TVxCompanyListPage::Activated);
    FSortMenu->setObjectName(FView->objectName() + QStringLiteral("SortMenu"));
    FSortMenu->menuAction()->setObjectName(FSortMenu->objectName());
    connect(FSortMenu, &QMenu::aboutToShow, this, &TVxCompanyListPage::FillSortMenu);
    CreateActions();
    CreatePopupMenu();
}

QAction* TVxCompanyListPage::NewAction(const QString& name, const QString& caption) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QStringLiteral("Act") + FView->objectName() + name);
    SetActionCategory(*action, FView->objectName());
    return action;
}

void TVxCompanyListPage::CreateActions() {
    // Indexed by the mode's numeric value, so the entries must stay in TVxTradeMode's Buy, Sell,
    // BuyAll, SellAll order.
    const std::array<std::pair<const char*, const char*>, 4> trades{{
        {"BuyStock", QT_TRANSLATE_NOOP("VxCompanyListPage", "買い取引(&B)")},
        {"SellStock", QT_TRANSLATE_NOOP("VxCompanyListPage", "売り取引(&S)")},
        {"BuyStockAll", QT_TRANSLATE_NOOP("VxCompanyListPage", "全買い取引(&U)")},
        {"SellStockAll", QT_TRANSLATE_NOOP("VxCompanyListPage", "全売り取引(&E)")},
    }};
    for (const TVxTradeMode mode :
         {TVxTradeMode::Buy, TVxTradeMode::Sell, TVxTradeMode::BuyAll, TVxTradeMode::SellAll}) {
        const auto tag = static_cast<size_t>(mode);
        const auto& [name, caption] = trades[tag];
        QAction* action = NewAction(QString::fromLatin1(name),
                                    QCoreApplication::translate("VxCompanyListPage", caption));
        action->setData(static_cast<int>(tag));
        connect(action, &QAction::triggered, this, [this, mode] { emit TradeRequested(mode); });
        FTradeActions[tag] = action;
    }

    FClearSelection = NewAction(QStringLiteral("ClearSelection"),
                                QCoreApplication::translate("VxCompanyListPage", "選択解除(&C)"));
    FResetColumnWidths =
        NewAction(QStringLiteral("ResetColumnWidths"),
                  QCoreApplication::translate("VxCompanyListPage", "カラム幅初期化(&R)"));
    // `command` is copied into its own capture because a structured binding cannot be captured
    // directly before C++20; each command runs under a wait cursor until it returns.
    for (auto [action, command] :
         {std::pair{FClearSelection, &TVxCompanyListPage::ClearSelection},
          std::pair{FResetColumnWidths, &TVxCompanyListPage::ResetColumnWidths}})
        connect(action, &QAction::triggered, this, [this, command = command] {
            const TVxWaitCursor waitCursor;
            (this->*command)();
        });
}

void TVxCompanyListPage::CreatePopupMenu() {
    // mid(3) drops the "VLV" prefix, giving PMMarket or PMOwner.
    FPopupMenu->setObjectName(QStringLiteral("PM") + FView->objectName().mid(3));
    FPopupMenu->addActions({&TradeAction(TVxTradeMode::Buy), &TradeAction(TVxTradeMode::Sell)});
    FPopupMenu->addSeparator();
    FPopupMenu->addActions(
        {&TradeAction(TVxTradeMode::BuyAll), &TradeAction(TVxTradeMode::SellAll)});
    FPopupMenu->addSeparator();
    FPopupMenu->addAction(FClearSelection);
    FPopupMenu->addSeparator();
    FPopupMenu->addAction(FResetColumnWidths);
    FPopupMenu->addSeparator();
    FPopupMenu->addMenu(FSortMenu);
    new TVxContextMenu(*FView, *FView->viewport(), *FPopupMenu, [this] { emit MenuAboutToShow(); });
}

QAction& TVxCompanyListPage::DefaultTradeAction() const {
    // Market rows default to buying, holdings rows to selling.
    return TradeAction(IsMarket(FKind) ? TVxTradeMode::Buy : TVxTradeMode::Sell);
}

void TVxCompanyListPage::UpdateActions(bool playing) {
    // The holdings need at least one row to trade from, while the market stays tradable when
    // empty; nothing is enabled when not playing.
    const bool enabled = playing && (IsMarket(FKind) || FView->ItemCount() > 0);
    for (QAction* action : FTradeActions)
        action->setEnabled(enabled);
}

void TVxCompanyListPage::FillSortMenu() {
    FSortMenu->clear();
    // Rebuilt on each opening so its check follows SortColumnIndex; an item is checked when its
    // column's tag equals that index, and choosing it acts as a header click.
    for (int column = 0; column < FView->ColumnCount(); ++column) {
        QAction* item = FSortMenu->addAction(FView->Column(column).Caption);
        item->setCheckable(true);
        item->setChecked(FView->Column(column).Tag == FView->SortColumnIndex);
        connect(item, &QAction::triggered, this, [this, column] { ColumnClick(column); });
    }
}

const TVxCompany* TVxCompanyListPage::SelectedCompany() const {
    return FModel->CompanyAt(FView->ItemIndex());
}

const TVxCompany* TVxCompanyListPage::FocusedCompany() const {
    return FModel->CompanyAt(FView->ItemFocused());
}

void TVxCompanyListPage::BuildColumns() {
    FView->UpdateColumns();
}

void TVxCompanyListPage::ForgetUnselectedFocus() {
    // With nothing selected, focus is dropped before the re-sort, so Reflect has no focused row to
    // carry to a company's new place.
    if (!SelectedCompany())
        FView->SetItemFocused(-1);
}

void TVxCompanyListPage::Reflect() {
    const bool moved = FModel->Reflect();
    // Visible rows are repainted even when none moved, since the companies' figures may differ
    // after a trade or a month.
    FView->RefreshVisibleRows();
    if (!moved)
        return;
    // After rows moved, the selected row is scrolled into view at its new place.
    if (const int row = FView->ItemIndex(); row >= 0)
        FView->scrollTo(FModel->index(row, 0), TVxListView::EnsureVisible);
}

void TVxCompanyListPage::Reset() {
    FModel->Reset();
}

void TVxCompanyListPage::ClearSelection() {
    FView->ClearSelection();
    FView->SetItemFocused(-1);
}

void TVxCompanyListPage::ResetColumnWidths() {
    FView->ResetColumnWidths();
}

void TVxCompanyListPage::ColumnClick(int column) {
    ForgetUnselectedFocus();
    // The view updates SortColumnIndex and SortDown first; the game then sorts by them, and
    // Reflect moves the rows to match.
    FView->ColumnSortClick(column);
    if (IsMarket(FKind))
        FGame.SetMarketSort(FView->SortColumnIndex, FView->SortDown);
    else
        FGame.SetOwnerSort(FView->SortColumnIndex, FView->SortDown);
    Reflect();
}
