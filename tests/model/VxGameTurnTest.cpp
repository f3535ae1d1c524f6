/*
 * Checks NextMonth and the end checks on a TQuietMarket whose Draws script the random values. A
 * played month draws three values per company in market order, moves each price, restarts any
 * company whose price reaches 0 or less, re-sorts the market and owner lists, and takes the living
 * cost of 30. In December it also takes the 20% tax before the year changes. A month is refused,
 * changing nothing, while a holding that a sale could turn into cash is held and cash cannot cover
 * MonthCost. Cash below 0 loses, and GoalMoney wins. Events are read back as those passing and
 * those waiting for the player.
 */
#include "game/VxGame.h"

#include "tests/support/GameState.h"
#include "tests/support/QuietMarket.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A held company's bankruptcy told for the month the player sees as
// `year`年目`month`月.
TVxGameEvent Bankruptcy(int32_t year, int32_t month, int16_t id) {
    // Stored years and months count from 0, so the player's 1年目1月 is year 0, month 0.
    return TVxCompanyBankrupt{year - 1, month - 1, id};
}

using TEvents = std::vector<TVxGameEvent>;

class VxGameTurn : public testing::Test {
protected:
    TQuietMarket market;
    TVxGame& game = market.Game;

    // The one event that waited for the player, and whether the game had
    // ended when it was told.
    void ExpectWaiting(const TVxGameEvent& event) {
        ASSERT_EQ(market.Events.Waiting(), TEvents{event});
    }
    // Finds the first told event that waits and returns the GameEnd flag recorded with it, or
    // false when none waited.
    bool EndedWhenWaiting() const {
        for (const TToldEvent& told : market.Events.Told)
            if (VxEventWaits(told.Event))
                return told.GameEnd;
        return false;
    }
    // After a turn the sink's depth must be back at 0, having reached 1 and no more.
    void ExpectLogResumed() {
        EXPECT_EQ(market.Events.Depth, 0);
        EXPECT_EQ(market.Events.MaxDepth, 1);
    }
};

TEST_F(VxGameTurn, PlayedMonthMovesPricesSortsAndTakesTheLivingCost) {
    // The keys alone: the draws follow the market's order, here by ID.
    TVxGameState::Market(game).SortColumn = 1; // by price, dearest first
    TVxGameState::Market(game).SortDown = true;
    TVxGameState::Owners(game).SortColumn = 0; // by ID, highest first
    TVxGameState::Owners(game).SortDown = true;
    // The holdings are added in ID order, and the turn must re-sort them by ID, highest first.
    Hold(game, market.Company(5), 1000, 110);
    Hold(game, market.Company(6), 2000, 220);
    // The expense is set to the two holdings' cost of 330, so the turn can be shown to add nothing
    // to it.
    TVxGameState::SetExpense(game, 330);
    TVxCompany* riser = &market.Company(500);
    TVxCompany* faller = &market.Company(501);
    // A price change is price x trend x first draw / 100000, truncated: 1000 x 100 x 99 / 100000 =
    // 99 yen. A second draw of 2 adds no drift.
    riser->Trend = 100;
    // 500 neutral companies take IDs 0 to 499, so the two scripted ones are IDs 500 and 501. Every
    // company draws, which makes 3000 draws for 1000.
    market.Draws.AddNeutralCompanies(500);
    market.Draws.AddCompany(99, 2, 20); // +99 yen
    market.Draws.AddCompany(0, 0, 20);  // -2 yen

    const TVxTurnResult turn = game.NextMonth();

    EXPECT_FALSE(turn.Refused);
    EXPECT_EQ(turn.TaxPaid, 0);
    EXPECT_TRUE(turn.Bankrupt.empty());
    EXPECT_FALSE(turn.GameOver);
    EXPECT_EQ(game.Month(), 1);
    EXPECT_EQ(game.Year(), 0);
    // 3000 less the living cost of 30.
    EXPECT_EQ(game.Money(), 2970);
    EXPECT_EQ(game.Expense(), 330); // living costs are no expense
    EXPECT_FALSE(game.GameEnd());
    EXPECT_TRUE(market.Events.Passing().empty());
    EXPECT_TRUE(market.Events.Waiting().empty());
    ExpectLogResumed();
    // One reseed for the month played.
    EXPECT_EQ(market.Draws.Reseeds, 1);
    ASSERT_EQ(market.Draws.Ranges.size(), 3000u);
    EXPECT_EQ(std::vector<int32_t>(market.Draws.Ranges.begin(), market.Draws.Ranges.begin() + 6),
              (std::vector<int32_t>{100, 3, 41, 100, 3, 41}));
    EXPECT_EQ(riser->StockPrice(), 1099);
    EXPECT_EQ(faller->StockPrice(), 998);
    // With every other price unmoved at 1000, the riser sorts first and the faller last.
    EXPECT_EQ(game.MarketList().Items(0), riser);
    EXPECT_EQ(game.MarketList().Items(999), faller);
    ASSERT_EQ(game.OwnerList().Count(), 2);
    EXPECT_EQ(game.OwnerList().Items(0)->ID, 6);
    EXPECT_EQ(game.OwnerList().Items(1)->ID, 5);
}

