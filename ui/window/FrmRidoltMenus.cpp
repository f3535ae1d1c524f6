// The window's actions and where the player finds them: the main menu
// (ゲーム, ロード, セーブ, 表示, ヘルプ) and the pop-up menus of the log and
// the chart.

#include "ui/window/FrmRidolt.h"

#include "app/VxActns.h"
#include "components/VxTimer.h"
#include "ui/charts/VxPriceChart.h"
#include "ui/dialogs/VxRecordsDialog.h"
#include "ui/saves/VxGameKeeper.h"
#include "ui/saves/VxKeptGameMenu.h"
#include "ui/saves/VxSaveSlots.h"
#include "ui/window/VxActionCategory.h"
#include "ui/window/VxAutoPlay.h"
#include "ui/window/VxContextMenu.h"
#include "ui/window/VxGameStatusBar.h"
#include "ui/window/VxObjectName.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <initializer_list>

// The window owns every action, and each one gets the object name it is looked up by; a category
// is set only when non-empty, so actions built with {} stay without one.
QAction* TFormRidolt::NewAction(const char* objectName, const QString& caption,
                                const QString& category) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(objectName));
    if (!category.isEmpty())
        SetActionCategory(*action, category);
    return action;
}

// This must run before CreateLayout, because the layout reads ActNextMonth's text and connects to
// FAutoPlay, both of which are created here.
void TFormRidolt::CreateActions() {
    const QString view = QCoreApplication::translate("FrmRidolt", "表示");
    ActMessageClear = NewAction(
        "ActMessageClear", QCoreApplication::translate("FrmRidolt", "メッセージクリア(&C)"), {});
    connect(ActMessageClear, &QAction::triggered, this, &TFormRidolt::ActMessageClearExecute);
    ActChartVisible = NewAction("ActChartVisible",
                                QCoreApplication::translate("FrmRidolt", "グラフ表示(&C)"), view);
    // Both view switches start checked because CreateLayout shows the chart and the log from the
    // start.
    ActChartVisible->setCheckable(true);
    ActChartVisible->setChecked(true);
    connect(ActChartVisible, &QAction::triggered, this, &TFormRidolt::ActChartVisibleExecute);
    ActMessageVisible = NewAction(
        "ActMessageVisible", QCoreApplication::translate("FrmRidolt", "メッセージ表示(&M)"), view);
    ActMessageVisible->setCheckable(true);
    ActMessageVisible->setChecked(true);
    connect(ActMessageVisible, &QAction::triggered, this, &TFormRidolt::ActMessageVisibleExecute);

    ActNextMonth =
        NewAction("ActNextMonth", QCoreApplication::translate("FrmRidolt", "次の月へ(&N)"), {});
    connect(ActNextMonth, &QAction::triggered, this, &TFormRidolt::ActNextMonthExecute);
    // The month timer's switch is bound to no menu, button or key: the
    // player never runs months by the timer.
    ActTimerEnabled =
        NewAction("ActTimerEnabled", QCoreApplication::translate("FrmRidolt", "再開する"), {});
    ActTimerEnabled->setCheckable(true);
    connect(ActTimerEnabled, &QAction::triggered, this, &TFormRidolt::ActTimerEnabledExecute);

    VxViewHelpHtmlAction1 = Named(new TVxViewHelpHtmlAction(this), "VxViewHelpHtmlAction1");
    VxAboutAction1 = Named(new TVxAboutAction(this), "VxAboutAction1");
    VxExitAction1 = Named(new TVxExitAction(this), "VxExitAction1");
    VxOpenAppFolderAction1 = Named(new TVxOpenAppFolderAction(this), "VxOpenAppFolderAction1");
    // The standard actions work wherever the focus is.
    for (QAction* action : std::initializer_list<QAction*>{VxViewHelpHtmlAction1, VxAboutAction1,
                                                           VxExitAction1, VxOpenAppFolderAction1})
        addAction(action);

    ActGameNew =
        NewAction("ActGameNew", QCoreApplication::translate("FrmRidolt", "ニューゲーム(&N)"), {});
    connect(ActGameNew, &QAction::triggered, this, &TFormRidolt::ActGameNewExecute);
    ActGameNewSeed =
        NewAction("ActGameNewSeed",
                  QCoreApplication::translate("FrmRidolt", "シード指定ニューゲーム(&S)..."), {});
    connect(ActGameNewSeed, &QAction::triggered, this, &TFormRidolt::ActGameNewSeedExecute);
    ActRecords =
        NewAction("ActRecords", QCoreApplication::translate("FrmRidolt", "記録(&R)..."), {});
    connect(ActRecords, &QAction::triggered, this, [this] { TVxRecordsDialog::Show(this); });

    // The month timer starts off and is handed to the auto-play; only FAutoPlay, created right
    // after it, gets the timer by reference.
    VxTimerNextMonth = Named(new TVxTimer(this), "VxTimerNextMonth");
    VxTimerNextMonth->SetEnabled(false);
    VxTimerNextMonth->SetInterval(1);
    connect(VxTimerNextMonth, &TVxTimer::Timer, this, &TFormRidolt::VxTimerNextMonthTimer);
    FAutoPlay = new TVxAutoPlay(*VxTimerNextMonth, *this);
}

