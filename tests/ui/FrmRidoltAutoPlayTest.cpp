// 自動進行 in the main window: the items in the ゲーム menu, each tick of
// the month timer one month step, the status bar while it runs, and every
// way it stops: by the player (its item again, Esc), and by itself where
// the player is needed (a refused month, the game over, a holding gone
// bankrupt, a trade dialog, a menu, an error box, a game replaced).

#include "FormTestSupport.h"

#include "components/VxTimer.h"

#include <QMenu>
#include <QTabWidget>

#include <functional>

namespace {

// How a case sets the game up before 自動進行 starts, and what it does
// while it runs (nothing: it stops by itself).
struct TStopCase {
    // Arrange runs before 自動進行 starts, so its money, holdings or random source are in place for
    // the first tick; Act runs only once the timer is enabled.
    std::function<void(TFormFixture&)> Arrange;
    std::function<void(TFormFixture&)> Act;
    int32_t Months; // months played when it has stopped; -1: any, at least 3
};

} // namespace

// Registering the struct as a metatype lets QTest::addColumn<TStopCase> and QFETCH carry a whole
// case as one data column.
Q_DECLARE_METATYPE(TStopCase)

class TFrmRidoltAutoPlayTest : public QObject {
    Q_OBJECT

    TVxSeededRandom FRandom{5};
    // Only the "a holding gone bankrupt" case uses it, handing it to the game with SetRandom so
    // that the held company's price steps down each month until it falls below 1.
    TDownByTwoRandom FDown;
    TFormFixture F;

    QAction& Toggle() const { return F.Action("ActAutoPlay"); }
    TVxTimer& Timer() const { return F.Find<TVxTimer>("VxTimerNextMonth"); }
    QLabel& Status() const { return F.Find<QLabel>("LblAutoPlay"); }
    // Counts months since the game began: year 2, month 3 gives 2 * 12 + 3 = 27, so a fresh game
    // reads 0.
    int32_t MonthsPlayed() const { return F.Game().Year() * 12 + F.Game().Month(); }

    // Picks the fastest speed and runs the action list's update before toggling, so the toggle is
    // triggered with the enabled states that update sets.
    void StartFastest() const {
        F.Action("ActAutoPlaySpeedFastest").trigger();
        F.Form->ActionList1Update();
        Toggle().trigger();
    }

private slots:
    void init() {
        // The same seed before each start gives every test the same new game, since FRandom
        // outlives single tests.
        FRandom.Seed(5);
        QVERIFY(F.Start(&FRandom));
    }
    void cleanup() { F.Stop(); }

    void ItsItemsFollowTheSeedItemInTheGameMenu() {
        QStringList items;
        for (QAction* action : F.Find<QMenu>("MIGame").actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // Only the first four and the last two items are pinned, so items may be added between
        // them.
        QCOMPARE(items.mid(0, 4), (QStringList{"ニューゲーム(&N)", "シード指定ニューゲーム(&S)...",
                                               "自動進行(&A)", "自動進行の速さ(&P)"}));
        QCOMPARE(items.mid(items.size() - 2), (QStringList{"-", "終了(&X)"}));
        QVERIFY(Toggle().isCheckable());
        QCOMPARE(Toggle().shortcut(), QKeySequence(Qt::Key_F5));
        QStringList speeds;
        for (QAction* action : F.Find<QMenu>("MIAutoPlaySpeed").actions())
            speeds << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString());
        QCOMPARE(speeds,
                 (QStringList{"1 か月/秒(&1)", "3 か月/秒(&3) *", "10 か月/秒(&0)", "最速(&F)"}));
    }

    // Every tick is one month step; the status bar says it runs, at what
    // speed; the speeds are the timer's.
    void MonthsPassUntilStopped() {
        TVxGameState::SetMoney(F.Game(), 1000000);
        F.Action("ActAutoPlaySpeed10").trigger();
        Toggle().trigger();
        QVERIFY(Toggle().isChecked());
        QVERIFY(Timer().Enabled());
        // 10 months a second is one tick every 100 ms.
        QCOMPARE(Timer().Interval(), 100);
        QCOMPARE(Status().text(), QStringLiteral("自動進行中 10 か月/秒 (Escで停止)"));
        QVERIFY(Status().isVisible());
        F.Action("ActAutoPlaySpeedFastest").trigger();
        // The fastest speed fires the timer whenever the event loop is idle instead of on an
        // interval.
        QVERIFY(Timer().FireWhenIdle());
        QCOMPARE(Status().text(), QStringLiteral("自動進行中 最速 (Escで停止)"));
        QTRY_VERIFY(MonthsPlayed() >= 24);

        Toggle().trigger();
        QVERIFY(!Timer().Enabled());
        QVERIFY(!Status().isVisible());
        const int32_t months = MonthsPlayed();
        // Play began at month 0, so one step per tick makes the tick count equal the months
        // played.
        QCOMPARE(Timer().TimerCount(), months);
        // History holds the starting month plus one entry per month played.
        QCOMPARE(F.Game().History().Months().size(), size_t(months) + 1);
        // Year and Month count from 0, while the status bar shows them counted from 1.
        QCOMPARE(F.Panel(1),
                 QString::asprintf("%d年目%d月", F.Game().Year() + 1, F.Game().Month() + 1));
        // A short wait with no month added shows that the timer really stopped, not just that its
        // flag changed.
        QTest::qWait(30);
        QCOMPARE(MonthsPlayed(), months);
    }

