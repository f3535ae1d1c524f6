#pragma once

// Setting a game's state by hand, and reading it back whole.  Every test
// folder shapes its situations with these, so a held company always looks
// the same to the game, whichever test made it.

#include "game/VxGame.h"

#include <cstdint>
#include <vector>

// What play would take long to reach, set at once: the game's cash,
// calendar, totals and companies.  The game befriends this class, so it is
// the one way past the game's own operations, and only tests, benchmarks
// and fuzz targets link it.
class TVxGameState {
public:
    static void SetMoney(TVxGame& game, int32_t money);
    // The calendar from 0, as the game keeps it; SetMonth keeps the year.
    static void SetCalendar(TVxGame& game, int32_t year, int32_t month);
    static void SetMonth(TVxGame& game, int32_t month);
    static void SetEnded(TVxGame& game, bool ended);
    // Both years' income and expense at once.
    struct TVxYearTotals {
        int32_t Income = 0;
        int32_t Expense = 0;
    };
    static void SetTotals(TVxGame& game, TVxYearTotals lastYear, TVxYearTotals thisYear);
    // This year's income or expense; Push* closes the year with a new one.
    static void SetIncome(TVxGame& game, int32_t value);
    static void SetExpense(TVxGame& game, int32_t value);
    static void PushIncome(TVxGame& game, int32_t value);
    static void PushExpense(TVxGame& game, int32_t value);
    // The yearly totals: [0] last year, [1] this year.
    static const TIntegerList& IncomeList(const TVxGame& game);
    static const TIntegerList& ExpenseList(const TVxGame& game);
    // The win and loss checks that a sale and a turn run.
    static bool CheckGameClear(TVxGame& game);
    static bool CheckGameOver(TVxGame& game);
    // The lists to change companies and sort keys in; RebuildOwnerList
    // lists the held companies in market order, as a loaded game has them.
    static TVxCompanyList& Market(TVxGame& game);
    static TVxCompanyList& Owners(TVxGame& game);
    // A market of fresh companies, none of them held.
    static void NewMarket(TVxGame& game);
    static void RebuildOwnerList(TVxGame& game);
};

// The calendar, cash and totals a new game starts with: the first month of
// the first year, StartMoney, no income or expense in either year, not
// ended.  The market and the holdings are left as they are.
void ResetYear(TVxGame& game);

// Gives the player `shares` of `company` bought for `cost` (万円) and lists
// the held companies in OwnerList in market order, as a loaded game has
// them; 0 shares takes the company off the list.
void Hold(TVxGame& game, const TVxCompany& company, int32_t shares, int32_t cost);

// Replaces the price history with `prices`, oldest first.
void SetPrices(TVxCompany& company, const std::vector<int32_t>& prices);

// The company of `game`'s market with `id`; throws std::out_of_range when
// there is none.
TVxCompany& CompanyByID(TVxGame& game, int16_t id);
const TVxCompany& CompanyByID(const TVxGame& game, int16_t id);

// The history entry of calendar month `index` (from the game's start) with
// `cash` and holdings worth `value`, 万円, and nothing else in it.
TVxHistoryMonth HistoryMonthAt(int32_t index, int32_t cash, int64_t value);

// The whole save file of `game`: compared before and after an operation it
// shows whether anything stored has changed.
std::vector<uint8_t> SaveBytes(TVxGame& game);