// R1 to R3 are one company's three draws. R1 (0 to 99) scales the trend's effect, R2 (0 to 2)
// drifts the price by R2 - 2 yen, and R3 (0 to 40) moves the trend by R3 - 20, cut to -100..100.
struct TPriceCase {
    const char* Name;
    int32_t Price;
    int32_t Trend;
    int32_t R1, R2, R3;
    int32_t NewPrice;
    int32_t NewTrend;
};

TEST_F(VxGameTurn, PriceAndTrendOfOneMonth) {
    // New price = price + trunc(price x trend x R1 / 100000) + R2 - 2, capped at 10000000, using
    // the trend from before it moves. For example, 9099999 with trend 100 and R1 99 gives 9099999
    // + 900899 = 10000898, which is capped, while the trend falls to 80.
    const TPriceCase cases[] = {
        {"still", 1000, 0, 0, 2, 20, 1000, 0},
        {"drift -2", 1000, 0, 50, 0, 20, 998, 0},
        {"drift -1", 1000, 0, 99, 1, 20, 999, 0},
        {"rise truncated", 1000, 37, 99, 2, 20, 1036, 37},          // 36.63
        {"fall truncated to zero", 1000, -50, 33, 0, 20, 982, -50}, // -16.5 -> -16
        {"tiny fall is no fall", 1000, -1, 1, 2, 20, 1000, -1},     // -0.01 -> 0
        {"product above 32 bits", 300000, 100, 99, 2, 20, 329700, 100},
        {"highest price falling", 10000000, -100, 99, 0, 20, 9009998, -100},
        {"highest price capped", 10000000, 100, 99, 2, 20, 10000000, 100},
        {"capped with the old trend", 9099999, 100, 99, 2, 0, 10000000, 80},
        {"trend up", 1000, 10, 0, 2, 40, 1000, 30},
        {"trend down", 1000, 10, 0, 2, 0, 1000, -10},
        {"trend cut at 100", 1000, 90, 0, 2, 40, 1000, 100},
        {"trend cut at -100", 1000, -95, 0, 2, 0, 1000, -100},
        {"one yen left", 3, 0, 0, 0, 20, 1, 0},
    };
    for (const TPriceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVxCompany& company = market.Company(0);
        // The two pushes make 777 and the case's price the last two months. After the turn they
        // sit at positions 9 and 10, the new price is at 11, and the history is still 12 long.
        company.PushPrice(777);
        company.PushPrice(c.Price);
        company.Trend = c.Trend;
        market.Draws.AddCompany(c.R1, c.R2, c.R3);
        TVxGameState::SetMoney(game, 3000);
        game.NextMonth();
        // Only the first company in market order takes the case's draws, so company 0 must still
        // be first.
        ASSERT_EQ(game.MarketList().Items(0), &company);
        EXPECT_EQ(company.StockPrice(), c.NewPrice);
        EXPECT_EQ(company.PriceHistory.Get(10), c.Price);
        EXPECT_EQ(company.PriceHistory.Get(9), 777);
        EXPECT_EQ(company.PriceHistory.Count(), 12);
        EXPECT_EQ(company.Trend, c.NewTrend);
        EXPECT_TRUE(market.Events.Passing().empty());
    }
}

