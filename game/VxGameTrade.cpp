// The game's trades: the offers open to the player and their settlement,
// through the rules of VxTrade.h applied to the game's own figures.

#include "game/VxGame.h"

#include <stdexcept>
#include <string>

TVxTradeFigures TVxGame::TradeFigures(const TVxCompany& company) const {
    return {FMoney,
            Income(),
            Expense(),
            company.StockPrice(),
            company.MyStockCount,
            company.MyStockCost};
}

void TVxGame::BuildBuyOffers(const TVxCompany& company, TIntegerList& stockCountList,
                             TIntegerList& moneyList) const {
    TradeBuyOffers(TradeFigures(company), stockCountList, moneyList);
}

void TVxGame::BuildSellOffers(const TVxCompany& company, TIntegerList& stockCountList,
                              TIntegerList& moneyList) const {
    TradeSellOffers(TradeFigures(company), stockCountList, moneyList);
}

TVxCompany& TVxGame::Listed(const TVxCompany& company) {
    const int32_t index = FMarketList.IndexOf(&company);
    if (index < 0)
        throw std::invalid_argument("company " + std::to_string(company.ID) +
                                    " is not of this game's market");
    return *FMarketList.Items(index);
}

// Refusals are checked in a fixed order: an ended game gives GameEnded; a game that goes on but
// has purchases closed gives SalesAwaited; only an open game asks the trade rules. Nothing below
// runs unless the result is None, so a refused offer leaves cash, holding, totals and OwnerList
// untouched.
TVxTradeResult TVxGame::Buy(const TVxCompany& listed, TVxTradeOffer offer) {
    TVxCompany& company = Listed(listed);
    TVxTradeRefusal refusal = TVxTradeRefusal::GameEnded;
    if (PurchasesOpen())
        refusal = TradeBuyRefusal(TradeFigures(company), offer);
    else if (!FGameEnd)
        refusal = TVxTradeRefusal::SalesAwaited;
    if (refusal != TVxTradeRefusal::None)
        return {refusal, offer};
    // The cost is booked three times at once, to the cash, to the holding's cost and to this
    // year's expense, so Profit and the holding's average buying price move together. Buying 2
    // lots adds 2 * TradeLot shares.
    company.MyStockCount += offer.Lots * TradeLot;
    FMoney -= offer.Money;
    company.MyStockCost += offer.Money;
    SetExpense(Expense() + offer.Money);
    // A company already held is not added again, so repeated purchases keep one entry. A new
    // holder is appended at the end, and nothing here re-sorts OwnerList.
    if (FOwnerList.IndexOf(&company) < 0)
        FOwnerList.Add(&company);
    return Settled(true, offer, company.StockPrice());
}

// Only an ended game blocks a sale before the trade rules are asked. Awaited sales never refuse
// one, because selling is what a refused month waits for.
TVxTradeResult TVxGame::Sell(const TVxCompany& listed, TVxTradeOffer offer) {
    TVxCompany& company = Listed(listed);
    const TVxTradeRefusal refusal =
        FGameEnd ? TVxTradeRefusal::GameEnded : TradeSellRefusal(TradeFigures(company), offer);
    if (refusal != TVxTradeRefusal::None)
        return {refusal, offer};
    const int32_t remaining = company.MyStockCount - offer.Lots * TradeLot;
    // The remaining cost must be computed before MyStockCount changes, since the buying average is
    // taken from the current count and cost. Setting the count first would skew that average.
    company.MyStockCost = TradeRemainingCost(company.MyStockPriceBuyingAverage(), remaining);
    company.MyStockCount = remaining;
    FMoney += offer.Money;
    SetIncome(Income() + offer.Money);
    // Selling the last lot drops the company from OwnerList and sets its cost to exactly 0, so no
    // leftover cost outlives the holding.
    if (company.MyStockCount == 0) {
        const int32_t index = FOwnerList.IndexOf(&company);
        if (index >= 0)
            FOwnerList.Delete(index);
        company.MyStockCost = 0;
    }
    return Settled(false, offer, company.StockPrice());
}

// These overloads price the offer at the current price, so they cannot be refused for a moved
// price, only for the game's state, the cash or the holding.
TVxTradeResult TVxGame::Buy(const TVxCompany& company, int32_t lots) {
    return Buy(company, TradeBuyOfferAt(company.StockPrice(), lots));
}

TVxTradeResult TVxGame::Sell(const TVxCompany& company, int32_t lots) {
    return Sell(company, TradeSellOfferAt(company.StockPrice(), lots));
}

// Runs after the cash and holding have changed, so the history records cash and holdings value as
// they stand after the trade. A sale that lifts the cash to the goal is reported as GameClear in
// this same result.
TVxTradeResult TVxGame::Settled(bool purchase, TVxTradeOffer offer, int32_t price) {
    if (!FHistory.Empty())
        FHistory.Trade(purchase, offer.Money, TradeFeeYen(purchase, offer, price), FMoney,
                       HoldingsValue());
    TVxTradeResult result;
    result.Offer = offer;
    result.GameClear = CheckGameClear();
    return result;
}
