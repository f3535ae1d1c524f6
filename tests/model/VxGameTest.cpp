/*
 * Checks a TVxGame outside its turns: a default-constructed game with empty lists and no event
 * sink, NewGame's reset of calendar, cash, holdings and yearly balance followed by a twelve-month
 * warm-up of a 1000-company market, and the figures worked out from that state. The TVxGameState
 * helpers write the calendar, cash, yearly lists and holdings directly, so each figure is checked
 * without playing. The VxGameState fixture runs on a TQuietMarket, whose recorded events are
 * compared with what NewGame and a turn tell. Income and expense are each two-entry lists, last
 * year then this year, which a year change pushes along.
 */
#include "game/VxGame.h"

#include "game/VxConsts.h"
#include "tests/support/GameState.h"
#include "tests/support/QuietMarket.h"
#include "tests/support/RecordingEvents.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// What a new game tells first: 3000万円 to turn into 3000億円, 30万円 a
// month, 20% of the profit every January.
const std::vector<TVxGameEvent> Opening = {TVxNewGameBegun{3000, 30000000, 30, 20}};

TEST(VxGame, ConstructedEmpty) {
    TVxGame game;
    EXPECT_EQ(game.Month(), 0);
    EXPECT_EQ(game.Year(), 0);
    EXPECT_EQ(game.Money(), 0);
    EXPECT_FALSE(game.GameEnd());
    EXPECT_EQ(game.Events(), nullptr);
    EXPECT_EQ(game.MarketList().Count(), 0);
    EXPECT_EQ(game.OwnerList().Count(), 0);
    // The market list owns its companies, while the owner list only points at them.
    EXPECT_TRUE(game.MarketList().OwnsObjects());
    EXPECT_FALSE(game.OwnerList().OwnsObjects());
    EXPECT_EQ(TVxGameState::IncomeList(game).Count(), 0);
    EXPECT_EQ(TVxGameState::ExpenseList(game).Count(), 0);
    // The balance needs the two yearly entries that only a new game or a load makes.
    EXPECT_THROW(game.Income(), EListError);
    EXPECT_THROW(game.PreTax(), EListError);
}

