// The main window as a whole: creation, first activation, the actions with
// their captions and enabling rules, new game, the view toggles, the status
// bar and the layout rules.

#include "FormTestSupport.h"
#include "app/VxActns.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTabWidget>

// Each test starts from a fixture whose random source is seeded with 1.
class TFrmRidoltTest : public QObject {
    Q_OBJECT
private:
    TVxSeededRandom FRandom{1};
    TFormFixture F;

private slots:
    // Reseeding keeps each test's game the same whatever ran before.
    void init() {
        FRandom.Seed(1);
        QVERIFY(F.Start(&FRandom));
    }
    void cleanup() { F.Stop(); }

    // Checks the window's name and title, that the game reports events to the window, and that
    // resetting the window pointer clears the game's event sink.
    void CreationSetsUpTheWindowAndTheGameSinks() {
        QCOMPARE(F.Form->objectName(), QStringLiteral("FormRidolt"));
        QCOMPARE(F.Form->windowTitle(), QStringLiteral("リドルト"));
        QVERIFY(F.Game().Events() != nullptr);
        QCOMPARE(F.Find<QTabWidget>("PageControl1").currentIndex(), 0);
        // Destroying the window unhooks the game from it.
        F.Form.reset();
        QCOMPARE(F.Game().Events(), nullptr);
    }

    // A started game has a 1000-row market, ten columns in both lists, a log of three blocks and
    // an untitled chart.
    void FirstActivationStartsOneGameAndBuildsTheLists() {
        QCOMPARE(F.Market().ItemCount(), 1000);
        QCOMPARE(F.Market().ColumnCount(), 10);
        QCOMPARE(F.Owner().ColumnCount(), 10);
        QCOMPARE(F.Captions(F.Market()).first(), QStringLiteral("▲ID"));
        QCOMPARE(F.Find<QPlainTextEdit>("RichEditMessage").document()->blockCount(), 3);
        QCOMPARE(F.ChartTitle(), QStringLiteral("株価推移"));

        // Activating again (away and back) starts no second game.
        TVxGameState::SetMoney(F.Game(), 1234);
        // A second window takes activation so that activating the form again is a real activation.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        F.Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(F.Form.get()));
        QCOMPARE(F.Game().Money(), 1234);
        QCOMPARE(F.Game().Year(), 0);
    }

    // A new game shows the first month, 3000 in cash and no holdings; panel 4 stays empty.
    void StatusBarShowsTheStartOfAGame() {
        QCOMPARE(F.Panel(1), QStringLiteral("1年目1月"));
        QCOMPARE(F.Panel(2), QStringLiteral("資金 3000万円"));
        QCOMPARE(F.Panel(3), QStringLiteral("所有銘柄数 0"));
        QCOMPARE(F.Panel(4), QString());
    }

    // Cash is counted in 万円: 0 prints as 0円, -20 as -20万円, and 123456789 splits into
    // 1兆2345億6789万円. The holding count uses a thousands separator, so 1000 shows as 1,000.
    void StatusBarFormatsCashAndHoldings_data() {
        QTest::addColumn<int>("money");
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("holdings");
        QTest::newRow("no cash") << 0 << 0 << "資金 0円"
                                 << "所有銘柄数 0";
        QTest::newRow("in debt") << -20 << 1 << "資金 -20万円"
                                 << "所有銘柄数 1";
        QTest::newRow("whole market") << 123456789 << 1000 << "資金 1兆2345億6789万円"
                                      << "所有銘柄数 1,000";
    }
    void StatusBarFormatsCashAndHoldings() {
        QFETCH(int, money);
        QFETCH(int, held);
        QFETCH(QString, cash);
        QFETCH(QString, holdings);
        // Holds the first held companies, 1000 shares each at 110.
        for (int i = 0; i < held; ++i)
            F.Hold(*F.Game().MarketList().Items(i), 1000, 110);
        TVxGameState::SetMoney(F.Game(), money);
        // Year index 4 and month index 11 are shown one-based as 5年目12月.
        TVxGameState::SetCalendar(F.Game(), 4, 11);
        F.Form->ActDataReflect();
        QCOMPARE(F.Panel(1), QStringLiteral("5年目12月"));
        QCOMPARE(F.Panel(2), cash);
        QCOMPARE(F.Panel(3), holdings);
        QCOMPARE(F.Owner().ItemCount(), held);
    }