TEST_F(VxGameTurn, HeldCompanyGoesBankruptAtZero) {
    TVxCompany& doomed = market.Company(7);
    // The prices end at 2, and draws 0, 0 and 40 give 2 + 0 - 2 = 0: a price of exactly 0 is
    // already bankruptcy, whatever the trend.
    SetPrices(doomed, {9, 8, 7, 6, 5, 4, 3, 2, 2, 2, 2, 2});
    doomed.Trend = 30;
    Hold(game, doomed, 2000, 50);
    Hold(game, market.Company(8), 1000, 20);
    TVxGameState::SetExpense(game, 70);
    // Month index 4 is May. The bankruptcy is dated the new month, 1年目6月.
    TVxGameState::SetMonth(game, 4);
    market.Draws.AddNeutralCompanies(7);
    market.Draws.AddCompany(0, 0, 40); // 2 + 0 - 2 = 0

    const TVxTurnResult turn = game.NextMonth();

    EXPECT_EQ(turn.Bankrupt, std::vector<int16_t>{7});
    EXPECT_EQ(market.Events.Passing(), (TEvents{Bankruptcy(1, 6, 7)}));
    ASSERT_EQ(game.OwnerList().Count(), 1);
    EXPECT_EQ(game.OwnerList().Items(0), &market.Company(8));
    // The company is restarted where it stands, keeping its ID and market position, rather than
    // removed.
    EXPECT_EQ(game.MarketList().Items(7), &doomed);
    EXPECT_EQ(doomed.ID, 7);
    EXPECT_EQ(doomed.MyStockCount, 0);
    EXPECT_EQ(doomed.MyStockCost, 0);
    EXPECT_EQ(doomed.Trend, 0);
    EXPECT_EQ(doomed.PriceHistory.Values(), std::vector<int32_t>(12, 1000));
    EXPECT_EQ(game.Expense(), 70); // what the shares cost stays spent
    // Only the living cost comes out of the cash; nothing is paid back for the shares lost.
    EXPECT_EQ(game.Money(), 2970);
    EXPECT_TRUE(market.Events.Waiting().empty());
    ExpectLogResumed();
}

// The turn moves the companies in market order, so that is the order in
// which it reports them; a company not held is reported only as restarted.
TEST_F(VxGameTurn, HeldBankruptciesAreReportedInMarketOrder) {
    game.SetMarketSort(0, true); // IDs 999 .. 0
    for (const int16_t id : {3, 5, 8})
        SetPrices(market.Company(id), {2});
    Hold(game, market.Company(3), 1000, 20);
    Hold(game, market.Company(8), 1000, 20);
    // With IDs descending, 991 neutral draws cover IDs 999 to 9. The scripted draws then land on
    // IDs 8, 5 and 3, with neutral 7, 6 and 4 between them.
    market.Draws.AddNeutralCompanies(999 - 8);
    market.Draws.AddCompany(0, 0, 20); // ID 8: 2 - 2 = 0
    market.Draws.AddNeutralCompanies(2);
    market.Draws.AddCompany(0, 0, 20); // ID 5, not held
    market.Draws.AddNeutralCompanies(1);
    market.Draws.AddCompany(0, 0, 20); // ID 3

    const TVxTurnResult turn = game.NextMonth();

    EXPECT_EQ(turn.Bankrupt, (std::vector<int16_t>{8, 3}));
    // Restarted lists every bankrupt company, held or not, while Bankrupt lists only the held
    // ones.
    EXPECT_EQ(turn.Restarted, (std::vector<int16_t>{8, 5, 3}));
    EXPECT_EQ(market.Events.Passing(), (TEvents{Bankruptcy(1, 2, 8), Bankruptcy(1, 2, 3)}));
    EXPECT_EQ(game.OwnerList().Count(), 0);
    EXPECT_EQ(market.Company(5).StockPrice(), 1000);
}