TEST(VxGameNew, WarmsUpAndStartsTheGame) {
    TVxGame game;
    TVxSeededRandom random(5);
    TRecordingEvents events;
    game.SetRandom(&random);
    game.SetEvents(&events);
    // A calendar and cash in any state: the warm-up runs from it and crosses
    // a year, yet the game starts in month 1 of year 1 with 3000万円.
    TVxGameState::SetCalendar(game, 41, 7);
    TVxGameState::SetMoney(game, -5);
    TVxGameState::SetEnded(game, true);

    game.NewGame();

    // Told once, before the warm-up's turns, which tell nothing.
    ASSERT_FALSE(events.Told.empty());
    EXPECT_EQ(events.Told.front().Event, Opening.front());
    // Passing holds only the opening, so the twelve warm-up turns told nothing.
    EXPECT_EQ(events.Passing(), Opening);
    EXPECT_EQ(events.Depth, 0);
    EXPECT_TRUE(events.Waiting().empty());
    // Year 0 and month 0 are the first month of the first year.
    EXPECT_EQ(game.Year(), 0);
    EXPECT_EQ(game.Month(), 0);
    EXPECT_EQ(game.Money(), 3000);
    EXPECT_FALSE(game.GameEnd());
    EXPECT_EQ(TVxGameState::IncomeList(game).Values(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(TVxGameState::ExpenseList(game).Values(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(game.OwnerList().Count(), 0);
    ASSERT_EQ(game.MarketList().Count(), 1000);
    int moved = 0;
    for (int32_t i = 0; i < 1000; ++i) {
        const TVxCompany& company = *game.MarketList().Items(i);
        EXPECT_EQ(company.ID, i); // sorted by ID, the default key
        EXPECT_EQ(company.PriceHistory.Count(), 12);
        EXPECT_EQ(company.MyStockCount, 0);
        EXPECT_EQ(company.MyStockCost, 0);
        // A price still at 1000 counts as unmoved. The bound of 900 leaves room for a few
        // companies that end the year at 1000.
        moved += company.StockPrice() != 1000;
    }
    EXPECT_GT(moved, 900); // a full year of prices, no longer the fresh 1000s
}

TEST(VxGameNew, WarmUpIsTwelveMonthsOfThreeDrawsPerCompany) {
    TVxGame game;
    TScriptedRandom random;
    random.Neutral = true;
    game.SetRandom(&random);
    game.NewGame();
    // There is one reseed per warm-up month. Each of the 1000 companies draws three values a
    // month, from ranges 100, 3 and 41 in that order, which makes 12 x 3000 draws.
    EXPECT_EQ(random.Reseeds, 12);
    ASSERT_EQ(random.Ranges.size(), 12u * 3000u);
    for (size_t i = 0; i < random.Ranges.size(); i += 3) {
        ASSERT_EQ(random.Ranges[i], 100);
        ASSERT_EQ(random.Ranges[i + 1], 3);
        ASSERT_EQ(random.Ranges[i + 2], 41);
    }
    // The warm-up months leave the cash at the starting 3000.
    EXPECT_EQ(game.Money(), 3000);
}

// With neither an event sink nor a script, a seeded random alone is enough for NewGame.
TEST(VxGameNew, WithoutLogOrBoxes) {
    TVxGame game;
    TVxSeededRandom random(1);
    game.SetRandom(&random);
    game.NewGame();
    EXPECT_EQ(game.MarketList().Count(), 1000);
    EXPECT_EQ(game.Money(), 3000);
}

TEST(VxGameNew, MarketEndsInTheOrderOfItsSortKey) {
    TVxGame game;
    TVxSeededRandom random(9);
    game.SetRandom(&random);
    // Column 1 is the price. Set before NewGame, it decides the order the new market ends in,
    // dearest first.
    TVxGameState::Market(game).SortColumn = 1;
    TVxGameState::Market(game).SortDown = true;
    game.NewGame();
    for (int32_t i = 1; i < game.MarketList().Count(); ++i)
        ASSERT_GE(game.MarketList().Items(i - 1)->StockPrice(),
                  game.MarketList().Items(i)->StockPrice());
}

class VxGameState : public testing::Test {
protected:
    TQuietMarket market;
    TVxGame& game = market.Game;
};

TEST_F(VxGameState, NewGameForgetsTheHoldingsAndTheOldMarket) {
    // Holdings and yearly figures left from before must all be cleared, and the opening told once.
    Hold(game, market.Company(3), 5000, 600);
    TVxGameState::SetIncome(game, 70);
    TVxGameState::PushExpense(game, 20);
    game.NewGame();
    EXPECT_EQ(game.OwnerList().Count(), 0);
    EXPECT_EQ(TVxGameState::IncomeList(game).Values(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(TVxGameState::ExpenseList(game).Values(), (std::vector<int32_t>{0, 0}));
    for (int32_t i = 0; i < game.MarketList().Count(); ++i)
        ASSERT_EQ(game.MarketList().Items(i)->MyStockCount, 0);
    EXPECT_EQ(market.Events.Passing(), Opening);
}

TEST_F(VxGameState, RebuildOwnerListTakesHeldCompaniesInMarketOrder) {
    game.SetMarketSort(0, true); // IDs 999 .. 0
    // at takes a position in the market list, not an ID: with IDs descending, position 10 is ID
    // 989.
    const auto at = [this](int32_t index) {
        return TVxGameState::Market(game).Items(index);
    };
    at(900)->MyStockCount = 1000;
    at(10)->MyStockCount = 100000;
    at(500)->MyStockCount = 3000;
    at(0)->MyStockCount = 1000;
    TVxGameState::RebuildOwnerList(game);
    // The second rebuild works from the holdings again rather than keeping the first list's
    // entries.
    at(0)->MyStockCount = 0; // a stale entry is dropped
    TVxGameState::RebuildOwnerList(game);
    // Owners come in market positions 10, 500 and 900, whatever order they were marked in.
    ASSERT_EQ(game.OwnerList().Count(), 3);
    EXPECT_EQ(game.OwnerList().Items(0), at(10));
    EXPECT_EQ(game.OwnerList().Items(1), at(500));
    EXPECT_EQ(game.OwnerList().Items(2), at(900));
}

struct TBalanceCase {
    int32_t Income;
    int32_t Expense;
    int32_t Profit;
    int32_t Tax;
};

TEST_F(VxGameState, BalanceOfThisAndLastYear) {
    // Tax is 20% of a positive profit, rounded to the nearest whole: 1.4 gives 1 and 1.6 gives 2.
    // A loss or zero pays none. INT32_MAX x 0.2 = 429496729.4 gives 429496729 with no overflow.
    const TBalanceCase cases[] = {
        {7, 0, 7, 1},   // 1.4
        {8, 0, 8, 2},   // 1.6
        {12, 10, 2, 0}, // 0.4
        {13, 10, 3, 1}, // 0.6
        {0, 0, 0, 0},
        {10, 500, -490, 0},
        {INT32_MAX, 0, INT32_MAX, 429496729},
        {0, INT32_MAX, -INT32_MAX, 0},
        {INT32_MAX, INT32_MAX, 0, 0},
    };
    for (const TBalanceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Income << " - " << c.Expense);
        TVxGameState::SetIncome(game, c.Income);
        TVxGameState::SetExpense(game, c.Expense);
        EXPECT_EQ(game.Income(), c.Income);
        EXPECT_EQ(game.Expense(), c.Expense);
        EXPECT_EQ(game.Profit(), c.Profit);
        EXPECT_EQ(game.Tax(), c.Tax);
        EXPECT_EQ(game.ProfitAfterTax(), c.Profit - c.Tax);
        // The year change moves this year to last year.
        TVxGameState::PushIncome(game, 0);
        TVxGameState::PushExpense(game, 0);
        EXPECT_EQ(game.PreIncome(), c.Income);
        EXPECT_EQ(game.PreExpense(), c.Expense);
        EXPECT_EQ(game.PreProfit(), c.Profit);
        EXPECT_EQ(game.PreTax(), c.Tax);
        EXPECT_EQ(game.PreProfitAfterTax(), c.Profit - c.Tax);
        EXPECT_EQ(game.Income(), 0);
        EXPECT_EQ(game.Expense(), 0);
    }
}

TEST_F(VxGameState, HoldingsValueIsTheMarketValueOfEveryHolding) {
    EXPECT_EQ(game.HoldingsValue(), 0);
    SetPrices(market.Company(10), {1234});
    // 3000 shares at 1234 yen are 3702000 yen, or 370.2万. With 100万 for company 11 the sum is
    // 470.2万, which comes out as 470.
    Hold(game, market.Company(10), 3000, 400); // 370.2万
    Hold(game, market.Company(11), 1000, 110); // 100万
    EXPECT_EQ(game.HoldingsValue(), 470);
    // Every share of every company at the highest price: 1000 x 1億 is far
    // beyond 32 bits.
    for (int32_t i = 0; i < game.MarketList().Count(); ++i) {
        TVxCompany& company = *TVxGameState::Market(game).Items(i);
        company.SetStockPrice(MaxStockPrice);
        company.MyStockCount = IssuedShares;
    }
    TVxGameState::RebuildOwnerList(game);
    EXPECT_EQ(game.HoldingsValue(), 100'000'000'000);
}

// Values lists last year first, then this year. The setters change only this year; a push drops
// last year, moves this year down and appends the pushed value.
TEST_F(VxGameState, SettersWriteThisYearAndPushesShift) {
    TVxGameState::SetIncome(game, 5);
    TVxGameState::SetExpense(game, 6);
    EXPECT_EQ(TVxGameState::IncomeList(game).Values(), (std::vector<int32_t>{0, 5}));
    EXPECT_EQ(TVxGameState::ExpenseList(game).Values(), (std::vector<int32_t>{0, 6}));
    TVxGameState::PushIncome(game, 9);
    TVxGameState::PushExpense(game, 0);
    EXPECT_EQ(TVxGameState::IncomeList(game).Values(), (std::vector<int32_t>{5, 9}));
    EXPECT_EQ(TVxGameState::ExpenseList(game).Values(), (std::vector<int32_t>{6, 0}));
}

TEST_F(VxGameState, EventsGoToTheSinkWhenThereIsOne) {
    TVxGameState::SetMoney(game, 50);
    TVxGameState::SetMonth(game, 11);
    TVxGameState::SetIncome(game, 400);
    // In December with 400 of income, a tax of 80 leaves 50 - 80 - 30 = -60.
    game.NextMonth(); // tax, then below 0
    // The tax is dated year 1, month 0, the month the turn leads into, and passes, while the loss
    // waits for the player.
    EXPECT_EQ(market.Events.Passing(), (std::vector<TVxGameEvent>{TVxTaxPaid{1, 0, 80}}));
    EXPECT_EQ(market.Events.Waiting(), std::vector<TVxGameEvent>{TVxGameLost{}});

    // With the sink removed, neither the new game's opening nor its turn is told, so the two
    // events recorded before stay the only ones.
    game.SetEvents(nullptr);
    game.NewGame();
    game.NextMonth();
    EXPECT_EQ(market.Events.Told.size(), 2u);
}

} // namespace