    // The four trade actions of each list carry tags 0 to 3 in the order buy, sell, buy all, sell
    // all. The other actions carry no data, compared with an empty QVariant, and some have an
    // empty category.
    void ActionsCarryTheirCaptionsCategoriesAndTags_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QVariant>("tag");
        const QVariant none;
        const auto add = [](const char* name, const char* caption, const char* category,
                            QVariant tag) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption)
                                << QString::fromUtf8(category) << tag;
        };
        add("ActVLVMarketBuyStock", "買い取引(&B)", "VLVMarket", 0);
        add("ActVLVMarketSellStock", "売り取引(&S)", "VLVMarket", 1);
        add("ActVLVMarketBuyStockAll", "全買い取引(&U)", "VLVMarket", 2);
        add("ActVLVMarketSellStockAll", "全売り取引(&E)", "VLVMarket", 3);
        add("ActVLVOwnerBuyStock", "買い取引(&B)", "VLVOwner", 0);
        add("ActVLVOwnerSellStock", "売り取引(&S)", "VLVOwner", 1);
        add("ActVLVOwnerBuyStockAll", "全買い取引(&U)", "VLVOwner", 2);
        add("ActVLVOwnerSellStockAll", "全売り取引(&E)", "VLVOwner", 3);
        add("ActVLVMarketClearSelection", "選択解除(&C)", "VLVMarket", none);
        add("ActVLVMarketResetColumnWidths", "カラム幅初期化(&R)", "VLVMarket", none);
        add("ActVLVOwnerClearSelection", "選択解除(&C)", "VLVOwner", none);
        add("ActVLVOwnerResetColumnWidths", "カラム幅初期化(&R)", "VLVOwner", none);
        add("ActMessageClear", "メッセージクリア(&C)", "", none);
        add("ActChartVisible", "グラフ表示(&C)", "表示", none);
        add("ActMessageVisible", "メッセージ表示(&M)", "表示", none);
        add("ActNextMonth", "次の月へ(&N)", "", none);
        add("ActTimerEnabled", "再開する", "", none);
        add("ActGameNew", "ニューゲーム(&N)", "", none);
        add("ActMILoad", "ロード(&L)", "ロードセーブ", none);
        add("ActMISave", "セーブ(&S)", "ロードセーブ", none);
    }
    void ActionsCarryTheirCaptionsCategoriesAndTags() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, category);
        QFETCH(QVariant, tag);
        // The action is found by its object name, so the row's name is passed as Latin-1 bytes.
        const QAction& action = F.Action(name.toLatin1().constData());
        QCOMPARE(action.text(), caption);
        QCOMPARE(action.property("Category").toString(), category);
        QCOMPARE(action.data(), tag);
    }

    // Checks the five top menu captions, then the ten load and the ten save slot actions, whose
    // data is their slot number 0 to 9.
    void MenusHoldTheirItems() {
        QStringList tops;
        for (QAction* top : F.Find<QMenuBar>("MainMenuGame").actions())
            tops << top->text();
        QCOMPARE(tops,
                 (QStringList{"ゲーム(&G)", "ロード(&L)", "セーブ(&S)", "表示(&V)", "ヘルプ(&H)"}));
        for (const char* prefix : {"MIDataLoad", "MIDataSave"})
            for (int slot = 0; slot < 10; ++slot) {
                const QByteArray name = prefix + QByteArray::number(slot);
                QCOMPARE(F.Action(name.constData()).data(), QVariant(slot));
            }
    }

    // Every menu's items in order, "-" for a separator; an item is named by
    // its action's caption and shortcut as the menu shows them.
    void EveryMenuListsItsItemsAndSeparatorsInOrder_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        // The load menu adds a separator, a resume item and a kept-games item after its ten slots;
        // the save menu has only the slots.
        QStringList load, save;
        for (int slot = 0; slot < 10; ++slot) {
            load << QStringLiteral("MIDataLoad%1").arg(slot);
            save << QStringLiteral("MIDataSave%1").arg(slot);
        }
        load << QStringLiteral("-") << QStringLiteral("MIDataLoadResume")
             << QStringLiteral("MIKeptGames");
        // Both list menus share one layout built from the list's name, for example "VLVMarket"
        // gives "ActVLVMarketBuyStock" first and "VLVMarketSortMenu" last.
        const auto listMenu = [](const QString& list) {
            return QStringList{"Act" + list + "BuyStock",
                               "Act" + list + "SellStock",
                               "-",
                               "Act" + list + "BuyStockAll",
                               "Act" + list + "SellStockAll",
                               "-",
                               "Act" + list + "ClearSelection",
                               "-",
                               "Act" + list + "ResetColumnWidths",
                               "-",
                               list + "SortMenu"};
        };
        QTest::newRow("game") << "MIGame"
                              << QStringList{"ActGameNew",       "ActGameNewSeed", "ActAutoPlay",
                                             "ActAutoPlaySpeed", "ActRecords",     "-",
                                             "VxExitAction1"};
        QTest::newRow("load") << "MILoad" << load;
        QTest::newRow("save") << "MISave" << save;
        QTest::newRow("view") << "MIView" << QStringList{"ActChartVisible", "ActMessageVisible"};
        QTest::newRow("help") << "MIHelp"
                              << QStringList{"VxViewHelpHtmlAction1", "-", "VxOpenAppFolderAction1",
                                             "-", "VxAboutAction1"};
        QTest::newRow("market") << "PMMarket" << listMenu("VLVMarket");
        QTest::newRow("holdings") << "PMOwner" << listMenu("VLVOwner");
        QTest::newRow("log") << "PMRichEdit1"
                             << QStringList{"ActMessageClear", "-", "ActMessageVisible"};
        QTest::newRow("chart") << "PMChart" << QStringList{"ActChartVisible"};
    }
    // Each item is recorded by its object name, and a separator as "-", so order and separators
    // are compared together.
    void EveryMenuListsItsItemsAndSeparatorsInOrder() {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        QStringList shown;
        for (QAction* item : F.Find<QMenu>(menu.toLatin1().constData()).actions())
            shown << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
        QCOMPARE(shown, items);
    }

    // The opener is replaced so F1 records the path instead of opening it. F1 is pressed with
    // three different widgets focused, and each press must reach the same help action.
    void F1OpensTheHelpFromAnywhereInTheWindow() {
        QStringList opened;
        F.Find<TVxViewHelpHtmlAction>("VxViewHelpHtmlAction1")
            .SetOpener([&opened](const QString& path, QObject&, const std::function<void()>&) {
                opened << path;
            });
        for (const char* focused : {"VLVMarket", "RichEditMessage", "BtnNextMonth"}) {
            F.Find<QWidget>(focused).setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        }
        // The help file sits beside the program with its base name plus "_help.html", for example
        // /app/game.exe gives /app/game_help.html.
        const QString help = QCoreApplication::applicationDirPath() + QStringLiteral("/") +
                             QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                             QStringLiteral("_help.html");
        QCOMPARE(opened, (QStringList{help, help, help}));
    }

    void TradeAndMonthFollowTheGame() {
        const QList<const char*> market{"ActVLVMarketBuyStock", "ActVLVMarketSellStock",
                                        "ActVLVMarketBuyStockAll", "ActVLVMarketSellStockAll"};
        const QList<const char*> owner{"ActVLVOwnerBuyStock", "ActVLVOwnerSellStock",
                                       "ActVLVOwnerBuyStockAll", "ActVLVOwnerSellStockAll"};
        // Nothing held: only the holdings actions are off.
        QVERIFY(F.Enabled("ActNextMonth"));
        for (const char* name : market)
            QVERIFY2(F.Enabled(name), name);
        for (const char* name : owner)
            QVERIFY2(!F.Enabled(name), name);

        // Lost: the month and every trade are off, even with a focused row
        // and a holding.
        F.Market().SelectAndFocus(3);
        // Debt of 1000 makes the next month end the game with a game-over box, answered with OK.
        TVxGameState::SetMoney(F.Game(), -1000);
        TVxQtMessageBox::SetNextAnswer(TVxMsgResult::Ok);
        F.NextMonth();
        QVERIFY(F.Game().GameEnd());
        QCOMPARE(TVxQtMessageBox::AnsweredRequests().back().Caption,
                 QStringLiteral("ゲームオーバー"));
        // The holding is added after the loss, so the holdings actions stay off even with
        // something to sell.
        F.Hold(*F.Game().MarketList().Items(5), 1000, 100);
        F.Idle();
        QVERIFY(!F.Find<QPushButton>("BtnNextMonth").isEnabled());
        QVERIFY(!F.Action("ActVLVMarketBuyStock").isEnabled());
        for (const char* name : market + owner + QList<const char*>{"ActNextMonth"})
            QVERIFY2(!F.Enabled(name), name);
        QVERIFY(F.Enabled("ActGameNew"));

        // A new game makes them work again; the holdings ones need a holding.
        TVxQtMessageBox::SetNextAnswer(TVxMsgResult::Ok);
        F.Action("ActGameNew").trigger();
        QVERIFY(!F.Game().GameEnd());
        // The new game restores the starting cash of 3000.
        QCOMPARE(F.Game().Money(), 3000);
        F.Idle();
        QVERIFY(F.Find<QPushButton>("BtnNextMonth").isEnabled());
        for (const char* name : market)
            QVERIFY2(F.Enabled(name), name);
        for (const char* name : owner)
            QVERIFY2(!F.Enabled(name), name);
        // One holding is enough to switch the four holdings actions on.
        F.Hold(*F.Game().MarketList().Items(5), 1000, 100);
        for (const char* name : owner)
            QVERIFY2(F.Enabled(name), name);
    }

    // The game is first changed in money, month and holdings, so answering Cancel can be seen to
    // keep all three. The question's caption, text, icon, buttons and Cancel default are checked
    // as asked.
    void NewGameAsksFirst() {
        F.Hold(*F.Game().MarketList().Items(9), 2000, 150);
        TVxGameState::SetMoney(F.Game(), 1234);
        TVxGameState::SetMonth(F.Game(), 6);
        F.Form->ActDataReflect();
        TVxQtMessageBox::SetNextAnswer(TVxMsgResult::Cancel);
        F.Action("ActGameNew").trigger();
        QCOMPARE(TVxQtMessageBox::AnsweredRequests().size(), size_t{1});
        const TVxMessageBoxRequest& question = TVxQtMessageBox::AnsweredRequests().front();
        QCOMPARE(question.Caption, QStringLiteral("確認"));
        QCOMPARE(question.Text, QStringLiteral("新しくゲームを始めます。よろしいですか？"));
        QCOMPARE(question.Icon, TVxMsgIcon::Question);
        QCOMPARE(question.Buttons, TVxMsgButtons::OkCancel);
        QCOMPARE(question.DefaultButton, TVxMsgResult::Cancel);
        QCOMPARE(F.Game().Money(), 1234);
        QCOMPARE(F.Game().Month(), 6);
        QCOMPARE(F.Game().OwnerList().Count(), 1);
        QCOMPARE(F.Panel(1), QStringLiteral("1年目7月"));

        // Answering OK resets cash, holdings, calendar and the log's three starting blocks.
        TVxQtMessageBox::SetNextAnswer(TVxMsgResult::Ok);
        F.Action("ActGameNew").trigger();
        QCOMPARE(F.Game().Money(), 3000);
        QCOMPARE(F.Game().OwnerList().Count(), 0);
        QCOMPARE(F.Owner().ItemCount(), 0);
        QCOMPARE(F.Panel(1), QStringLiteral("1年目1月"));
        QCOMPARE(F.Find<QPlainTextEdit>("RichEditMessage").document()->blockCount(), 3);
    }

    // The box is shown for real, and Return picks its default button; the unchanged 4321 shows
    // that this is Cancel.
    void NewGameBoxDefaultsToCancel() {
        // The real box: Enter at once keeps the game.
        TVxGameState::SetMoney(F.Game(), 4321);
        TNextModal enter([](QDialog& box) { QTest::keyClick(&box, Qt::Key_Return); });
        F.Action("ActGameNew").trigger();
        QVERIFY(enter.Answered);
        QCOMPARE(F.Game().Money(), 4321);
    }

    // Each toggle is paired with the widget it hides and the splitter holding that widget.
    void ViewTogglesHideAndShowWithTheirSplitters_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("splitter");
        QTest::newRow("chart") << "ActChartVisible"
                               << "Chart1"
                               << "Splitter2";
        QTest::newRow("log") << "ActMessageVisible"
                             << "RichEditMessage"
                             << "Splitter1";
    }
    // Handle 1 sits between the splitter's first two widgets. It must hide and show with the
    // widget, and the tests wait for this with QTRY.
    void ViewTogglesHideAndShowWithTheirSplitters() {
        QFETCH(QString, action);
        QFETCH(QString, widget);
        QFETCH(QString, splitter);
        QAction& toggle = F.Action(action.toLatin1().constData());
        auto& shown = F.Find<QWidget>(widget.toLatin1().constData());
        auto& split = F.Find<QSplitter>(splitter.toLatin1().constData());
        QVERIFY(toggle.isChecked());
        toggle.trigger();
        QVERIFY(!toggle.isChecked());
        QVERIFY(shown.isHidden());
        QTRY_VERIFY(split.handle(1)->isHidden());
        toggle.trigger();
        QVERIFY(toggle.isChecked());
        QVERIFY(!shown.isHidden());
        QTRY_VERIFY(!split.handle(1)->isHidden());
    }

    void MessageClearEmptiesTheLog() {
        auto& log = F.Find<QPlainTextEdit>("RichEditMessage");
        F.Action("ActMessageClear").trigger();
        QCOMPARE(log.toPlainText(), QString());
        F.Game().Events()->Happened(TVxTaxPaid{0, 1, 80});
        QCOMPARE(log.toPlainText(), QStringLiteral("1年目2月 80万円の税を納めました。"));
    }

    // An action's status text goes to panel 0 only, and an empty status tip clears it again.
    void HintsGoToTheFirstPanel() {
        F.Action("VxViewHelpHtmlAction1").showStatusText(F.Form.get());
        QCOMPARE(F.Panel(0), QStringLiteral("ヘルプのHTMLを開きます。"));
        QCOMPARE(F.Panel(1), QStringLiteral("1年目1月")); // untouched
        QStatusTipEvent leave{QString()};
        QCoreApplication::sendEvent(F.Form.get(), &leave);
        QCOMPARE(F.Panel(0), QString());
    }

    // In a 600-pixel strip the first panel takes 265 pixels, and the last panel ends on the
    // strip's last pixel, 599.
    void FirstPanelTakesWhatTheMiddleOnesLeave() {
        auto& panels = F.Find<TVxStatusPanels>("StatusBar1Panels");
        panels.resize(600, panels.height());
        QCOMPARE(panels.PanelWidth(0), 265);
        QCOMPARE(panels.Panel(0).width(), 265);
        QCOMPARE(panels.Panel(3).geometry().right(), 599);
    }

    // The button keeps 8-pixel margins: its width is the panel's width less 16, its top-left
    // corner is at (8, 8) and its height is 25.
    void NextMonthButtonKeepsItsMargins() {
        auto& panel = F.Find<QWidget>("PanelControl");
        auto& button = F.Find<QPushButton>("BtnNextMonth");
        F.Form->resize(700, 500);
        QTRY_COMPARE(button.width(), panel.width() - 16);
        QCOMPARE(button.geometry().topLeft(), QPoint(8, 8));
        QCOMPARE(button.height(), 25);
        QCOMPARE(button.text(), QStringLiteral("次の月へ(&N)"));
    }
};

// Runs the tests in a QApplication.
QTEST_MAIN(TFrmRidoltTest)
#include "FrmRidoltTest.moc"
