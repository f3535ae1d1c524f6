// The market and holdings lists of the main window: cell texts, sorting by
// header clicks, selection across a re-sort, charting the selection, the
// trade commands with the trade dialog, clearing the selection and
// resetting column widths.

#include "FormTestSupport.h"

#include "ui/words/VxCompanyColumnText.h"

#include <QMenu>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Builds the expected cells of a row by asking CompanyColumnText for every column code from 0 to
// CompanyColumnCount - 1. Comparisons with the view therefore follow the column text rules instead
// of repeating them.
QStringList CompanyRow(const TVxCompany& company) {
    QStringList texts;
    for (int code = 0; code < CompanyColumnCount; ++code)
        texts << CompanyColumnText(company, code);
    return texts;
}

// The title the chart should carry for a company. The ID is padded with zeros to three digits, so
// ID 7 gives "ID:007 株価推移".
QString ChartTitleOf(const TVxCompany& company) {
    return QString::asprintf("ID:%.3d 株価推移", int{company.ID});
}

// What a trade dialog was opened with.
struct TOpenedTrade {
    // Stays null when no trade dialog was seen. Tag stays -1 until a dialog sets it from its Mode.
    const TVxCompany* Company = nullptr;
    int Tag = -1;
};

} // namespace

// Each slot starts from a fresh fixture made by init and torn down by cleanup. The fixed seed
// means every slot sees the same market, whatever order the slots run in.
class TFrmRidoltListsTest : public QObject {
    Q_OBJECT
private:
    TVxSeededRandom FRandom{2};
    TFormFixture F;

    // Runs `open` and closes the trade dialog it opens with `accept`;
    // Company stays none when no dialog opened.
    TOpenedTrade OpenTrade(const std::function<void()>& open, bool accept = false) {
        // The callback writes into `opened` by reference. It only counts if the dialog opens and
        // closes while open() runs, while `answer` is still alive. A dialog of another type is
        // still closed, but Company stays null.
        TOpenedTrade opened;
        TNextModal answer([&opened, accept](QDialog& dialog) {
            if (auto* trade = qobject_cast<TFormDlgTrade*>(&dialog)) {
                opened.Company = &trade->Company();
                opened.Tag = static_cast<int>(trade->Mode());
            }
            // Accepting settles the trade. Rejecting leaves the game untouched, which is why the
            // cancel checks pass accept = false.
            accept ? dialog.accept() : dialog.reject();
        });
        open();
        return opened;
    }

private slots:
    void init() {
        // Reseeding before Start makes the market the same in every slot.
        FRandom.Seed(2);
        QVERIFY(F.Start(&FRandom));
    }
    void cleanup() { F.Stop(); }

    void RowsShowTheirCompanies() {
        // Row 0 is reset so its cells are known literals, while row 7 is checked against
        // CompanyRow. The holdings list has only the held company, so its row 0 matches market row
        // 7.
        TVxGameState::Market(F.Game()).Items(0)->Reset();
        TVxCompany& held = *TVxGameState::Market(F.Game()).Items(7);
        F.Hold(held, 3000, 100);
        QCOMPARE(F.Row(F.Market(), 0), (QStringList{"000", "1000円", "0円", "0.00%", "100万円",
                                                    "100,000株", "", "", "", ""}));
        QCOMPARE(F.Row(F.Market(), 7), CompanyRow(held));
        QCOMPARE(F.Row(F.Owner(), 0), CompanyRow(held));
        QCOMPARE(F.Market().ItemText(7, 6), QStringLiteral("3,000株"));
        // Row 999 shows ID 999, so in the starting order a row index equals the ID.
        QCOMPARE(F.Market().ItemText(999, 0), QStringLiteral("999"));
    }

