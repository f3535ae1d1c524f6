/*
 * Sets a game's private fields directly through the befriended TVxGameState, and builds free
 * helpers on top of it. Hold looks up the company by ID in the game's own market, writes the
 * holding there and then rebuilds the owner list, so OwnerList always matches the counts. The
 * mutable CompanyByID reuses the const search and maps its result back through the list index.
 * SaveBytes and HistoryMonthAt only produce values for tests to compare.
 */
#include "tests/support/GameState.h"

#include "game/VxConsts.h"
#include "game/VxStream.h"

#include <stdexcept>
#include <string>
#include <utility>

void TVxGameState::SetMoney(TVxGame& game, int32_t money) {
    game.FMoney = money;
}

void TVxGameState::SetCalendar(TVxGame& game, int32_t year, int32_t month) {
    game.FYear = year;
    game.FMonth = month;
}

void TVxGameState::SetMonth(TVxGame& game, int32_t month) {
    game.FMonth = month;
}

void TVxGameState::SetEnded(TVxGame& game, bool ended) {
    game.FGameEnd = ended;
}

// Clears each list first, so both end up with exactly two entries whatever they held before.
void TVxGameState::SetTotals(TVxGame& game, TVxYearTotals lastYear, TVxYearTotals thisYear) {
    game.FIncomeList.Clear();
    game.FIncomeList.Add(lastYear.Income);
    game.FIncomeList.Add(thisYear.Income);
    game.FExpenseList.Clear();
    game.FExpenseList.Add(lastYear.Expense);
    game.FExpenseList.Add(thisYear.Expense);
}

void TVxGameState::SetIncome(TVxGame& game, int32_t value) {
    game.SetIncome(value);
}

void TVxGameState::SetExpense(TVxGame& game, int32_t value) {
    game.SetExpense(value);
}

void TVxGameState::PushIncome(TVxGame& game, int32_t value) {
    game.PushIncome(value);
}

void TVxGameState::PushExpense(TVxGame& game, int32_t value) {
    game.PushExpense(value);
}

const TIntegerList& TVxGameState::IncomeList(const TVxGame& game) {
    return game.FIncomeList;
}

const TIntegerList& TVxGameState::ExpenseList(const TVxGame& game) {
    return game.FExpenseList;
}

bool TVxGameState::CheckGameClear(TVxGame& game) {
    return game.CheckGameClear();
}

bool TVxGameState::CheckGameOver(TVxGame& game) {
    return game.CheckGameOver();
}

TVxCompanyList& TVxGameState::Market(TVxGame& game) {
    return game.FMarketList;
}

TVxCompanyList& TVxGameState::Owners(TVxGame& game) {
    return game.FOwnerList;
}

// The owner list is emptied before the market gets new companies, so the result holds none.
void TVxGameState::NewMarket(TVxGame& game) {
    game.FOwnerList.Clear();
    game.FMarketList.CreateNewCompanies();
}

void TVxGameState::RebuildOwnerList(TVxGame& game) {
    game.RebuildOwnerList();
}

void ResetYear(TVxGame& game) {
    TVxGameState::SetCalendar(game, 0, 0);
    TVxGameState::SetMoney(game, StartMoney);
    TVxGameState::SetEnded(game, false);
    TVxGameState::SetTotals(game, {}, {});
}

// Writes to the game's own market entry found by ID rather than to `company`, so a company object
// taken from elsewhere still changes this game; the rebuild then brings OwnerList in line with the
// new counts.
void Hold(TVxGame& game, const TVxCompany& company, int32_t shares, int32_t cost) {
    TVxCompany& held = CompanyByID(game, company.ID);
    held.MyStockCount = shares;
    held.MyStockCost = cost;
    TVxGameState::RebuildOwnerList(game);
}

void SetPrices(TVxCompany& company, const std::vector<int32_t>& prices) {
    company.PriceHistory.Clear();
    for (const int32_t price : prices)
        company.PriceHistory.Add(price);
}

// Finds the entry through the const overload, which throws std::out_of_range when the ID is
// absent, then turns that pointer back into the mutable entry through its index.
TVxCompany& CompanyByID(TVxGame& game, int16_t id) {
    TVxCompanyList& market = TVxGameState::Market(game);
    return *market.Items(market.IndexOf(&CompanyByID(std::as_const(game), id)));
}

// A linear scan in market order; the first company with the ID is returned.
const TVxCompany& CompanyByID(const TVxGame& game, int16_t id) {
    const TVxCompanyList& market = game.MarketList();
    for (int32_t i = 0; i < market.Count(); ++i)
        if (market.Items(i)->ID == id)
            return *market.Items(i);
    throw std::out_of_range("no company " + std::to_string(id));
}

std::vector<uint8_t> SaveBytes(TVxGame& game) {
    TVxWriteStream stream;
    game.SaveToStream(stream);
    return stream.Bytes();
}

// Index 14 gives year 1, month 2, both counted from 0.
TVxHistoryMonth HistoryMonthAt(int32_t index, int32_t cash, int64_t value) {
    TVxHistoryMonth entry;
    entry.Year = index / 12;
    entry.Month = index % 12;
    entry.Cash = cash;
    entry.Value = value;
    return entry;
}
