#include "ui/window/FrmRidolt.h"

#include "app/VxActns.h"
#include "app/VxAppInfo.h"
#include "app/VxAppPaths.h"
#include "app/VxCopyData.h"
#include "components/VxAccessibleTabBar.h"
#include "components/VxAnnouncer.h"
#include "components/VxListView.h"
#include "components/VxTimer.h"
#include "game/VxGame.h"
#include "game/VxSeed.h"
#include "ui/assets/VxAssetPage.h"
#include "ui/balance/VxBalanceList.h"
#include "ui/charts/VxMonthChartAccessible.h"
#include "ui/charts/VxPriceChart.h"
#include "ui/dialogs/FrmDlgTrade.h"
#include "ui/dialogs/VxSeedDialog.h"
#include "ui/lists/VxCompanyListPage.h"
#include "ui/saves/VxGameKeeper.h"
#include "ui/saves/VxKeptGameMenu.h"
#include "ui/saves/VxRecordsFile.h"
#include "ui/saves/VxSaveSlots.h"
#include "ui/window/VxAutoPlay.h"
#include "ui/window/VxGameStatusBar.h"
#include "ui/window/VxModalQueue.h"
#include "ui/window/VxReflectBeforeBox.h"
#include "ui/window/VxWaitCursor.h"
#include "ui/words/VxFileErrorText.h"
#include "ui/words/VxGameEventText.h"
#include "ui/words/VxGameNews.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>

#include <optional>

TFormRidolt::TFormRidolt(TVxGame& game, QWidget* parent) : QMainWindow(parent), FGame(game) {
    setObjectName(QStringLiteral("FormRidolt"));
    InstallAccessibleTabBars();
    InstallAccessibleMonthCharts();
    FMessageBox = std::make_unique<TVxQtMessageBox>(this);
    FModalQueue = new TVxModalQueue(*this);
    FMarketPage = new TVxCompanyListPage(FGame, TVxCompanyListKind::Market, this);
    FOwnerPage = new TVxCompanyListPage(FGame, TVxCompanyListKind::Owner, this);
    VLVMarket = &FMarketPage->View();
    VLVOwner = &FOwnerPage->View();
    CreateActions();
    CreateLayout();
    CreateMainMenu();
    CreatePopupMenus();
    resize(DefaultWidth, DefaultHeight);
    FormCreate();

    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &TFormRidolt::ActionList1Update);
}

TFormRidolt::~TFormRidolt() {
    if (FGame.Events() == FGameEvents.get())
        FGame.SetEvents(nullptr);
}

void TFormRidolt::FormCreate() {
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // The title is the game's name alone.  Qt's application display name
    // stays unset: the platform would append it to the title of every
    // dialog and box ("確認 — リドルト").
    setWindowTitle(VxAppInfo::Title());
    VxAboutAction1->SetApplicationName(VxAppInfo::Title());
    VxAboutAction1->SetApplicationVer(VxAppInfo::Version());
    VxAboutAction1->SetCopyrightInfo(VxAppInfo::Copyright());
    VxViewHelpHtmlAction1->SetFileName(HelpHtmlFileName());
    FMessageLog = std::make_unique<TVxQtMessageLog>(*RichEditMessage);
    FGameEvents = std::make_unique<TVxQtGameEvents>(*FMessageLog, *FMessageBox);
    FGame.SetEvents(FGameEvents.get());
    // The window has always let the player buy while a refused month
    // waits for sales: the warning asks for sales but forbids nothing.
    FGame.AllowPurchasesWhileSalesAwaited(true);
}

bool TFormRidolt::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::StatusTip:
        // Hints go to the first panel instead of covering all of them.
        StatusBar1->ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    case QEvent::WindowActivate:
        FormActivate();
        break;
    case QEvent::WindowBlocked:
        // A box or a dialog over the window needs the player.
        FAutoPlay->Stop();
        break;
    case QEvent::Show:
        // A window that is shown without being activated (focus-stealing
        // prevention, no window manager) must still start its game.
        if (!FirstActivationDone)
            QTimer::singleShot(0, this, &TFormRidolt::FormActivate);
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void TFormRidolt::closeEvent(QCloseEvent* event) {
    FKeeper->WriteOnClose();
    QMainWindow::closeEvent(event);
}

bool TFormRidolt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PanelControl && event->type() == QEvent::Resize)
        PanelControlResize();
    return QMainWindow::eventFilter(watched, event);
}

void TFormRidolt::FormActivate() {
    if (FirstActivationDone)
        return;
    StartNewGame();
    FMarketPage->BuildColumns();
    FOwnerPage->BuildColumns();
    // Said once: the start itself stays as it always was.
    if (const QString hint = TVxKeptGameMenu::StartHint(); !hint.isEmpty())
        StatusBar1->ShowHint(hint);
    FirstActivationDone = true;
    emit FirstActivated();
}

