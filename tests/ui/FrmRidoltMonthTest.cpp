// The month step of the main window, the price chart, the balance pages and
// the month timer.

#include "FormTestSupport.h"

#include "ui/words/VxCompanyColumnText.h"

#include <QCategoryAxis>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QValueAxis>

namespace {

// Builds the twelve month captions the chart's month axis shows, starting at firstMonth and
// wrapping after December. With firstMonth 2, i runs 0..11 and (2 - 1 + i) % 12 + 1 gives 2月
// through 12月, then 1月 for i = 11.
QStringList MonthLabels(int firstMonth) {
    QStringList labels;
    for (int i = 0; i < 12; ++i)
        labels << QStringLiteral("%1月").arg((firstMonth - 1 + i) % 12 + 1);
    return labels;
}

// Copies the company's price history in stored order as reals, so it compares directly with the
// chart's y values.
QList<qreal> HistoryOf(const TVxCompany& company) {
    QList<qreal> prices;
    for (int32_t price : company.PriceHistory.Values())
        prices << price;
    return prices;
}

} // namespace

// Each test starts from a fixture whose random source is seeded with 3, so the market, prices and
// sort orders match from run to run.
class TFrmRidoltMonthTest : public QObject {
    Q_OBJECT
private:
    TVxSeededRandom FRandom{3};
    TFormFixture F;

    // The y value of every point of the chart's series, left to right. A chart with no company
    // shown gives an empty list.
    QList<qreal> ChartValues() const {
        QList<qreal> values;
        for (const QPointF& point : F.Chart().Series().points())
            values << point.y();
        return values;
    }

    // Column 1 of each row of the named balance list, top to bottom. Column 0 holds the row
    // captions, as the last check of BalancePagesShowTheTotals reads.
    QStringList BalanceValues(const char* view) const {
        const auto& list = F.Find<TVxListView>(view);
        QStringList values;
        for (int row = 0; row < list.ItemCount(); ++row)
            values << list.ItemText(row, 1);
        return values;
    }

    // The tests use index 1 for the holdings page and indexes 2 and 3 for the two balance pages.
    QTabWidget& Pages() const { return F.Find<QTabWidget>("PageControl1"); }

private slots:
    // Reseeding here keeps every test independent of how many numbers the tests before it drew.
    void init() {
        FRandom.Seed(3);
        QVERIFY(F.Start(&FRandom));
    }
    void cleanup() { F.Stop(); }

    void MonthKeepsTheSelectionAndTheChartedCompany() {
        TVxListView& market = F.Market();
        F.ClickHeader(market, ccMonthDiffPercent); // an order that every month changes
        F.ClickRow(market, 10);
        TVxCompany* selected = TVxGameState::Market(F.Game()).Items(10);
        const int32_t oldPrice = selected->StockPrice();
        QCOMPARE(F.Chart().MonthAxis().categoriesLabels(), MonthLabels(2)); // January: 2月 .. 1月

        // One month takes 30 from the starting 3000, hence the 2970 expected below.
        F.NextMonth();
        QCOMPARE(F.Panel(1), QStringLiteral("1年目2月"));
        QCOMPARE(F.Panel(2), QStringLiteral("資金 2970万円"));
        // The month changed the prices and so the month-difference order, so the selected
        // company's row is looked up again rather than assumed to be 10.
        const int row = F.Game().MarketList().IndexOf(selected);
        QCOMPARE(market.ItemIndex(), row);
        QCOMPARE(market.ItemFocused(), row);
        QVERIFY(F.RowOnScreen(market, row));
        // The first column shows the ID padded to three digits, for example ID 7 as "007".
        QCOMPARE(F.Row(market, row).first(), QString::asprintf("%.3d", int{selected->ID}));
        // The line moved one month left with the new price at the right end.
        QCOMPARE(F.ChartTitle(), QString::asprintf("ID:%.3d 株価推移", int{selected->ID}));
        QCOMPARE(F.Chart().MonthAxis().categoriesLabels(), MonthLabels(3));
        QCOMPARE(ChartValues(), HistoryOf(*selected));
        // Index 10 holds last month's price because the new month's price was appended at index 11
        // and the older values moved one place left.
        QCOMPARE(ChartValues().at(10), qreal(oldPrice));
    }

    void MonthKeepsTheChartWhileReselectingTheOtherList() {
        // Selected in the market, then charted from the holdings page and
        // left for a balance page: the month re-selects the market company
        // at its new row, which charts it for a moment, but the chart must
        // stay with the holding.
        TVxListView& market = F.Market();
        F.ClickHeader(market, ccMonthDiffPercent);
        F.ClickRow(market, 500);
        TVxCompany* marketPick = TVxGameState::Market(F.Game()).Items(500);
        TVxCompany& held = *TVxGameState::Market(F.Game()).Items(10);
        F.Hold(held, 1000, 100);
        Pages().setCurrentIndex(1);
        F.ClickRow(F.Owner(), 0);
        QCOMPARE(F.ChartTitle(), QString::asprintf("ID:%.3d 株価推移", int{held.ID}));
        // Leaving for a balance page means neither list is on screen when the month steps.
        Pages().setCurrentIndex(2);

        F.NextMonth();
        // Without this check the re-selection could pass trivially by staying on row 500.
        QVERIFY(F.Game().MarketList().IndexOf(marketPick) != 500);
        QCOMPARE(market.ItemIndex(), F.Game().MarketList().IndexOf(marketPick));
        QCOMPARE(F.Owner().ItemIndex(), 0);
        QCOMPARE(F.ChartTitle(), QString::asprintf("ID:%.3d 株価推移", int{held.ID}));
        QCOMPARE(ChartValues(), HistoryOf(held));
    }

