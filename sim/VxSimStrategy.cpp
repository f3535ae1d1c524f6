/*
 * Keeps the registry that maps strategy names to factories, and the default helpers strategies
 * share. Strategies register through namespace-scope constants that call VxSimRegisterStrategy;
 * lookup and listing read the same map, ordered by name. RaiseCash keeps selling from the largest
 * sellable holding until the cash covers the month.
 */
#include "sim/VxSimStrategy.h"

#include "game/VxConsts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

struct TEntry {
    std::string Description;
    TVxSimStrategyFactory Factory;
};

// Filled while the program starts, read-only once main() runs.
std::map<std::string, TEntry, std::less<>>& Registry() {
    // A function-local static, so the map exists before any file's registration constant uses it,
    // whatever order the files are initialised in.
    static std::map<std::string, TEntry, std::less<>> registry;
    return registry;
}

// The held company with the largest market value that can be sold.
const TVxCompany* LargestSellableHolding(const TVxSimTrader& trader) {
    const TVxCompanyList& owned = trader.Game().OwnerList();
    const TVxCompany* best = nullptr;
    for (int32_t i = 0; i < owned.Count(); ++i) {
        const TVxCompany* company = owned.Items(i);
        // Holdings with no sale on offer are skipped.
        if (trader.LargestSale(*company).Lots == 0)
            continue;
        // Equal values go to the lower ID, so the choice does not depend on list order.
        if (!best || company->MyStockValue() > best->MyStockValue() ||
            (company->MyStockValue() == best->MyStockValue() && company->ID < best->ID))
            best = company;
    }
    return best;
}

} // namespace

void TVxSimStrategy::RaiseCash(TVxSimTrader& trader) {
    // A sale in December raises the year's tax too, so the shortfall is
    // worked out again after every sale.
    const TVxGame& game = trader.Game();
    while (game.Money() < game.MonthCost()) {
        const TVxCompany* company = LargestSellableHolding(trader);
        if (!company)
            return;
        // For example, a month cost of 30 and cash of 12 give a shortfall of 18. SaleFor then
        // picks the fewest lots bringing in 18 or more, or the largest sale if none does.
        const int64_t shortfall = int64_t{game.MonthCost()} - game.Money();
        // A sale that does not settle leaves the cash as it was, so the loop stops rather than
        // retrying it.
        if (!trader.Sell(*company, trader.SaleFor(*company, shortfall)))
            return;
    }
}

int64_t TVxSimStrategy::CashToSpend(const TVxSimTrader& trader, int32_t reserveMonths) {
    const TVxGame& game = trader.Game();
    // For example, reserveMonths 2 holds back 3 × LivingCost plus this year's tax so far.
    const int64_t reserve = int64_t{1 + reserveMonths} * LivingCost + game.Tax();
    return std::max<int64_t>(0, game.Money() - reserve);
}

double TVxSimStrategy::PriceChange(const TVxCompany& company, int32_t months) {
    const TIntegerList& history = company.PriceHistory;
    // The index clamps at 0 when `months` reaches past the history. For example, with 5 prices and
    // months 2, the last price is compared with index 2.
    const int32_t then = history.Get(std::max(0, history.Count() - 1 - months));
    // Returns 0 when the earlier price is not positive.
    return then > 0 ? static_cast<double>(history.Last()) / then : 0;
}

std::vector<const TVxCompany*> TVxSimStrategy::Companies(const TVxCompanyList& list) {
    std::vector<const TVxCompany*> companies;
    companies.reserve(static_cast<size_t>(list.Count()));
    for (int32_t i = 0; i < list.Count(); ++i)
        companies.push_back(list.Items(i));
    return companies;
}

bool VxSimRegisterStrategy(std::string name, std::string description,
                           TVxSimStrategyFactory factory) {
    const auto [where, added] =
        Registry().try_emplace(std::move(name), TEntry{std::move(description), std::move(factory)});
    // A duplicate name aborts at start-up, naming the strategy on stderr.
    if (!added) {
        std::fprintf(stderr, "ridolt-sim: strategy \"%s\" registered twice\n",
                     where->first.c_str());
        std::abort();
    }
    return true;
}

std::unique_ptr<TVxSimStrategy> VxSimCreateStrategy(std::string_view name) {
    // The std::less<> comparator lets a string_view be looked up without building a std::string.
    const auto found = Registry().find(name);
    if (found == Registry().end())
        return nullptr;
    return found->second.Factory();
}

std::vector<TVxSimStrategyInfo> VxSimStrategies() {
    std::vector<TVxSimStrategyInfo> list;
    for (const auto& [name, entry] : Registry())
        list.push_back({name, entry.Description});
    return list;
}
