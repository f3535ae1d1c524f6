/*
 * Lets a strategy play the game model one month at a time. PlayMonth seeds the strategy's draws
 * from the game seed and the month index, and lets the strategy trade. It then calls PlayTurn
 * until a turn is accepted, the game ends, or a refused turn is followed by no sale. PlayTurn
 * turns the model's turn result into a month record whose events come in a fixed order. FStuck is
 * cleared by NewGame and Load and set only by PlayMonth.
 */
#include "sim/VxSimGame.h"

#include "game/VxSeed.h"

#include <algorithm>
#include <utility>
#include <vector>

TVxSimGame::TVxSimGame(uint64_t seed, std::unique_ptr<TVxSimStrategy> strategy)
    : FStrategy(std::move(strategy)) {
    FGame.SetSeed(seed);
}

void TVxSimGame::NewGame() {
    FGame.NewGame();
    FStuck = false;
}

void TVxSimGame::Load(const std::string& fileName, bool historySeed) {
    // Taken before loading, because loading may replace the game's seed.
    const uint64_t given = Seed();
    FGame.LoadFromFile(fileName);
    // The loaded game draws from its history's seed, where it has one; the
    // given one wins unless the history's is asked for, and the history
    // notes a change.
    if (!historySeed)
        FGame.SetSeed(given);
    FStuck = false;
}

void TVxSimGame::Save(const std::string& fileName) {
    FGame.SaveToFile(fileName);
}

int64_t TVxSimGame::Fortune() const {
    return FGame.Money() + FGame.HoldingsValue();
}

TVxSimMonth TVxSimGame::Snapshot(int32_t taxPaid) const {
    TVxSimMonth record;
    // The record shows the model's year and month plus one, so model month 0 is recorded as 1.
    record.Year = FGame.Year() + 1;
    record.Month = FGame.Month() + 1;
    record.Cash = FGame.Money();
    record.Value = FGame.HoldingsValue();
    record.Held = FGame.OwnerList().Count();
    record.Tax = taxPaid;
    return record;
}

TVxSimTurn TVxSimGame::PlayTurn() {
    const TVxTurnResult turn = FGame.NextMonth();
    TVxSimTurn played;
    played.Refused = turn.Refused;
    if (turn.Refused)
        return played;

    played.Month = Snapshot(turn.TaxPaid);
    // The output lists bankruptcies by ID, not in the market's order.
    std::vector<int16_t> bankrupt = turn.Bankrupt;
    std::sort(bankrupt.begin(), bankrupt.end());
    for (const int16_t id : bankrupt)
        played.Month.Events.push_back({TVxSimEventKind::Bankruptcy, id});
    if (turn.GameOver)
        played.Month.Events.push_back({TVxSimEventKind::GameOver});
    played.Restarted = turn.Restarted;
    // Sorted by ID like the bankruptcies, so the output does not follow the market's order.
    std::sort(played.Restarted.begin(), played.Restarted.end());
    return played;
}

TVxSimMonth TVxSimGame::PlayMonth() {
    const int64_t monthIndex = VxMonthIndex(FGame.Year(), FGame.Month());
    // Because the seed comes from the game seed and the month index, a month played from a save
    // file makes the same strategy choices.
    FStrategyDraws.Seed(VxStreamSeed(Seed(), TVxDrawStream::Strategy, monthIndex));
    {
        TVxSimTrader trader(FGame, FStrategyDraws);
        FStrategy->Trade(trader);
    }
    std::vector<TVxSimEvent> events;
    while (!FGame.GameEnd()) {
        TVxSimTurn turn = PlayTurn();
        if (!turn.Refused) {
            turn.Month.Events.insert(turn.Month.Events.begin(), events.begin(), events.end());
            return turn.Month;
        }
        // Assigned rather than appended, so an accepted turn is preceded by exactly one Refused
        // event, however many refusals came first.
        events = {{TVxSimEventKind::Refused}};
        TVxSimTrader seller(FGame, FStrategyDraws);
        FStrategy->RaiseCash(seller);
        // Zero trades means nothing was sold, so a retry would be refused again; the loop stops
        // and the month is marked stuck.
        if (seller.Trades() == 0) {
            FStuck = true;
            events.push_back({TVxSimEventKind::Stuck});
            break;
        }
    }
    // Won by a sale, or stuck: the turn was not played.
    if (!FStuck)
        events.push_back({TVxSimEventKind::GameClear});
    TVxSimMonth record = Snapshot(0);
    record.Events = std::move(events);
    return record;
}
