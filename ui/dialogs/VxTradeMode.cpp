/*
 * Maps each of the four trade modes to a side and to whether the dialog opens at its largest
 * choice, and settles a confirmed choice by handing its offer to the game's Buy or Sell.
 */
#include "ui/dialogs/VxTradeMode.h"

#include "game/VxGame.h"

TVxTradeSide TradeSideOf(TVxTradeMode mode) {
    return mode == TVxTradeMode::Buy || mode == TVxTradeMode::BuyAll ? TVxTradeSide::Buy
                                                                     : TVxTradeSide::Sell;
}

bool OpensAtLargest(TVxTradeMode mode) {
    return mode == TVxTradeMode::BuyAll || mode == TVxTradeMode::SellAll;
}

TVxTradeResult SettleTradeChoice(TVxGame& game, const TVxCompany& company, TVxTradeChoice choice) {
    return choice.Side == TVxTradeSide::Buy ? game.Buy(company, choice.Offer)
                                            : game.Sell(company, choice.Offer);
}