TEST_F(VxGameTurn, BankruptcyLineDatesTheNewMonthAndYear) {
    // This is December of year index 2. The turn leads into year index 3, month 0, told as 4年目1月.
    TVxGameState::SetCalendar(game, 2, 11);
    Hold(game, market.Company(123), 1000, 20);
    SetPrices(market.Company(123), {1});
    market.Draws.AddNeutralCompanies(123);
    market.Draws.AddCompany(0, 1, 20); // 1 + 1 - 2 = 0

    const TVxTurnResult turn = game.NextMonth();

    EXPECT_EQ(turn.Bankrupt, std::vector<int16_t>{123});
    // With no income, December charges no tax alongside the bankruptcy.
    EXPECT_EQ(turn.TaxPaid, 0);
    EXPECT_EQ(market.Events.Passing(), (TEvents{Bankruptcy(4, 1, 123)}));
    EXPECT_EQ(game.OwnerList().Count(), 0);
}

TEST_F(VxGameTurn, UnheldCompanyGoesBankruptSilently) {
    TVxCompany& doomed = market.Company(0);
    SetPrices(doomed, {1});
    // Trend -100 with R1 99 moves 1 yen by only -0.099, truncated to 0, so the drift alone takes
    // the price below 0. A price below 0 is restarted the same as one at 0.
    doomed.Trend = -100;
    Hold(game, market.Company(1), 1000, 20);
    market.Draws.AddCompany(99, 0, 0); // 1 - 0 - 2 = -1

    const TVxTurnResult turn = game.NextMonth();

    EXPECT_TRUE(turn.Bankrupt.empty());
    EXPECT_TRUE(market.Events.Passing().empty());
    EXPECT_EQ(doomed.PriceHistory.Values(), std::vector<int32_t>(12, 1000));
    EXPECT_EQ(doomed.Trend, 0);
    EXPECT_EQ(game.OwnerList().Count(), 1);
}

TEST_F(VxGameTurn, PriceSetByHandFarBelowZeroGoesBankrupt) {
    TVxCompany& company = market.Company(0);
    // The trend term adds about -2.13 billion to INT32_MIN, yet the turn still treats the result
    // as a bankruptcy.
    company.SetStockPrice(INT32_MIN);
    company.Trend = 100;
    market.Draws.AddCompany(99, 0, 20); // a new price below the 32-bit range

    game.NextMonth();

    EXPECT_EQ(company.PriceHistory.Values(), std::vector<int32_t>(12, 1000));
    EXPECT_EQ(company.Trend, 0);
}

TEST_F(VxGameTurn, YearChangeWithTax) {
    Hold(game, market.Company(0), 1000, 100);
    TVxGameState::SetCalendar(game, 0, 11);
    TVxGameState::SetMoney(game, 50000);
    TVxGameState::SetIncome(game, 100100);
    TVxGameState::SetExpense(game, 100); // profit 100000, tax 20000

    const TVxTurnResult turn = game.NextMonth();

    EXPECT_EQ(turn.TaxPaid, 20000);
    EXPECT_EQ(game.Year(), 1);
    EXPECT_EQ(game.Month(), 0);
    // The tax is told with the new year's date, year 1, month 0.
    EXPECT_EQ(market.Events.Passing(), (TEvents{TVxTaxPaid{1, 0, 20000}}));
    // The tax is taken first, then the living cost: 50000 - 20000 - 30.
    EXPECT_EQ(game.Money(), 50000 - 20000 - 30);
    // The year's totals become last year's, and this year starts at 0.
    EXPECT_EQ(TVxGameState::IncomeList(game).Values(), (std::vector<int32_t>{100100, 0}));
    EXPECT_EQ(TVxGameState::ExpenseList(game).Values(), (std::vector<int32_t>{100, 0}));
    EXPECT_EQ(game.PreTax(), 20000);
    EXPECT_EQ(game.Tax(), 0);
    EXPECT_TRUE(market.Events.Waiting().empty());
}