    void ChartShowsTheChartedCompany() {
        QCOMPARE(F.ChartTitle(), QStringLiteral("株価推移"));
        QCOMPARE(F.Chart().Series().count(), 0);

        TVxCompany& fresh = *TVxGameState::Market(F.Game()).Items(7);
        // Reset leaves a flat history of 1000, checked as twelve equal points. With month index 3
        // (April) the axis starts at 5月, matching the month-0 game whose axis starts at 2月.
        fresh.Reset();
        TVxGameState::SetMonth(F.Game(), 3);
        F.ClickRow(F.Market(), 7);
        QCOMPARE(F.ChartTitle(), QStringLiteral("ID:007 株価推移"));
        QCOMPARE(ChartValues(), QList<qreal>(12, 1000));
        QCOMPARE(F.Chart().MonthAxis().categoriesLabels(), MonthLabels(5)); // 5月 .. 4月
        // The price axis spans a margin on both sides even when every price is the same.
        QVERIFY(F.Chart().PriceAxis().min() < 1000);
        QVERIFY(F.Chart().PriceAxis().max() > 1000);
        QCOMPARE(F.Chart().Series().pen().color(), QColor(Qt::red));
        QVERIFY(!F.Chart().Series().pointsVisible());

        // Raising the price and reflecting must widen the axis to cover it.
        fresh.SetStockPrice(25000);
        F.Form->ActDataReflect();
        QVERIFY(F.Chart().PriceAxis().max() >= 25000);

        // A new game charts nothing until a row is selected, even with a
        // row selected before it.
        TVxQtMessageBox::SetNextAnswer(TVxMsgResult::Ok);
        F.Action("ActGameNew").trigger();
        QCOMPARE(F.ChartTitle(), QStringLiteral("株価推移"));
        QCOMPARE(F.Chart().Series().count(), 0);
    }

    void BankruptHoldingLeavesTheListAndItsSelection() {
        // With this random source a price of 2 falls far enough that the company fails in the next
        // month, as the log line checked below records.
        TDownByTwoRandom down;
        F.Game().SetRandom(&down);
        TVxCompany& doomed = *TVxGameState::Market(F.Game()).Items(5);
        doomed.SetStockPrice(2);
        F.Hold(doomed, 1000, 1);
        Pages().setCurrentIndex(1);
        F.ClickRow(F.Owner(), 0);
        QCOMPARE(F.ChartTitle(), QStringLiteral("ID:005 株価推移"));

        F.NextMonth();
        // The failed holding leaves both the game's list and the view, and the view has no
        // selected or focused row left.
        QCOMPARE(F.Game().OwnerList().Count(), 0);
        QCOMPARE(F.Owner().ItemCount(), 0);
        QCOMPARE(F.Owner().ItemIndex(), -1);
        QCOMPARE(F.Owner().ItemFocused(), -1);
        QCOMPARE(F.Panel(3), QStringLiteral("所有銘柄数 0"));
        auto& log = F.Find<QPlainTextEdit>("RichEditMessage");
        QCOMPARE(
            log.document()->lastBlock().text(),
            QStringLiteral("1年目2月 ID:5の会社は倒産しました。所有株の価値は無くなりました。"));
        // Still charted, now as the fresh company of the same number.
        QCOMPARE(F.ChartTitle(), QStringLiteral("ID:005 株価推移"));
        QCOMPARE(ChartValues(), QList<qreal>(12, 1000));
    }

    void RefusedMonthChangesNothing() {
        // A holding plus cash of 10 makes the game refuse the month with a warning; the box is
        // answered with OK.
        F.Hold(*F.Game().MarketList().Items(3), 1000, 100);
        TVxGameState::SetMoney(F.Game(), 10);
        F.Form->ActDataReflect();
        TVxQtMessageBox::SetNextAnswer(TVxMsgResult::Ok);
        F.NextMonth();
        QCOMPARE(TVxQtMessageBox::AnsweredRequests().back().Caption, QStringLiteral("警告"));
        QCOMPARE(
            TVxQtMessageBox::AnsweredRequests().back().Text,
            QStringLiteral(
                "このままでは破産してしまいます。\n所有株を売却して、資金を用意してください。"));
        // The refused month leaves the calendar at its first month and the cash at 10.
        QCOMPARE(F.Game().Month(), 0);
        QCOMPARE(F.Panel(1), QStringLiteral("1年目1月"));
        QCOMPARE(F.Panel(2), QStringLiteral("資金 10万円"));
    }

