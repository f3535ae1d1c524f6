/*
 * Carries out a served game's requests against a TVxSimGame and returns each result as a plain
 * value, or throws EVxSimRequestError with a protocol code. The constructor hooks a TMessages sink
 * into the game's events and the destructor unhooks it. Trade and Next clear the gathered texts
 * first and copy them into their answer. Companies are found through FById, built once at
 * construction, not through the market list's order. Save maps the request path through the
 * optional save folder and reports any file error in the request's own terms.
 */
#include "sim/VxSimAnswers.h"

#include "platform/VxFileError.h"
#include "sim/VxSimEventText.h"

#include <algorithm>
#include <utility>

// Playing breaks out of the switch to the final return, so any value outside the three cases also
// reads as "playing".
std::string_view VxSimOutcomeName(TVxGameOutcome outcome) {
    switch (outcome) {
    case TVxGameOutcome::Playing:
        break;
    case TVxGameOutcome::Won:
        return "won";
    case TVxGameOutcome::Lost:
        return "lost";
    }
    return "playing";
}

bool VxSimSideOpen(const TVxGame& game, TVxSimSide side) {
    // A sell needs only that the game has not ended; a buy depends on PurchasesOpen alone.
    return side == TVxSimSide::Buy ? game.PurchasesOpen() : !game.GameEnd();
}

int32_t VxSimLotsOpen(const TVxGame& game, const TVxCompany& company, TVxSimSide side,
                      int32_t lots) {
    // A closed side gives 0 lots without computing the trade figures.
    if (!VxSimSideOpen(game, side))
        return 0;
    const TVxTradeFigures figures = game.TradeFigures(company);
    return side == TVxSimSide::Buy ? TradeBuyLotsUpTo(figures, lots)
                                   : TradeSellLotsUpTo(figures, lots);
}

std::vector<const TVxCompany*> VxSimCompaniesById(const TVxGame& game) {
    // Slots start null; each in-range ID gets the company carrying it, an ID outside 0..Count-1 is
    // skipped, and with duplicate IDs the later company in market order wins.
    std::vector<const TVxCompany*> byId(static_cast<size_t>(game.MarketList().Count()), nullptr);
    for (int32_t i = 0; i < game.MarketList().Count(); ++i) {
        const TVxCompany* company = game.MarketList().Items(i);
        if (company->ID >= 0 && company->ID < game.MarketList().Count())
            byId[static_cast<size_t>(company->ID)] = company;
    }
    return byId;
}

TVxSimAnswers::TVxSimAnswers(TVxSimGame& game, IVxSimSaveFolder* saves)
    : FGame(game), FSaves(saves), FById(VxSimCompaniesById(game.Game())) {
    // From here until the destructor, every event the game fires is turned into text in FMessages.
    FGame.Game().SetEvents(&FMessages);
}

TVxSimAnswers::~TVxSimAnswers() {
    // Unhooks the sink before FMessages is destroyed, so the game keeps no pointer to it.
    FGame.Game().SetEvents(nullptr);
}

void TVxSimAnswers::TMessages::Happened(const TVxGameEvent& event) {
    // One event can yield several lines; they are moved out in order.
    for (std::string& line : VxSimEventMessages(event))
        Lines.push_back(std::move(line));
}

TVxSimBudget TVxSimAnswers::Budget() const {
    const TVxGame& game = FGame.Game();
    return {game.MonthCost(), game.Tax()};
}

std::vector<TVxSimHolding> TVxSimAnswers::Holdings() const {
    const TVxGame& game = FGame.Game();
    std::vector<TVxSimHolding> holdings;
    holdings.reserve(static_cast<size_t>(game.OwnerList().Count()));
    for (int32_t i = 0; i < game.OwnerList().Count(); ++i) {
        const TVxCompany& company = *game.OwnerList().Items(i);
        // Lots counts whole lots only: with lots of 1000 shares, 2500 shares give 2 lots while
        // Shares keeps 2500.
        holdings.push_back({company.ID, company.MyStockCount / TradeLot, company.MyStockCount,
                            company.MyStockCost, company.MyStockPriceBuyingAverage(),
                            company.StockPrice(), company.MyStockValue()});
    }
    return holdings;
}

TVxSimOffersAnswer TVxSimAnswers::Offers(int32_t id, TVxSimSide side) const {
    const TVxGame& game = FGame.Game();
    // at() throws std::out_of_range for an ID past the table, and a negative ID cast to size_t is
    // huge, so it throws too; neither becomes a request error here.
    const TVxCompany& company = *FById.at(static_cast<size_t>(id));
    TIntegerList lots;
    TIntegerList amounts;
    if (side == TVxSimSide::Buy)
        game.BuildBuyOffers(company, lots, amounts);
    else
        game.BuildSellOffers(company, lots, amounts);
    return {id, side, company.StockPrice(), lots.Values(), amounts.Values()};
}