TEST_F(VxGameTurn, YearChangeWithoutTax) {
    // Zero profit, break-even, a loss, and a profit of 2 whose tax rounds to 0.
    const std::pair<int32_t, int32_t> totals[] = {{0, 0}, {500, 500}, {100, 900}, {2, 0}};
    for (const auto& [income, expense] : totals) {
        SCOPED_TRACE(testing::Message() << income << " - " << expense);
        TVxGameState::SetMonth(game, 11);
        TVxGameState::SetMoney(game, 3000);
        TVxGameState::SetIncome(game, income);
        TVxGameState::SetExpense(game, expense);
        // The year is read for each case, since each case's turn advances it.
        const int32_t year = game.Year();
        EXPECT_EQ(game.NextMonth().TaxPaid, 0);
        EXPECT_EQ(game.Year(), year + 1);
        EXPECT_EQ(game.Month(), 0);
        EXPECT_TRUE(
            market.Events.Passing().empty()); // a tax of 0 (2 x 0.2 rounds to 0) is not logged
        EXPECT_EQ(game.Money(), 2970);
        EXPECT_EQ(TVxGameState::IncomeList(game).Values(), (std::vector<int32_t>{income, 0}));
        EXPECT_EQ(TVxGameState::ExpenseList(game).Values(), (std::vector<int32_t>{expense, 0}));
    }
}

struct TAffordCase {
    const char* Name;
    int32_t Money;
    int32_t Month;
    int32_t Profit;
    bool Played;
    int32_t MoneyAfter;
};

TEST_F(VxGameTurn, MonthIsRefusedWhenSharesAreHeldAndCashRunsShort) {
    const TAffordCase cases[] = {
        {"living cost short by 1", 29, 5, 0, false, 29},
        {"living cost exactly", 30, 3, 0, true, 0},
        {"December tax short", 100, 11, 400, false, 100}, // 100 - 30 - 80 < 0
        {"December tax exactly", 110, 11, 400, true, 0},  // 110 - 30 - 80 = 0
        {"tax only counts in December", 100, 10, 400, true, 70},
        {"already negative", -500, 2, 0, false, -500},
    };
    for (const TAffordCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a restarted market, so its turn's reseed and draws are counted
        // alone.
        market.Restart();
        Hold(game, market.Company(42), 3000, 90);
        TVxGameState::SetMoney(game, c.Money);
        TVxGameState::SetMonth(game, c.Month);
        TVxGameState::SetIncome(game, c.Profit);
        const std::vector<uint8_t> before = SaveBytes(game);
        // The cost is read before the turn because a refusal reports both the cash and this cost.
        const int32_t cost = game.MonthCost();

        const TVxTurnResult turn = game.NextMonth();

        EXPECT_EQ(turn.Refused, !c.Played);
        EXPECT_EQ(game.Money(), c.MoneyAfter);
        EXPECT_FALSE(game.GameEnd());
        // Even a refused month reseeds once, though it draws nothing.
        EXPECT_EQ(market.Draws.Reseeds, 1);
        ExpectLogResumed();
        if (c.Played) {
            EXPECT_TRUE(market.Events.Waiting().empty());
            EXPECT_EQ(game.Month(), (c.Month + 1) % 12);
        } else {
            ExpectWaiting(TVxMonthRefused{c.Money, cost});
            // A refused month leaves the saved game byte for byte as it was.
            EXPECT_EQ(SaveBytes(game), before);
            EXPECT_TRUE(market.Draws.Ranges.empty());
            EXPECT_TRUE(market.Events.Passing().empty());
            EXPECT_EQ(game.OwnerList().Count(), 1);
        }
    }
}