    void ItStops_data() {
        QTest::addColumn<TStopCase>("stop");
        const auto nothing = [](TFormFixture&) {
        };
        // Enough money that no month is refused before the stop under test.
        const auto rich = [](TFormFixture& f) {
            TVxGameState::SetMoney(f.Game(), 1000000);
        };
        QTest::newRow("its item again")
            << TStopCase{rich, [](TFormFixture& f) { f.Action("ActAutoPlay").trigger(); }, -1};
        QTest::newRow("Esc") << TStopCase{
            rich, [](TFormFixture& f) { QTest::keyClick(f.Form->windowHandle(), Qt::Key_Escape); },
            -1};
        QTest::newRow("a refused month")
            << TStopCase{[](TFormFixture& f) {
                             // A large holding with money of 10 makes the first month refused; the
                             // queued Ok answers its box, so play stops at month 0.
                             f.Hold(*f.Game().MarketList().Items(3), 1000, 100);
                             TVxGameState::SetMoney(f.Game(), 10);
                             TVxQtMessageBox::SetNextAnswer(TVxMsgResult::Ok);
                         },
                         nothing, 0};
        QTest::newRow("the game over")
            << TStopCase{[](TFormFixture& f) {
                             TVxGameState::SetMoney(f.Game(), 70); // 40, 10, then -20
                             TVxQtMessageBox::SetNextAnswer(TVxMsgResult::Ok);
                         },
                         nothing, 3};
        QTest::newRow("a holding gone bankrupt")
            << TStopCase{[this](TFormFixture& f) {
                             TVxGameState::SetMoney(f.Game(), 1000000);
                             f.Game().SetRandom(&FDown);
                             TVxCompany& doomed = *TVxGameState::Market(f.Game()).Items(5);
                             doomed.SetStockPrice(5); // 3, 1, then below 1
                             f.Hold(doomed, 1000, 1);
                         },
                         nothing, 3};
        QTest::newRow("a trade dialog")
            << TStopCase{rich,
                         [](TFormFixture& f) {
                             f.Market().SelectAndFocus(0);
                             // Rejects the buy dialog as soon as it opens; Answered proves that it
                             // did open while play ran.
                             TNextModal close([](QDialog& dialog) { dialog.reject(); });
                             f.Action("ActVLVMarketBuyStock").trigger();
                             QVERIFY(close.Answered);
                         },
                         -1};
        QTest::newRow("a menu") << TStopCase{rich,
                                             [](TFormFixture& f) {
                                                 auto& menu = f.Find<QMenu>("MIView");
                                                 // Opening the menu alone must stop play; closing it
                                                 // at once keeps the test from waiting on it.
                                                 menu.popup(f.Form->mapToGlobal(QPoint(10, 10)));
                                                 menu.close();
                                             },
                                             -1};
        QTest::newRow("an error box")
            << TStopCase{rich,
                         [](TFormFixture& f) {
                             QTemporaryDir folder;
                             const QString path = folder.filePath(QStringLiteral("notes.txt"));
                             QVERIFY(WriteFile(path, "not a game"));
                             TNextModal close([](QDialog& dialog) { dialog.accept(); });
                             // Kind 1 with a file that is not a save brings up the error box that
                             // the TNextModal above accepts.
                             f.Form->CopyDataReceived(1, path);
                             QVERIFY(close.Answered);
                         },
                         -1};
        QTest::newRow("a new game")
            << TStopCase{rich,
                         [](TFormFixture& f) {
                             // Ok answers the new game's question; the new game restarts the count
                             // at month 0.
                             TVxQtMessageBox::SetNextAnswer(TVxMsgResult::Ok);
                             f.Action("ActGameNew").trigger();
                         },
                         0};
    }
    void ItStops() {
        QFETCH(TStopCase, stop);
        stop.Arrange(F);
        StartFastest();
        QVERIFY(Timer().Enabled());
        // Cases that stop by themselves expect an exact count and are not waited on; stops by the
        // player first wait for 3 months so that they interrupt play already running.
        if (stop.Months < 0)
            QTRY_VERIFY(MonthsPlayed() >= 3);
        stop.Act(F);
        QTRY_VERIFY(!Timer().Enabled());
        QVERIFY(!Toggle().isChecked());
        QVERIFY(!Status().isVisible());
        // The stop action is also disabled once play has stopped.
        QVERIFY(!F.Action("ActAutoPlayStop").isEnabled());
        const int32_t months = MonthsPlayed();
        if (stop.Months >= 0)
            QCOMPARE(months, stop.Months);
        QTest::qWait(30);
        QCOMPARE(MonthsPlayed(), months);
    }

    void AGameThatHasEndedDoesNotStart() {
        TVxGameState::SetEnded(F.Game(), true);
        // The update disables the toggle for an ended game, and triggering a disabled QAction does
        // nothing, so no timer starts.
        F.Form->ActionList1Update();
        QVERIFY(!Toggle().isEnabled());
        Toggle().trigger();
        QVERIFY(!Timer().Enabled());
        QVERIFY(!Toggle().isChecked());
    }
};

// QTEST_MAIN makes the application and runs each slot, calling init and cleanup around every test;
// the .moc include is needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TFrmRidoltAutoPlayTest)
#include "FrmRidoltAutoPlayTest.moc"