void TFormRidolt::StartNewGame(std::optional<uint64_t> seed) {
    const TVxWaitCursor waitCursor;
    // Kept before anything of it changes: a new seed would be noted in the
    // history of the game played.
    FKeeper->KeepBeforeReplace();
    if (seed)
        FGame.SetSeed(*seed);
    FMessageLog->Clear();
    // The new game frees the companies the lists show; nothing paints or
    // asks for a row until they have taken in the new ones.
    FGame.NewGame();
    FKeeper->GameStarted();
    ShowReplacedGame();
}

void TFormRidolt::ShowReplacedGame() {
    FAutoPlay->Stop();
    // The rows now hold other companies, or the same ones anew: nothing
    // stays selected or charted.
    FMarketPage->Reset();
    FOwnerPage->Reset();
    ChartCompany = nullptr;
    TabSheet5->Reset();
    ActDataReflect();
    // The first game comes with the window, which a screen reader presents.
    if (FirstActivationDone)
        FAnnouncer->Announce(MonthNews(FGame));
}

void TFormRidolt::ExecuteAction(QAction* action) {
    ActionList1Update();
    action->trigger(); // does nothing while disabled
}

void TFormRidolt::ActionList1Update() {
    const bool playing = !FGame.GameEnd();
    ActNextMonth->setEnabled(playing);
    FAutoPlay->SetPlayable(playing);
    FMarketPage->UpdateActions(playing);
    FOwnerPage->UpdateActions(playing);
}

void TFormRidolt::MenuAboutToShow() {
    FAutoPlay->Stop();
    ActionList1Update();
}

bool TFormRidolt::ConfirmNewGame() {
    const auto question = TVxMessageBoxRequest::Question(
        QCoreApplication::translate("FrmRidolt", "新しくゲームを始めます。よろしいですか？"));
    return FMessageBox->Show(question) == TVxMsgResult::Ok;
}

void TFormRidolt::ActGameNewExecute() {
    if (!ConfirmNewGame())
        return;
    // Every new game of a seeded game draws a market of its own.
    StartNewGame(FGame.Seed() ? std::optional<uint64_t>(VxDrawSeed()) : std::nullopt);
}

void TFormRidolt::ActGameNewSeedExecute() {
    const std::optional<uint64_t> seed = TVxSeedDialog::Ask(this, FGame.Seed());
    if (!seed || !ConfirmNewGame())
        return;
    StartNewGame(*seed);
}

void TFormRidolt::ShowGameEnd(bool endedBefore) {
    if (endedBefore || !FGame.GameEnd())
        return;
    KeepRecord();
    // Switching to the page refreshes it; shown already, it was refreshed
    // with the rest of the window.
    PageControl1->setCurrentWidget(TabSheet5);
}

void TFormRidolt::KeepRecord() {
    const std::optional<TVxGameRecord> record =
        VxGameRecordOf(FGame, TabSheet5->BotTotal(), TVxRecordsFile::Now());
    if (!record)
        return;
    // No box: the game's own has just been answered, and the record can
    // wait to be looked at.
    const QString notice = TVxRecordsFile::Add(*record);
    if (!notice.isEmpty()) {
        qWarning("%s", qPrintable(notice));
        StatusBar1->ShowHint(notice);
    }
}

void TFormRidolt::ActDataReflect() {
    FMarketPage->Reflect();
    FOwnerPage->Reflect();
    if (PageControl1->currentIndex() < 2)
        ChartShownSelection();
    else
        PageControl1Change();
    ActChartReflectExecute();
    ActSetStatusBarTextExecute();
}

bool TFormRidolt::ChartShownSelection() {
    const TVxCompanyListPage& page = PageControl1->currentIndex() == 0 ? *FMarketPage : *FOwnerPage;
    const TVxCompany* selected = page.SelectedCompany();
    if (!selected || selected == ChartCompany)
        return false;
    ChartCompany = selected;
    return true;
}

void TFormRidolt::PageControl1Change() {
    switch (PageControl1->currentIndex()) {
    case 0:
    case 1:
        // The chart follows the selection of the list shown.
        if (ChartShownSelection())
            ActChartReflectExecute();
        break;
    case 2:
        ActVLVNowBalanceDataExecute();
        break;
    case 3:
        ActVLVPreBalanceDataExecute();
        break;
    case 4:
        TabSheet5->Reflect();
        break;
    default:
        break;
    }
}

void TFormRidolt::ActChartVisibleExecute() {
    ShowPanes();
}

void TFormRidolt::ActMessageVisibleExecute() {
    ShowPanes();
}

void TFormRidolt::ShowPanes() {
    const bool assets = PageControl1->currentWidget() == TabSheet5;
    Chart1->setVisible(ActChartVisible->isChecked() && !assets);
    RichEditMessage->setVisible(ActMessageVisible->isChecked() && !assets);
}

void TFormRidolt::ActVLVNowBalanceDataExecute() {
    FillBalanceList(*VLVNowBalance, NowBalance(FGame));
}

void TFormRidolt::ActVLVPreBalanceDataExecute() {
    FillBalanceList(*VLVPreBalance, PreBalance(FGame));
}