// A holding that no sale can turn into cash does not hold the month up: with
// lots x price at most 11 yen every sale brings in less than 1万円.
TEST_F(VxGameTurn, MonthIsRefusedOnlyWhileAHoldingCanBeSold) {
    struct TCase {
        int32_t Lots;
        int32_t Price;
        bool Refused;
    };
    // 1 x 5, 2 x 5 and 1 x 11 are at most 11, so the month is played into game over. 3 x 5 = 15
    // and 1 x 12 hold the month up.
    for (const TCase& c : {TCase{1, 5, false}, TCase{2, 5, false}, TCase{1, 11, false},
                           TCase{3, 5, true}, TCase{1, 12, true}}) {
        SCOPED_TRACE(testing::Message() << c.Lots << " lots at " << c.Price << " yen");
        market.Restart();
        SetPrices(market.Company(42), std::vector<int32_t>(12, c.Price));
        Hold(game, market.Company(42), c.Lots * 1000, 1);
        // 29 is one short of the living cost of 30.
        TVxGameState::SetMoney(game, 29);

        const TVxTurnResult turn = game.NextMonth();

        EXPECT_EQ(turn.Refused, c.Refused);
        EXPECT_EQ(turn.GameOver, !c.Refused);
        EXPECT_EQ(game.Month(), c.Refused ? 0 : 1);
        // A played month leaves 29 - 30 = -1.
        EXPECT_EQ(game.Money(), c.Refused ? 29 : -1);
        EXPECT_EQ(game.GameEnd(), !c.Refused);
        const TVxGameEvent told =
            c.Refused ? TVxGameEvent{TVxMonthRefused{29, 30}} : TVxGameEvent{TVxGameLost{}};
        EXPECT_EQ(market.Events.Waiting(), TEvents{told});
    }
}

TEST_F(VxGameTurn, NothingHeldPlaysTheMonthIntoGameOver) {
    TVxGameState::SetMoney(game, 29);
    // Nothing can be sold, so the short month is played rather than refused, ending the game at -1
    // in month index 1.
    EXPECT_TRUE(game.NextMonth().GameOver);
    EXPECT_EQ(game.Money(), -1);
    EXPECT_EQ(game.Month(), 1);
    EXPECT_TRUE(game.GameEnd());
    ASSERT_NO_FATAL_FAILURE(ExpectWaiting(TVxGameLost{}));
    EXPECT_FALSE(EndedWhenWaiting()); // told before the game ends
    ExpectLogResumed();
}

TEST_F(VxGameTurn, NothingHeldPaysTheDecemberTaxIntoGameOver) {
    TVxGameState::SetMoney(game, 50);
    TVxGameState::SetMonth(game, 11);
    TVxGameState::SetIncome(game, 400);
    // With income 400 in December, the tax of 80 is paid before the living cost: 50 - 80 - 30 =
    // -60, and the game is lost.
    const TVxTurnResult turn = game.NextMonth();
    EXPECT_EQ(turn.TaxPaid, 80);
    EXPECT_TRUE(turn.GameOver);
    EXPECT_EQ(market.Events.Passing(), (TEvents{TVxTaxPaid{1, 0, 80}}));
    EXPECT_EQ(game.Money(), 50 - 80 - 30);
    EXPECT_TRUE(game.GameEnd());
    EXPECT_EQ(market.Events.Waiting(), TEvents{TVxGameLost{}});
}

// What the affordability check asks of the cash, and what a player has to
// keep back before the turn.
TEST_F(VxGameTurn, MonthCostAddsTheTaxInDecember) {
    struct TCase {
        int32_t Month;
        int32_t Income;
        int32_t Expense;
        int32_t Cost;
    };
    // Only December adds the tax. 500 of profit adds 100, a loss adds nothing, and INT32_MAX of
    // profit adds 429496729 without overflow.
    for (const TCase& c :
         {TCase{0, 500, 0, 30}, TCase{10, 500, 0, 30}, TCase{11, 500, 0, 130}, TCase{11, 0, 0, 30},
          TCase{11, 100, 900, 30}, TCase{11, INT32_MAX, 0, 30 + 429496729}}) {
        SCOPED_TRACE(testing::Message()
                     << "month " << c.Month << ", " << c.Income << " - " << c.Expense);
        TVxGameState::SetMonth(game, c.Month);
        TVxGameState::SetIncome(game, c.Income);
        TVxGameState::SetExpense(game, c.Expense);
        EXPECT_EQ(game.MonthCost(), c.Cost);
    }
}

