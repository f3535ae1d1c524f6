// Where the window shows what: the month button above the five pages, the
// price chart below them and the message log at the bottom, the status bar
// under all, each part named as the tests and a screen reader find it.

#include "ui/window/FrmRidolt.h"

#include "app/VxFileDropTarget.h"
#include "components/VxAnnouncer.h"
#include "components/VxInstantButton.h"
#include "components/VxListView.h"
#include "game/VxGame.h"
#include "ui/assets/VxAssetPage.h"
#include "ui/balance/VxBalanceList.h"
#include "ui/charts/VxPriceChart.h"
#include "ui/lists/VxCompanyListPage.h"
#include "ui/window/VxAutoPlay.h"
#include "ui/window/VxGameStatusBar.h"
#include "ui/window/VxObjectName.h"
#include "ui/words/VxGameNews.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <chrono>

namespace {

// Sizes of the layout in pixels.  The chart and the log start taller than
// their design heights (98 and 84), which leave a chart without room for
// its axes.
constexpr int PanelControlHeight = 41;
constexpr int SplitterHandleWidth = 6;
constexpr int ChartHeight = 190;
constexpr int MessageHeight = 100;
constexpr int BtnNextMonthLeft = 8;
constexpr int BtnNextMonthTop = 8;
constexpr int BtnNextMonthHeight = 25;
// The news of months played faster than this comes as the latest month.
constexpr std::chrono::milliseconds MonthNewsGap{1000};

// A page of the tabbed pages holding one list that fills it; a screen
// reader names the list after its page.
void AddListPage(QTabWidget& pages, const char* objectName, QWidget* list, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(objectName));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    list->setAccessibleName(caption);
    pages.addTab(page, caption);
}

} // namespace

void TFormRidolt::CreateLayout() {
    PanelMain = Named(new QWidget(this), "PanelMain");
    setCentralWidget(PanelMain);
    auto* mainLayout = new QVBoxLayout(PanelMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    PanelControl = Named(new QWidget(PanelMain), "PanelControl");
    PanelControl->setFixedHeight(PanelControlHeight);
    PanelControl->installEventFilter(this);
    // Every press of Alt+N plays a month, however quick.
    BtnNextMonth = Named(new TVxInstantButton(ActNextMonth->text(), PanelControl), "BtnNextMonth");
    connect(BtnNextMonth, &QPushButton::clicked, this, [this] { ExecuteAction(ActNextMonth); });
    connect(ActNextMonth, &QAction::changed, BtnNextMonth, [this] {
        BtnNextMonth->setText(ActNextMonth->text());
        BtnNextMonth->setEnabled(ActNextMonth->isEnabled());
    });
    PanelControlResize();
    mainLayout->addWidget(PanelControl);

    for (TVxCompanyListPage* page : {FMarketPage, FOwnerPage}) {
        connect(page, &TVxCompanyListPage::CompanySelected, this,
                &TFormRidolt::CompanyListSelectItem);
        connect(page, &TVxCompanyListPage::Activated, this,
                [this, page] { ExecuteAction(&page->DefaultTradeAction()); });
        connect(page, &TVxCompanyListPage::TradeRequested, this,
                [this, page](TVxTradeMode mode) { TradeFocusedCompany(*page, mode); });
        connect(page, &TVxCompanyListPage::MenuAboutToShow, this, &TFormRidolt::MenuAboutToShow);
    }

    VLVNowBalance = Named(new TVxListView, "VLVNowBalance");
    VLVPreBalance = Named(new TVxListView, "VLVPreBalance");
    SetupBalanceList(*VLVNowBalance);
    SetupBalanceList(*VLVPreBalance);

    PageControl1 = Named(new QTabWidget, "PageControl1");
    AddListPage(*PageControl1, "TabSheet1", VLVMarket,
                QCoreApplication::translate("FrmRidolt", "市場銘柄"));
    AddListPage(*PageControl1, "TabSheet2", VLVOwner,
                QCoreApplication::translate("FrmRidolt", "所有銘柄"));
    AddListPage(*PageControl1, "TabSheet3", VLVNowBalance,
                QCoreApplication::translate("FrmRidolt", "本年度収支予想"));
    AddListPage(*PageControl1, "TabSheet4", VLVPreBalance,
                QCoreApplication::translate("FrmRidolt", "前年度収支"));
    TabSheet5 = Named(new TVxAssetPage(FGame), "TabSheet5");
    PageControl1->addTab(TabSheet5, QCoreApplication::translate("FrmRidolt", "資産推移"));
    PageControl1->setCurrentIndex(0);
    PageControl1->tabBar()->setAccessibleName(QCoreApplication::translate("FrmRidolt", "ページ"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        ShowPanes();
        PageControl1Change();
    });

    Chart1 = Named(new TVxPriceChart, "Chart1");
    Panel = Named(new QWidget, "Panel");
    auto* panelLayout = new QVBoxLayout(Panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    Splitter2 = Named(new QSplitter(Qt::Vertical, Panel), "Splitter2");
    Splitter2->setHandleWidth(SplitterHandleWidth);
    Splitter2->setChildrenCollapsible(false);
    Splitter2->addWidget(PageControl1);
    Splitter2->addWidget(Chart1);
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 0);
    panelLayout->addWidget(Splitter2);

    RichEditMessage = Named(new QPlainTextEdit, "RichEditMessage");
    RichEditMessage->setReadOnly(true);
    RichEditMessage->setAccessibleName(QCoreApplication::translate("FrmRidolt", "メッセージ"));
    RichEditMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Splitter1 = Named(new QSplitter(Qt::Vertical, PanelMain), "Splitter1");
    Splitter1->setHandleWidth(SplitterHandleWidth);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(Panel);
    Splitter1->addWidget(RichEditMessage);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    mainLayout->addWidget(Splitter1, 1);

    const int pagesHeight = DefaultHeight; // shrinks to what is left
    Splitter2->setSizes({pagesHeight, ChartHeight});
    Splitter1->setSizes({pagesHeight, MessageHeight});

    StatusBar1 = Named(new TVxGameStatusBar, "StatusBar1");
    setStatusBar(StatusBar1);
    FAnnouncer = new TVxAnnouncer(this, MonthNewsGap);
    connect(FAutoPlay, &TVxAutoPlay::RunningChanged, StatusBar1, [this] {
        StatusBar1->ShowAutoPlay(FAutoPlay->StatusText());
        // Stopped, it says where the months left the game: of the months
        // played faster than speech only the latest was heard, if any.
        const QString line = FAutoPlay->Announcement();
        FAnnouncer->Announce(
            FAutoPlay->Running()
                ? line
                : QCoreApplication::translate("FrmRidolt", "%1。%2").arg(line, MonthNews(FGame)));
    });

    FileDropTarget1 = Named(new TFileDropTarget(this), "FileDropTarget1");
    connect(FileDropTarget1, &TFileDropTarget::OnFileDrop, this,
            &TFormRidolt::FileDropTarget1FileDrop);
}

void TFormRidolt::PanelControlResize() {
    BtnNextMonth->setGeometry(BtnNextMonthLeft, BtnNextMonthTop,
                              PanelControl->width() - 2 * BtnNextMonthLeft, BtnNextMonthHeight);
}