void TFormRidolt::ActChartReflectExecute() {
    Chart1->Reflect(ChartCompany, FGame.Month());
}

void TFormRidolt::CompanyListSelectItem(const TVxCompany* company) {
    ChartCompany = company;
    ActChartReflectExecute();
}

void TFormRidolt::TradeFocusedCompany(const TVxCompanyListPage& page, TVxTradeMode mode) {
    // The focused row decides, not the selected one.
    const TVxCompany* const traded = page.FocusedCompany();
    if (!traded)
        return;
    std::optional<TVxTradeChoice> choice;
    {
        TFormDlgTrade dialog(this, FGame, FMarketPage->Columns(), *traded, mode);
        if (dialog.exec() != QDialog::Accepted)
            return;
        choice = dialog.Choice();
    }
    if (!choice)
        return; // OK without a choice changes nothing
    ForgetUnselectedFocus();
    const bool endedBefore = FGame.GameEnd();
    TVxTradeResult result;
    {
        // Each list keeps its selected company (a company sold off leaves
        // its list with no selection); the chart shows the company traded,
        // also behind the box of a sale that wins the game.
        const TVxReflectBeforeBox reflectFirst(FGame, [this, traded] {
            ChartCompany = traded;
            ActDataReflect();
        });
        result = SettleTradeChoice(FGame, *traded, *choice);
    }
    if (!result.Settled()) {
        // The offer no longer fits the game; nothing was settled.
        FMessageBox->Show(TVxMessageBoxRequest::Error(TradeRefusalText(result)));
        return;
    }
    ChartCompany = traded;
    ActDataReflect();
    FKeeper->GamePlayed();
    const QString news = TradeNews(FGame, *traded, choice->Side, result.Offer);
    FAnnouncer->Announce(result.GameClear ? GameEndNews(news, FGame) : news);
    ShowGameEnd(endedBefore);
}

void TFormRidolt::VxTimerNextMonthTimer() {
    // A tick while a dialog or box is open (the step's own warning among
    // them) would step the game under it.
    if (TVxModalQueue::ModalOpen())
        return;
    // The turn re-sorts both lists and may drop held companies; each list
    // keeps its selected company, and the chart its company.
    ForgetUnselectedFocus();
    const bool endedBefore = FGame.GameEnd();
    const TVxTurnResult turn = FGame.NextMonth();
    // The months that pass by themselves stop where the player is needed:
    // a month refused, the game over, a holding lost.
    if (turn.Refused || FGame.GameEnd() || !turn.Bankrupt.empty())
        FAutoPlay->Stop();
    ActDataReflect();
    if (!turn.Refused) {
        FKeeper->GamePlayed();
        const QString news = MonthNews(FGame);
        FAnnouncer->Announce(FGame.GameEnd() && !endedBefore ? GameEndNews(news, FGame) : news);
    }
    ShowGameEnd(endedBefore);
}

void TFormRidolt::ForgetUnselectedFocus() {
    FMarketPage->ForgetUnselectedFocus();
    FOwnerPage->ForgetUnselectedFocus();
}

void TFormRidolt::ActNextMonthExecute() {
    VxTimerNextMonthTimer();
}

void TFormRidolt::ActTimerEnabledExecute() {
    const bool enabled = ActTimerEnabled->isChecked();
    // The developer's switch runs the timer at its design interval,
    // whatever speed 自動進行 last chose.
    VxTimerNextMonth->SetFireWhenIdle(false);
    VxTimerNextMonth->SetInterval(1);
    VxTimerNextMonth->SetEnabled(enabled);
    ActTimerEnabled->setText(enabled ? QCoreApplication::translate("FrmRidolt", "停止する")
                                     : QCoreApplication::translate("FrmRidolt", "再開する"));
}

void TFormRidolt::ActSetStatusBarTextExecute() {
    StatusBar1->Reflect(FGame);
}

void TFormRidolt::ActMessageClearExecute() {
    FMessageLog->Clear();
}

void TFormRidolt::GameLoaded(const QString& path) {
    FKeeper->GameLoaded(path);
    // The file keeps the order the lists had when it was saved; the lists
    // show the order their sort marks say.
    FGame.SortLists();
    ShowReplacedGame();
    FMessageLog->Clear();
}

void TFormRidolt::OpenPath(const QString& path) {
    // Never under an open dialog or box: the trade dialog would settle
    // against a game it was not opened for.  The path waits until it closes.
    FModalQueue->Run([this, path] {
        if (TVxSaveSlots::FileExists(path))
            FSaveSlots->OpenGameFile(path);
        else if (const QString text = CannotOpenText(path); !text.isEmpty())
            StatusBar1->ShowHint(text);
    });
}

void TFormRidolt::FileDropTarget1FileDrop(const QStringList& droppedFiles) {
    if (!droppedFiles.isEmpty())
        OpenPath(droppedFiles.first());
}

void TFormRidolt::CopyDataReceived(int kind, const QString& text) {
    if (kind == CopyDataOpenPath)
        OpenPath(text);
}