    void HeaderClicksSortTheGameListAndMoveTheMark() {
        TVxListView& market = F.Market();
        // Reads prices from the game's own list rather than the view. The checks therefore prove
        // that a header click re-sorts the game list itself.
        const auto prices = [this] {
            QList<int> values;
            for (int i = 0; i < F.Game().MarketList().Count(); ++i)
                values << F.Game().MarketList().Items(i)->StockPrice();
            return values;
        };

        F.ClickHeader(market, ccStockPrice);
        QCOMPARE(F.Captions(market).mid(0, 3), (QStringList{"ID", "▲株価", "前月比(円)"}));
        QList<int> ascending = prices();
        QVERIFY(std::is_sorted(ascending.begin(), ascending.end()));
        QCOMPARE(F.Row(market, 0), CompanyRow(*F.Game().MarketList().Items(0)));

        // A second click on the same header turns the sort from ascending (▲) to descending (▼).
        // SortColumn 1 is the 株価 column, the second caption.
        F.ClickHeader(market, ccStockPrice);
        QCOMPARE(F.Captions(market).mid(0, 2), (QStringList{"ID", "▼株価"}));
        QList<int> descending = prices();
        QVERIFY(std::is_sorted(descending.rbegin(), descending.rend()));
        QCOMPARE(F.Game().MarketList().SortColumn, 1);
        QVERIFY(F.Game().MarketList().SortDown);
        QCOMPARE(F.Row(market, 0), CompanyRow(*F.Game().MarketList().Items(0)));

        // Clicking another header starts that column ascending, and the list is back in ID order.
        F.ClickHeader(market, ccID);
        QCOMPARE(F.Captions(market).mid(0, 2), (QStringList{"▲ID", "株価"}));
        for (int i = 0; i < F.Game().MarketList().Count(); ++i)
            QCOMPARE(int{F.Game().MarketList().Items(i)->ID}, i);

        // Each list keeps its own sort.
        QCOMPARE(F.Captions(F.Owner()).first(), QStringLiteral("▲ID"));
        // The holdings list was never clicked, so it still sorts by ID.
        QCOMPARE(F.Game().OwnerList().SortColumn, 0);
    }

    void SelectedCompanyStaysSelectedAcrossAHeaderClick() {
        TVxListView& market = F.Market();
        F.ClickRow(market, 3);
        TVxCompany* selected = TVxGameState::Market(F.Game()).Items(3);
        QCOMPARE(F.ChartTitle(), ChartTitleOf(*selected));

        // Two clicks give a descending price sort. The row is then found again by pointer, and
        // `row != 3` makes sure the company really moved, so the follow-up checks mean something.
        F.ClickHeader(market, ccStockPrice);
        F.ClickHeader(market, ccStockPrice);
        const int row = F.Game().MarketList().IndexOf(selected);
        QVERIFY(row != 3);
        QCOMPARE(market.ItemIndex(), row);
        QCOMPARE(market.ItemFocused(), row);
        QVERIFY(F.RowOnScreen(market, row));
        QCOMPARE(F.ChartTitle(), ChartTitleOf(*selected));

        // No selection before: none after, and no focus either.
        market.ClearSelection();
        // Focus survives ClearSelection. The -1 after the next header click therefore shows that
        // the re-sort drops the focus too when nothing was selected.
        QVERIFY(market.ItemFocused() >= 0);
        F.ClickHeader(market, ccMonthDiff);
        QCOMPARE(market.ItemIndex(), -1);
        QCOMPARE(market.ItemFocused(), -1);
    }

    // The chart follows the selection of the page on show. A page with nothing selected leaves the
    // previous chart in place.
    void ShownPageChartsItsOwnSelection() {
        auto& pages = F.Find<QTabWidget>("PageControl1");
        TVxCompany& held = *TVxGameState::Market(F.Game()).Items(20);
        F.Hold(held, 1000, 100);
        F.ClickRow(F.Market(), 4);
        TVxCompany& marketPick = *TVxGameState::Market(F.Game()).Items(4);
        QCOMPARE(F.ChartTitle(), ChartTitleOf(marketPick));

        pages.setCurrentIndex(1);
        QCOMPARE(F.ChartTitle(), ChartTitleOf(marketPick)); // nothing selected there
        F.ClickRow(F.Owner(), 0);
        QCOMPARE(F.ChartTitle(), ChartTitleOf(held));
        pages.setCurrentIndex(0);
        QCOMPARE(F.ChartTitle(), ChartTitleOf(marketPick));
        pages.setCurrentIndex(1);
        QCOMPARE(F.ChartTitle(), ChartTitleOf(held));
    }