TEST_F(VxGameTurn, EndedGameStillTurnsWhenAsked) {
    TVxGameState::SetMoney(game, 10);
    // A game already lost still turns when asked: 10 - 30 = -20, then -50, and the loss is told
    // again.
    game.NextMonth();
    ASSERT_TRUE(game.GameEnd());
    game.NextMonth();
    EXPECT_EQ(game.Month(), 2);
    EXPECT_EQ(game.Money(), -50);
    EXPECT_TRUE(game.GameEnd());
    EXPECT_EQ(market.Events.Waiting(), (TEvents{TVxGameLost{}, TVxGameLost{}}));
}

TEST_F(VxGameTurn, CashAndYearSaturateInsteadOfOverflowing) {
    // INT32_MIN + 10 - 30 would fall below the 32-bit range, so the cash stops at INT32_MIN.
    TVxGameState::SetMoney(game, INT32_MIN + 10);
    game.NextMonth();
    EXPECT_EQ(game.Money(), INT32_MIN);

    TVxGameState::SetMoney(game, INT32_MIN + 50);
    // In December of year INT32_MAX - 1, the month wraps to 0 but the year stays INT32_MAX - 1.
    // Cash less the tax of 429496729 and the living cost of 30 stops at INT32_MIN.
    TVxGameState::SetCalendar(game, INT32_MAX - 1, 11);
    TVxGameState::SetIncome(game, INT32_MAX); // tax 429496729
    game.NextMonth();
    EXPECT_EQ(game.Money(), INT32_MIN);
    EXPECT_EQ(game.Year(), INT32_MAX - 1);
    EXPECT_EQ(game.Month(), 0);
    EXPECT_EQ(market.Events.Passing(), (TEvents{TVxTaxPaid{INT32_MAX - 1, 0, 429496729}}));

    // Another December leaves the year there as well.
    TVxGameState::SetMonth(game, 11);
    game.NextMonth();
    EXPECT_EQ(game.Year(), INT32_MAX - 1);
}

TEST_F(VxGameTurn, CheckGameClearAtTheGoal) {
    const std::pair<int32_t, bool> cases[] = {
        {29999999, false}, {30000000, true}, {INT32_MAX, true}, {-1, false}};
    for (const auto& [money, cleared] : cases) {
        SCOPED_TRACE(money);
        // Each case starts unended with no events, since the case before may have ended the game.
        TVxGameState::SetEnded(game, false);
        market.Events.Forget();
        TVxGameState::SetMoney(game, money);
        EXPECT_EQ(game.Outcome().Outcome, TVxGameOutcome::Playing);
        EXPECT_EQ(TVxGameState::CheckGameClear(game), cleared);
        EXPECT_EQ(game.GameEnd(), cleared);
        EXPECT_EQ(game.Outcome().Outcome, cleared ? TVxGameOutcome::Won : TVxGameOutcome::Playing);
        if (cleared) {
            ASSERT_NO_FATAL_FAILURE(ExpectWaiting(TVxGameCleared{GoalMoney}));
            EXPECT_TRUE(EndedWhenWaiting()); // ended before it is told
        } else {
            EXPECT_TRUE(market.Events.Waiting().empty());
        }
        EXPECT_EQ(game.Money(), money);
    }
}

TEST_F(VxGameTurn, CheckGameOverBelowZero) {
    const std::pair<int32_t, bool> cases[] = {
        {0, false}, {1, false}, {-1, true}, {INT32_MIN, true}};
    for (const auto& [money, over] : cases) {
        SCOPED_TRACE(money);
        TVxGameState::SetEnded(game, false);
        market.Events.Forget();
        TVxGameState::SetMoney(game, money);
        EXPECT_EQ(TVxGameState::CheckGameOver(game), over);
        EXPECT_EQ(game.GameEnd(), over);
        EXPECT_EQ(game.Outcome().Outcome, over ? TVxGameOutcome::Lost : TVxGameOutcome::Playing);
        if (over)
            ExpectWaiting(TVxGameLost{});
        else
            EXPECT_TRUE(market.Events.Waiting().empty());
    }
}