// This needs FAutoPlay from CreateActions and StatusBar1 from CreateLayout, so it runs after both.
void TFormRidolt::CreateMainMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenuGame"));

    MIGame = Named(bar->addMenu(QCoreApplication::translate("FrmRidolt", "ゲーム(&G)")), "MIGame");
    MIGame->addAction(ActGameNew);
    MIGame->addAction(ActGameNewSeed);
    MIGame->addAction(&FAutoPlay->ToggleAction());
    MIGame->addMenu(&FAutoPlay->SpeedMenu());
    MIGame->addAction(ActRecords);
    MIGame->addSeparator();
    MIGame->addAction(VxExitAction1);

    const QString loadSave = QCoreApplication::translate("FrmRidolt", "ロードセーブ");
    MILoad = Named(bar->addMenu(QCoreApplication::translate("FrmRidolt", "ロード(&L)")), "MILoad");
    // Each menu's own action gets a name and the load/save category, so the load and save menus
    // are grouped like the other categorized actions.
    ActMILoad = Named(MILoad->menuAction(), "ActMILoad");
    SetActionCategory(*ActMILoad, loadSave);
    MISave = Named(bar->addMenu(QCoreApplication::translate("FrmRidolt", "セーブ(&S)")), "MISave");
    ActMISave = Named(MISave->menuAction(), "ActMISave");
    SetActionCategory(*ActMISave, loadSave);
    // The slots fill MILoad and MISave; the keeper takes the slots and the kept-game menu takes
    // both, so they are built in this order.
    FSaveSlots = new TVxSaveSlots(FGame, *FMessageBox, *MILoad, *MISave, this);
    FKeeper = new TVxGameKeeper(FGame, *FSaveSlots, this);
    // A failed write is reported as a hint in status panel 0.
    connect(FKeeper, &TVxGameKeeper::WriteFailed, StatusBar1, &TVxGameStatusBar::ShowHint);
    // The game played is written before any file replaces it.
    connect(FSaveSlots, &TVxSaveSlots::AboutToLoad, FKeeper, &TVxGameKeeper::KeepBeforeReplace);
    connect(FSaveSlots, &TVxSaveSlots::Loaded, this, &TFormRidolt::GameLoaded);
    FKeptGameMenu = new TVxKeptGameMenu(*FSaveSlots, *FKeeper, *MILoad, this);

    MIView = Named(bar->addMenu(QCoreApplication::translate("FrmRidolt", "表示(&V)")), "MIView");
    MIView->addAction(ActChartVisible);
    MIView->addAction(ActMessageVisible);

    MIHelp = Named(bar->addMenu(QCoreApplication::translate("FrmRidolt", "ヘルプ(&H)")), "MIHelp");
    MIHelp->addAction(VxViewHelpHtmlAction1);
    MIHelp->addSeparator();
    MIHelp->addAction(VxOpenAppFolderAction1);
    MIHelp->addSeparator();
    MIHelp->addAction(VxAboutAction1);

    // Each top-level menu brings its actions up to date through MenuAboutToShow just before it
    // opens; the auto-play speed submenu is not in this loop.
    for (QMenu* menu : {MIGame, MILoad, MISave, MIView, MIHelp})
        connect(menu, &QMenu::aboutToShow, this, &TFormRidolt::MenuAboutToShow);
}

// This uses RichEditMessage and Chart1 from CreateLayout; the pop-ups share their check actions
// with the 表示 menu, so both always show the same state.
void TFormRidolt::CreatePopupMenus() {
    PMRichEdit1 = Named(new QMenu(this), "PMRichEdit1");
    PMRichEdit1->addAction(ActMessageClear);
    PMRichEdit1->addSeparator();
    PMRichEdit1->addAction(ActMessageVisible);

    PMChart = Named(new QMenu(this), "PMChart");
    PMChart->addAction(ActChartVisible);

    // The pop-ups run the same update as the main menus before they open, so they show their
    // actions enabled and checked the same way.
    const auto update = [this] {
        MenuAboutToShow();
    };
    new TVxContextMenu(*RichEditMessage, *RichEditMessage->viewport(), *PMRichEdit1, update);
    new TVxContextMenu(*Chart1, *Chart1->viewport(), *PMChart, update);
}