    // The seven rows read income, expense, a dash, profit, tax, a dash and profit after tax. Tax
    // is 20% of a positive profit: 12345 gives 2469 and leaves 9876, while a loss of 3000 pays
    // nothing.
    void BalancePagesShowTheTotals_data() {
        QTest::addColumn<int>("income");
        QTest::addColumn<int>("expense");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("new game") << 0 << 0
                                  << QStringList{"0円", "0円", "-", "0円", "0円", "-", "0円"};
        QTest::newRow("bought for 3000")
            << 0 << 3000
            << QStringList{"0円", "3000万円", "-", "-3000万円", "0円", "-", "-3000万円"};
        QTest::newRow("profit 12345")
            << 12345 << 0
            << QStringList{"1億2345万円", "0円", "-", "1億2345万円", "2469万円", "-", "9876万円"};
    }
    // Sets this year's totals, checks the current page, then after the two pushes checks that the
    // last-year page shows the same values.
    void BalancePagesShowTheTotals() {
        QFETCH(int, income);
        QFETCH(int, expense);
        QFETCH(QStringList, values);
        TVxGameState::SetIncome(F.Game(), income);
        TVxGameState::SetExpense(F.Game(), expense);
        // Switching to the page fills it at once.
        Pages().setCurrentIndex(2);
        QCOMPARE(BalanceValues("VLVNowBalance"), values);
        TVxGameState::PushIncome(F.Game(), 0);
        TVxGameState::PushExpense(F.Game(), 0);
        Pages().setCurrentIndex(3);
        QCOMPARE(BalanceValues("VLVPreBalance"), values);
        // Row 6's caption confirms the last value is the after-tax profit.
        QCOMPARE(F.Find<TVxListView>("VLVPreBalance").ItemText(6, 0), QStringLiteral("税引き利益"));
    }

    // Only the page on screen is refilled by ActDataReflect; the page not shown keeps empty cells.
    void ShownBalancePageFollowsEveryRefresh() {
        Pages().setCurrentIndex(2);
        TVxGameState::SetExpense(F.Game(), 111);
        F.Form->ActDataReflect();
        QCOMPARE(BalanceValues("VLVNowBalance").at(1), QStringLiteral("111万円"));
        // The other page is filled only when it is shown.
        QCOMPARE(BalanceValues("VLVPreBalance").at(1), QString());
    }

    // Month index 11 is December, so one month crosses into the second year. Income 100 pays tax
    // 20, and the cash falls from 3000 by 30 for the month and 20 for the tax to 2950. Clearing
    // the log first leaves the tax line as the only new entry.
    void YearChangeMovesTheTotalsToLastYear() {
        TVxGameState::SetMonth(F.Game(), 11);
        TVxGameState::SetIncome(F.Game(), 100);
        F.Action("ActMessageClear").trigger();
        Pages().setCurrentIndex(2);
        QCOMPARE(BalanceValues("VLVNowBalance"),
                 (QStringList{"100万円", "0円", "-", "100万円", "20万円", "-", "80万円"}));

        F.NextMonth();
        QCOMPARE(F.Panel(1), QStringLiteral("2年目1月"));
        QCOMPARE(F.Panel(2), QStringLiteral("資金 2950万円"));
        QCOMPARE(BalanceValues("VLVNowBalance"),
                 (QStringList{"0円", "0円", "-", "0円", "0円", "-", "0円"}));
        Pages().setCurrentIndex(3);
        QCOMPARE(BalanceValues("VLVPreBalance"),
                 (QStringList{"100万円", "0円", "-", "100万円", "20万円", "-", "80万円"}));
        QCOMPARE(F.Log(), QStringLiteral("2年目1月 20万円の税を納めました。"));
    }

    void TimerRunsMonthsUntilStopped() {
        // A 1 ms timer runs many months before the test looks again: enough
        // cash that none of them ends the game.
        TVxGameState::SetMoney(F.Game(), 1000000);
        QAction& toggle = F.Action("ActTimerEnabled");
        toggle.trigger();
        QCOMPARE(toggle.text(), QStringLiteral("停止する"));
        // Waits until the timer has stepped at least two months.
        QTRY_VERIFY(F.Game().Year() > 0 || F.Game().Month() >= 2);
        toggle.trigger();
        QCOMPARE(toggle.text(), QStringLiteral("再開する"));
        // Months are counted as year × 12 + month. The count must not change during the 30 ms wait
        // after stopping.
        const int32_t months = F.Game().Year() * 12 + F.Game().Month();
        // The panel shows year and month one-based, while the game counts both from 0.
        QCOMPARE(F.Panel(1),
                 QString::asprintf("%d年目%d月", F.Game().Year() + 1, F.Game().Month() + 1));
        QTest::qWait(30);
        QCOMPARE(F.Game().Year() * 12 + F.Game().Month(), months);
    }
};

// Runs the tests in a QApplication.
QTEST_MAIN(TFrmRidoltMonthTest)
#include "FrmRidoltMonthTest.moc"