TEST_F(VxGameTurn, ChecksWithoutAnEventsSink) {
    game.SetEvents(nullptr);
    TVxGameState::SetMoney(game, GoalMoney);
    // Both checks still end the game with no sink to tell.
    EXPECT_TRUE(TVxGameState::CheckGameClear(game));
    TVxGameState::SetMoney(game, -1);
    EXPECT_TRUE(TVxGameState::CheckGameOver(game));
    // With a holding that can be sold and cash at -1, the month is refused with nothing told, and
    // the month stays 0.
    Hold(game, market.Company(0), 1000, 10);
    game.NextMonth(); // refused with nobody to tell
    EXPECT_EQ(game.Month(), 0);
}

// Ten years of a seeded market: every price stays a positive price below
// the cap, every trend inside its bounds, every history twelve months long.
TEST(VxGameLongRun, MarketStaysInsideItsBounds) {
    TVxGame game;
    TVxSeededRandom random(2024);
    game.SetRandom(&random);
    game.NewGame();
    // Cash at INT32_MAX keeps ten years of living costs from ending the game.
    TVxGameState::SetMoney(game, INT32_MAX);
    // Alternating trends of +100 and -100 push prices toward both the cap and 0.
    for (int32_t i = 0; i < 1000; ++i)
        TVxGameState::Market(game).Items(i)->Trend = i % 2 == 0 ? 100 : -100;
    for (int month = 0; month < 120; ++month) {
        game.NextMonth();
        for (int32_t i = 0; i < 1000; ++i) {
            const TVxCompany& company = *game.MarketList().Items(i);
            ASSERT_EQ(company.PriceHistory.Count(), 12);
            ASSERT_GE(company.StockPrice(), 1);
            ASSERT_LE(company.StockPrice(), MaxStockPrice);
            ASSERT_GE(company.Trend, -100);
            ASSERT_LE(company.Trend, 100);
        }
    }
    // 120 months are exactly ten year changes.
    EXPECT_EQ(game.Year(), 10);
    EXPECT_FALSE(game.GameEnd());
}

} // namespace

// The outcome and the month it happened in: a sale that reaches the goal
// wins in the month it is made, a turn that leaves the cash below 0 loses
// in the month it leads into, and a game where neither happened is played
// on, also after a month refused.
TEST_F(VxGameTurn, OutcomeTellsTheMonthItHappened) {
    struct TCase {
        const char* Name;
        int32_t Months; // played before the last step
        int32_t Money;  // then set
        bool Holds;     // 10 lots of company 5, bought at the start
        bool Sell;      // the last step: a sale of one lot, or a month
        TVxGameEnd End;
    };
    const TCase cases[] = {
        {"won by a sale", 14, GoalMoney - 90, true, true, {TVxGameOutcome::Won, 1, 2}},
        {"lost by a turn", 3, 10, false, false, {TVxGameOutcome::Lost, 0, 4}},
        {"lost in the new year", 11, 10, false, false, {TVxGameOutcome::Lost, 1, 0}},
        {"a sale short of the goal", 2, GoalMoney - 1000, true, true, {}},
        {"a month paid for", 5, 100, false, false, {}},
        {"a month refused", 5, 10, true, false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQuietMarket quiet;
        TVxGame& played = quiet.Game;
        played.RestartHistory(TVxHistoryOrigin::NewGame);
        TVxCompany& company = quiet.Company(5);
        if (c.Holds) {
            // The 10 lots serve both the sale and the refused month, which needs a holding that
            // can be sold.
            ASSERT_TRUE(played.Buy(company, 10).Settled());
        }
        for (int32_t month = 0; month < c.Months; ++month)
            ASSERT_FALSE(played.NextMonth().Refused);
        // No end is reached before the last step.
        EXPECT_FALSE(played.Outcome().Ended());
        TVxGameState::SetMoney(played, c.Money);
        if (c.Sell) {
            ASSERT_TRUE(played.Sell(company, 1).Settled()); // 90万 after the fee
        } else {
            played.NextMonth();
        }
        EXPECT_EQ(played.Outcome(), c.End);
    }
}
