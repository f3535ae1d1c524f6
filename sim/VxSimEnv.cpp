/*
 * Runs one game as a reinforcement-learning environment. Reset builds a fresh TVxSimGame, its ID
 * table and the arrays. Step settles an action's sales, then its purchases, plays the month unless
 * the game ended, refreshes the arrays and rewards the change of total fortune. FEnded carries
 * over between steps, so the step after an ending only resets. Reset must come before any Step.
 */
#include "sim/VxSimEnv.h"

#include "game/VxConsts.h"
#include "game/VxSeed.h"
#include "sim/VxSimAnswers.h"
#include "sim/VxSimEventText.h"

#include <algorithm>
#include <stdexcept>
#include <string>

uint64_t VxSimNextSeed(uint64_t seed) {
    return VxMixSeed(seed) % VxDrawnSeedLimit;
}

TVxSimEnv::TVxSimEnv(const TVxSimArrays::TStorage& storage) : FArrays(storage) {}

void TVxSimEnv::Reset(std::optional<uint64_t> seed, std::optional<int64_t> maxMonths) {
    if (!seed)
        seed = FGame ? VxSimNextSeed(Seed()) : VxDrawSeed();
    auto game = std::make_unique<TVxSimGame>(*seed);
    game->NewGame();
    FById = VxSimCompaniesById(game->Game());
    FGame = std::move(game);
    FMaxMonths = maxMonths;
    FEnded = false;
    // Reset writes every price, since the whole history is new.
    FArrays.Refresh(FGame->Game(), FById, true);
}

TVxSimEnvStep TVxSimEnv::Step(std::span<const int64_t> action, std::span<int32_t> filled) {
    if (!FGame)
        throw std::logic_error("the environment is stepped before its first reset");
    if (action.size() != FById.size() || filled.size() != FById.size())
        throw std::length_error("an action has one lot count for each of the " +
                                std::to_string(FById.size()) + " companies");
    // filled is zeroed even when the step only restarts, so untraded companies report 0.
    std::ranges::fill(filled, 0);
    TVxSimEnvStep step;
    if (FEnded) {
        Reset(std::nullopt, FMaxMonths);
        step.Restarted = true;
        return step;
    }
    TVxGame& game = FGame->Game();
    const int64_t before = Total();
    if (std::ranges::any_of(action, [](int64_t lots) { return lots != 0; })) {
        // Sales settle first, so the buy pass caps its lots on the cash the sales brought in.
        Settle(TVxSimSide::Sell, action, filled);
        Settle(TVxSimSide::Buy, action, filled);
    }
    // A sale that reaches the goal ends the game before its month.
    const bool playing = !game.GameEnd();
    if (playing)
        step.Refused = FGame->PlayTurn().Refused;
    // Prices are rewritten only when a month was played; a refused month, or a game ended by a
    // sale, leaves them unchanged.
    FArrays.Refresh(game, FById, playing && !step.Refused);
    step.Reward = static_cast<double>(Total() - before);
    step.Terminated = game.Outcome().Ended();
    // With maxMonths 12 and no ending, the step that reaches month 12 is truncated.
    step.Truncated = !step.Terminated && FMaxMonths && Months() >= *FMaxMonths;
    FEnded = step.Terminated || step.Truncated;
    return step;
}

void TVxSimEnv::Settle(TVxSimSide side, std::span<const int64_t> action,
                       std::span<int32_t> filled) {
    TVxGame& game = FGame->Game();
    const bool buy = side == TVxSimSide::Buy;
    for (size_t id = 0; id < action.size(); ++id) {
        // No game settles more than 32 bits of lots.
        const auto wanted =
            static_cast<int32_t>(std::clamp<int64_t>(action[id], -INT32_MAX, INT32_MAX));
        const int32_t order = buy ? wanted : -wanted;
        // Each pass skips zero entries and the other side's orders.
        if (order <= 0)
            continue;
        const TVxCompany& company = *FById[id];
        const int32_t lots = VxSimLotsOpen(game, company, side, order);
        if (lots == 0)
            continue;
        const TVxTradeResult result = buy ? game.Buy(company, lots) : game.Sell(company, lots);
        if (!result.Settled())
            throw std::logic_error("an offered trade was refused: " + VxSimRefusalMessage(result));
        filled[id] = buy ? lots : -lots;
    }
}