    // The tag is the dialog's Mode as an int, the same for both lists: 0 buy, 1 sell, 2 buy all, 3
    // sell all.
    void TradeCommandsOpenTheDialogForTheFocusedRow_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("holdings");
        QTest::addColumn<int>("tag");
        QTest::newRow("market buy") << "ActVLVMarketBuyStock" << false << 0;
        QTest::newRow("market sell") << "ActVLVMarketSellStock" << false << 1;
        QTest::newRow("market buy all") << "ActVLVMarketBuyStockAll" << false << 2;
        QTest::newRow("market sell all") << "ActVLVMarketSellStockAll" << false << 3;
        QTest::newRow("holdings buy") << "ActVLVOwnerBuyStock" << true << 0;
        QTest::newRow("holdings sell") << "ActVLVOwnerSellStock" << true << 1;
        QTest::newRow("holdings buy all") << "ActVLVOwnerBuyStockAll" << true << 2;
        QTest::newRow("holdings sell all") << "ActVLVOwnerSellStockAll" << true << 3;
    }
    void TradeCommandsOpenTheDialogForTheFocusedRow() {
        QFETCH(QString, action);
        QFETCH(bool, holdings);
        QFETCH(int, tag);
        // Two holdings give the holdings list at least two rows. That lets the focused row (1)
        // differ from the selected row (0).
        F.Hold(*F.Game().MarketList().Items(30), 2000, 200);
        F.Hold(*F.Game().MarketList().Items(31), 2000, 200);
        TVxListView& view = holdings ? F.Owner() : F.Market();
        const TVxCompanyList& companies = holdings ? F.Game().OwnerList() : F.Game().MarketList();
        // The focused row decides, not the selected one.
        view.SelectAndFocus(0);
        view.SetItemFocused(1);
        const int32_t money = F.Game().Money();
        QAction& trade = F.Action(action.toLatin1().constData());
        const TOpenedTrade opened = OpenTrade([&trade] { trade.trigger(); });
        QCOMPARE(opened.Company, companies.Items(1));
        QCOMPARE(opened.Tag, tag);
        // The dialog was rejected, so no money moved.
        QCOMPARE(F.Game().Money(), money); // cancelled

        // With no focused row, the command opens no dialog, even though row 0 is still selected.
        view.SetItemFocused(-1);
        QCOMPARE(OpenTrade([&trade] { trade.trigger(); }).Company, nullptr);
    }

    void DoubleClickAndEnterOpenTheDialog() {
        TVxCompany& held = *TVxGameState::Market(F.Game()).Items(40);
        F.Hold(held, 1000, 100);
        TVxListView& market = F.Market();
        // Returns a closure that keeps the view by reference and the point by value. It
        // double-clicks the viewport only when OpenTrade calls it.
        const auto doubleClick = [](TVxListView& view, QPoint at) {
            return [&view, at] {
                QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
            };
        };

        TOpenedTrade opened =
            OpenTrade(doubleClick(market, market.visualRect(market.model()->index(4, 0)).center()));
        QCOMPARE(opened.Company, F.Game().MarketList().Items(4));
        // A double click on the market list opens a purchase (tag 0), and on the holdings list a
        // sale (tag 1).
        QCOMPARE(opened.Tag, 0);

        F.Find<QTabWidget>("PageControl1").setCurrentIndex(1);
        TVxListView& owner = F.Owner();
        opened =
            OpenTrade(doubleClick(owner, owner.visualRect(owner.model()->index(0, 0)).center()));
        QCOMPARE(opened.Company, &held);
        QCOMPARE(opened.Tag, 1);

        // Empty area without a focused row: nothing.
        owner.SetItemFocused(-1);
        // A point 5 pixels above the viewport's bottom edge, below the single holdings row.
        const QPoint below(10, owner.viewport()->height() - 5);
        QCOMPARE(OpenTrade(doubleClick(owner, below)).Company, nullptr);

        // Enter on the focused row.
        F.Find<QTabWidget>("PageControl1").setCurrentIndex(0);
        market.setFocus();
        market.SelectAndFocus(9);
        opened = OpenTrade([&market] { QTest::keyClick(&market, Qt::Key_Return); });
        QCOMPARE(opened.Company, F.Game().MarketList().Items(9));
        QCOMPARE(opened.Tag, 0);

        // A disabled action makes the double-click do nothing.
        TVxGameState::SetEnded(F.Game(), true);
        QCOMPARE(
            OpenTrade(doubleClick(market, market.visualRect(market.model()->index(4, 0)).center()))
                .Company,
            nullptr);
    }

    void AcceptedPurchaseIsSettledAndShown() {
        TVxListView& market = F.Market();
        market.SelectAndFocus(12);
        TVxCompany& bought = *TVxGameState::Market(F.Game()).Items(12);
        const int32_t price = bought.StockPrice();
        // Rounds 11 * price / 100 up. For a price of 1000 this gives (11000 + 99) / 100 = 110,
        // leaving 2890 of the 3000 start.
        const int32_t cost = (11 * price + 99) / 100; // one lot, fee included, rounded up
        OpenTrade([this] { F.Action("ActVLVMarketBuyStock").trigger(); }, true);
        QCOMPARE(F.Game().Money(), 3000 - cost);
        QCOMPARE(bought.MyStockCount, 1000);
        QCOMPARE(F.Game().OwnerList().Count(), 1);
        QCOMPARE(F.Owner().ItemCount(), 1);
        QCOMPARE(market.ItemText(12, ccMyStockCount), QStringLiteral("1,000株"));
        // The status panel and the holdings list both update after the purchase.
        QCOMPARE(F.Panel(3), QStringLiteral("所有銘柄数 1"));
        QVERIFY(F.Enabled("ActVLVOwnerSellStock"));
        QVERIFY(!F.Game().GameEnd());
    }

    void SaleThatReachesTheGoalEndsTheGame() {
        F.Hold(*F.Game().MarketList().Items(50), 1000, 100);
        // One below 30000000, so any proceeds from the sale reach the goal. The Ok answer is
        // queued before the message box appears.
        TVxGameState::SetMoney(F.Game(), 30000000 - 1);
        F.Owner().SelectAndFocus(0);
        TVxQtMessageBox::SetNextAnswer(TVxMsgResult::Ok);
        OpenTrade([this] { F.Action("ActVLVOwnerSellStockAll").trigger(); }, true);
        QVERIFY(F.Game().GameEnd());
        QCOMPARE(TVxQtMessageBox::AnsweredRequests().back().Caption,
                 QStringLiteral("ゲームクリア"));
        QCOMPARE(F.Game().OwnerList().Count(), 0);
        // The holdings list is already empty when the clear message is answered.
        QCOMPARE(F.Owner().ItemCount(), 0); // refreshed before the check
        QVERIFY(!F.Enabled("ActVLVMarketBuyStock"));
    }

    // Selling all of holdings row k moves the rows below it up: the player
    // must not find the next company selected, charted and one Enter away
    // from a trade.
    void ASaleOfEverythingLeavesNoSelectionInItsPlace() {
        // Three holdings, so selling row 1 leaves a row that would slide into its place.
        for (const int index : {10, 20, 30})
            F.Hold(*F.Game().MarketList().Items(index), 1000, 110);
        // Row 1 of the holdings list is chosen before the sale. The reference is then used to read
        // the company after the sale.
        const TVxCompany& sold = *F.Game().OwnerList().Items(1);
        TVxListView& owner = F.Owner();
        F.ClickRow(F.Market(), 5);
        F.Find<QTabWidget>("PageControl1").setCurrentIndex(1);
        F.ClickRow(owner, 1);

        OpenTrade([this] { F.Action("ActVLVOwnerSellStockAll").trigger(); }, true);

        QCOMPARE(sold.MyStockCount, 0);
        QCOMPARE(owner.ItemCount(), 2);
        QCOMPARE(owner.ItemIndex(), -1);
        QCOMPARE(owner.ItemFocused(), -1);
        // The chart keeps the sold company rather than moving to the company that slid up.
        QCOMPARE(F.ChartTitle(), ChartTitleOf(sold));
        QCOMPARE(F.Market().ItemIndex(), 5); // the other list keeps its company
        // With no focus left, selling again opens no dialog.
        QCOMPARE(OpenTrade([this] { F.Action("ActVLVOwnerSellStock").trigger(); }).Company,
                 nullptr);
    }

    void ATradeKeepsEachListsCompanySelected() {
        for (const int index : {10, 20})
            F.Hold(*F.Game().MarketList().Items(index), 2000, 220);
        // The kept company's row may shift when the purchase joins the holdings list, so the check
        // looks it up again with IndexOf.
        const TVxCompany& kept = *F.Game().OwnerList().Items(1);
        F.Owner().SelectAndFocus(1);
        F.Market().SelectAndFocus(3); // not held yet: bought, it joins the holdings
        TVxCompany& bought = *TVxGameState::Market(F.Game()).Items(3);

        OpenTrade([this] { F.Action("ActVLVMarketBuyStock").trigger(); }, true);

        QCOMPARE(bought.MyStockCount, 1000);
        QCOMPARE(F.Market().ItemIndex(), 3);
        QCOMPARE(F.Owner().ItemIndex(), F.Game().OwnerList().IndexOf(&kept));
        // The trade came from the market page, so the chart shows the bought company.
        QCOMPARE(F.ChartTitle(), ChartTitleOf(bought));
    }

    // The right mouse button picks the row under it before the list's menu
    // opens, so the menu's trade is for the row the player pointed at.
    void ARightClickSelectsTheRowAndOpensItsListsMenu_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("menu");
        QTest::newRow("market") << "VLVMarket"
                                << "PMMarket";
        QTest::newRow("holdings") << "VLVOwner"
                                  << "PMOwner";
    }
    void ARightClickSelectsTheRowAndOpensItsListsMenu() {
        QFETCH(QString, view);
        QFETCH(QString, menu);
        for (const int index : {10, 20, 30})
            F.Hold(*F.Game().MarketList().Items(index), 1000, 110);
        F.Find<QTabWidget>("PageControl1").setCurrentIndex(view == "VLVOwner" ? 1 : 0);
        auto& list = F.Find<TVxListView>(view.toLatin1().constData());
        auto& popup = F.Find<QMenu>(menu.toLatin1().constData());
        const QPoint at = list.visualRect(list.model()->index(2, 0)).center();
        // Through the window system, which turns the press into a context menu.
        QWindow* window = F.Form->windowHandle();
        // QTest::mousePress on a QWindow takes window coordinates. The viewport point is therefore
        // mapped into the form before the press and release.
        const QPoint inWindow = list.viewport()->mapTo(F.Form.get(), at);
        QTest::mousePress(window, Qt::RightButton, {}, inWindow);
        QTest::mouseRelease(window, Qt::RightButton, {}, inWindow);

        // The menu opens through the event loop, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(popup.isVisible());
        QCOMPARE(list.ItemIndex(), 2);
        QCOMPARE(list.ItemFocused(), 2);
        // Closing the popup keeps an open menu from taking the input of the next slot.
        popup.close();
    }

    void ClearSelectionKeepsTheChart() {
        TVxListView& market = F.Market();
        F.ClickRow(market, 2);
        const QString title = F.ChartTitle();
        // Clearing drops both selection and focus. The chart keeps its title and all 12 series.
        F.Action("ActVLVMarketClearSelection").trigger();
        QCOMPARE(market.ItemIndex(), -1);
        QCOMPARE(market.ItemFocused(), -1);
        QCOMPARE(F.ChartTitle(), title);
        QCOMPARE(F.Chart().Series().count(), 12);
    }

    void ResetColumnWidthsRestoresTheDesign_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("action");
        QTest::newRow("market") << "VLVMarket"
                                << "ActVLVMarketResetColumnWidths";
        QTest::newRow("holdings") << "VLVOwner"
                                  << "ActVLVOwnerResetColumnWidths";
    }
    void ResetColumnWidthsRestoresTheDesign() {
        QFETCH(QString, view);
        QFETCH(QString, action);
        auto& list = F.Find<TVxListView>(view.toLatin1().constData());
        // Both widths are pushed away from the design, one wider and one narrower, so the reset
        // has to restore each of them.
        list.SetColumnWidth(ccStockPrice, 200);
        list.SetColumnWidth(ccMyStockPriceBuyingAverage, 20);
        F.Action(action.toLatin1().constData()).trigger();
        // The design widths of the two columns are 85 and 110.
        QCOMPARE(list.ColumnWidth(ccStockPrice), 85);
        QCOMPARE(list.ColumnWidth(ccMyStockPriceBuyingAverage), 110);
    }
};

// QTEST_MAIN creates the application and runs every private slot. The class is declared in this
// .cpp, so its moc output has to be included here.
QTEST_MAIN(TFrmRidoltListsTest)
#include "FrmRidoltListsTest.moc"