void TVxSimAnswers::RefuseAfterTheEnd() const {
    const TVxGame& game = FGame.Game();
    if (game.GameEnd())
        throw EVxSimRequestError("game_ended",
                                 "the game has ended (" +
                                     std::string(VxSimOutcomeName(game.Outcome().Outcome)) + ")");
}

TVxSimTradeAnswer TVxSimAnswers::Trade(TVxSimSide side, int32_t id, int32_t lots) {
    // Clearing first keeps only this request's events, even when an earlier request threw before
    // copying its lines.
    FMessages.Lines.clear();
    TVxGame& game = FGame.Game();
    const bool buy = side == TVxSimSide::Buy;
    // Checked before the purchases test, so an ended game answers game_ended rather than
    // purchases_closed.
    RefuseAfterTheEnd();
    if (buy && !game.PurchasesOpen())
        throw EVxSimRequestError(
            "purchases_closed",
            "the month was refused for lack of cash: sell, then ask for the next month");
    const TVxCompany& company = *FById.at(static_cast<size_t>(id));
    const TVxTradeResult result = buy ? game.Buy(company, lots) : game.Sell(company, lots);
    // An unsettled trade is refused with the game's own refusal text; the answer is built only for
    // settled trades.
    if (!result.Settled())
        throw EVxSimRequestError("not_offered", VxSimRefusalMessage(result));
    TVxSimTradeAnswer answer;
    answer.Side = side;
    answer.Id = id;
    answer.Lots = result.Offer.Lots;
    // Read after the trade, so Price, Cash and Shares describe the state the trade left.
    answer.Price = company.StockPrice();
    answer.Amount = result.Offer.Money;
    answer.Cash = game.Money();
    answer.Shares = company.MyStockCount;
    answer.Budget = Budget();
    answer.GameClear = result.GameClear;
    answer.Messages = FMessages.Lines;
    return answer;
}

TVxSimNextAnswer TVxSimAnswers::Next() {
    FMessages.Lines.clear();
    RefuseAfterTheEnd();
    const TVxGame& game = FGame.Game();
    const TVxSimTurn turn = FGame.PlayTurn();
    TVxSimNextAnswer answer;
    answer.Refused = turn.Refused;
    // The game counts from 0 and the answer from 1; Year widens to 64 bits before adding 1, so the
    // largest int32 year cannot overflow.
    answer.Year = int64_t{game.Year()} + 1;
    answer.Month = game.Month() + 1;
    answer.Cash = game.Money();
    answer.Budget = Budget();
    if (turn.Refused) {
        // Computed in 64 bits: a month cost of 300 with cash of 120 gives a shortfall of 180.
        answer.Shortfall = int64_t{game.MonthCost()} - game.Money();
        answer.Messages = FMessages.Lines;
        return answer;
    }
    answer.TaxPaid = turn.Month.Tax;
    // Only bankruptcy events add IDs to Bankrupt; GameOver becomes true if any event of the month
    // is a game over.
    for (const TVxSimEvent& event : turn.Month.Events) {
        if (event.Kind == TVxSimEventKind::Bankruptcy)
            answer.Bankrupt.push_back(static_cast<int16_t>(event.CompanyID));
        answer.GameOver = answer.GameOver || event.Kind == TVxSimEventKind::GameOver;
    }
    answer.Restarted = turn.Restarted;
    answer.HoldingsValue = game.HoldingsValue();
    answer.Holdings = Holdings();
    // Prices follow FById, so entry i is company i's price.
    answer.Prices.reserve(FById.size());
    for (const TVxCompany* company : FById)
        answer.Prices.push_back(company->StockPrice());
    answer.Messages = FMessages.Lines;
    return answer;
}

void TVxSimAnswers::Save(const std::string& path) {
    // The request path is used as it stands unless a save folder maps it.
    std::string file = path;
    try {
        if (FSaves)
            file = FSaves->FileFor(path);
        FGame.Save(file);
    } catch (const EVxFileError& e) {
        // Named as the request names it: the file, or the history beside it.
        const std::string named =
            e.Path().starts_with(file) ? path + e.Path().substr(file.size()) : e.Path();
        // With request a mapped to folder/a, a failure on folder/a plus a suffix is named as a
        // plus that suffix; any other failing path is named as it stands. Exceptions other than
        // EVxFileError pass through unchanged.
        throw EVxSimRequestError("save_failed",
                                 named + ": cannot be written: " + e.code().message());
    }
}
