// `inspect`: a save file written by the game shown with the game's values,
// and every kind of refused file explained.

#include "game/VxGameHistory.h"
#include "game/VxUtils.h"
#include "sim/VxSimGame.h"
#include "tests/sim/SimTestSupport.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

// Checks the inspect command against a game it played and saved itself, and checks how it refuses
// spoiled, cut, missing and folder paths. The line builders rebuild, from the live game objects,
// the exact text inspect should print for a company, a holding and a history month; a company's
// prices are joined by commas with none before the first. Find walks the output forward, so each
// expected line must come after the previous one, which pins both content and order. Each refused
// case spoils the bytes of a sound save file and expects one error line, no standard output and
// the failure status.
std::string CompanyLine(const TVxCompany& company) {
    std::string prices;
    for (const int32_t price : company.PriceHistory.Values())
        prices += (prices.empty() ? "" : ",") + std::to_string(price);
    return "    {\"id\":" + std::to_string(company.ID) +
           ",\"trend\":" + std::to_string(company.Trend) +
           ",\"price\":" + std::to_string(company.StockPrice()) +
           ",\"shares\":" + std::to_string(company.MyStockCount) +
           ",\"cost\":" + std::to_string(company.MyStockCost) + ",\"prices\":[" + prices + "]}";
}

// A holding entry at the same four-space indent as the output; Find accepts it with or without a
// trailing comma, so the last holding in the array matches too.
std::string HoldingLine(const TVxCompany& company) {
    return "    {\"id\":" + std::to_string(company.ID) +
           ",\"shares\":" + std::to_string(company.MyStockCount) +
           ",\"cost\":" + std::to_string(company.MyStockCost) +
           ",\"average_price\":" + std::to_string(company.MyStockPriceBuyingAverage()) +
           ",\"price\":" + std::to_string(company.StockPrice()) +
           ",\"value\":" + std::to_string(company.MyStockValue()) + "}";
}

// A history month sits one level deeper, hence six spaces; shown is CalendarText of the stored
// year and month, and total comes from month.Total() rather than being added up here.
std::string HistoryMonthLine(const TVxHistoryMonth& month) {
    return "      {\"shown\":\"" + CalendarText(month.Year, month.Month) +
           "\",\"year\":" + std::to_string(month.Year) +
           ",\"month\":" + std::to_string(month.Month) + ",\"cash\":" + std::to_string(month.Cash) +
           ",\"value\":" + std::to_string(month.Value) +
           ",\"total\":" + std::to_string(month.Total()) + ",\"tax\":" + std::to_string(month.Tax) +
           ",\"bankruptcies\":" + std::to_string(month.Bankruptcies) +
           ",\"trades\":" + std::to_string(month.Trades) +
           ",\"bought\":" + std::to_string(month.Bought) +
           ",\"sold\":" + std::to_string(month.Sold) +
           ",\"fees_yen\":" + std::to_string(month.FeesYen) + "}";
}

// Position of `line` among `lines` at or after `from`; fails the test when
// it is missing.
size_t Find(const std::vector<std::string>& lines, const std::string& line, size_t from) {
    // The scan starts at from, so a line that appeared earlier cannot satisfy a later expectation;
    // feeding each result back in as from keeps the matches in order.
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i] == line || lines[i] == line + ",")
            return i;
    // ADD_FAILURE is not fatal, so one run reports every missing line; returning lines.size()
    // makes each later search from there find nothing and fail as well.
    ADD_FAILURE() << "missing line: " << line;
    return lines.size();
}

TEST(Inspect, ShowsTheValuesTheGameHad) {
    const TScratchDir dir;
    const std::string file = dir.File("game.sav");
    // Seed 21 with the trend strategy for 17 months; the asserts below make sure stock is held and
    // that some income or expense exists, so the holdings and totals lines are not checked against
    // empty values.
    TVxSimGame sim(21, VxSimCreateStrategy("trend"));
    sim.NewGame();
    for (int month = 0; month < 17; ++month)
        sim.PlayMonth();
    const TVxGame& game = sim.Game();
    ASSERT_GT(game.OwnerList().Count(), 0);
    ASSERT_GT(game.PreIncome() + game.Income() + game.Expense(), 0);
    sim.Save(file);

    const TSimResult result = RunSim({"inspect", file});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    const std::vector<std::string> lines = Lines(result.Out);
    size_t at = Find(lines, "  \"file\": \"" + file + "\"", 0);
    // After 17 played months the saved calendar holds year 1, month 5; the shown text counts both
    // from one.
    at = Find(lines, "  \"calendar\": {\"year\":1,\"month\":5,\"shown\":\"2年目6月\"}", at);
    at = Find(lines, "  \"cash\": " + std::to_string(game.Money()), at);
    // The lambda moves at forward, so income, expense, profit and tax must appear in that order,
    // each with last year's value before this year's.
    const auto totals = [&](const char* name, int32_t last, int32_t now) {
        at = Find(lines,
                  std::string("    \"") + name + "\": {\"last_year\":" + std::to_string(last) +
                      ",\"this_year\":" + std::to_string(now) + "}",
                  at);
    };
    totals("income", game.PreIncome(), game.Income());
    totals("expense", game.PreExpense(), game.Expense());
    totals("profit", game.PreProfit(), game.Profit());
    totals("tax", game.PreTax(), game.Tax());
    // Holdings in market order, as the game rebuilds them on loading.
    int64_t value = 0;
    // Holdings are expected in market-list order, not owner-list order, and the sum of their
    // values must equal the holdings_value line printed after them.
    for (int32_t i = 0; i < game.MarketList().Count(); ++i)
        if (game.MarketList().Items(i)->MyStockCount > 0) {
            at = Find(lines, HoldingLine(*game.MarketList().Items(i)), at);
            value += game.MarketList().Items(i)->MyStockValue();
        }
    at = Find(lines, "  \"holdings_value\": " + std::to_string(value), at);
    // Every company follows, again in market order, with its whole price history.
    for (int32_t i = 0; i < game.MarketList().Count(); ++i)
        at = Find(lines, CompanyLine(*game.MarketList().Items(i)), at);
    // The history the save file was written with, from the new game on.
    at = Find(lines, "  \"history\": {", at);
    at = Find(lines, "    \"seed\": 21", at);
    at = Find(lines, "    \"origin\": \"new\"", at);
    // The summary figures come from VxSummarize over the same history, so the test checks that
    // inspect agrees with that function; only months_played is a fixed number.
    const TVxHistorySummary summary = VxSummarize(game.History());
    at = Find(lines,
              "    \"summary\": {\"months_played\":17,\"total\":" + std::to_string(summary.Total) +
                  ",\"peak_total\":" + std::to_string(summary.PeakTotal) + ",\"peak_month\":" +
                  std::to_string(summary.PeakIndex) + ",\"tax\":" + std::to_string(summary.Tax) +
                  ",\"fees_yen\":" + std::to_string(summary.FeesYen) + ",\"bought\":" +
                  std::to_string(summary.Bought) + ",\"sold\":" + std::to_string(summary.Sold) +
                  ",\"trades\":" + std::to_string(summary.Trades) + "}",
              at);
    // There are 18 entries for 17 played months, and every one must appear, in order.
    ASSERT_EQ(game.History().Months().size(), 18u);
    for (const TVxHistoryMonth& month : game.History().Months())
        at = Find(lines, HistoryMonthLine(month), at);
    // The last month line must be followed by exactly three lines, the closing brackets, so the
    // size is at + 4.
    EXPECT_EQ(lines.size(), at + 4) << "nothing after the months but the closing brackets";
}

// One refused-file case: the name the file gets, how a sound file is spoiled, and the reason
// expected after the path.
struct TRefusedFile {
    const char* Name;
    // Turns a sound save file into the refused one; empty bytes mean no file.
    void (*Spoil)(std::vector<char>& bytes);
    const char* Reason;
};

// Lets gtest print the case by its name rather than as raw struct bytes.
void PrintTo(const TRefusedFile& file, std::ostream* out) {
    *out << file.Name;
}

class InspectRefuses : public testing::TestWithParam<TRefusedFile> {};

TEST_P(InspectRefuses, SaysWhyAndFailsWithStatus1) {
    const TScratchDir dir;
    TVxSimGame sim(1, VxSimCreateStrategy("idle"));
    sim.NewGame();
    sim.Save(dir.File("sound.sav"));
    std::vector<char> bytes = ReadFile<std::vector<char>>(dir.File("sound.sav"));
    // Spoil works on the bytes of a freshly saved sound file; clearing them means nothing is
    // written, which is how the missing case gets a path that does not exist.
    GetParam().Spoil(bytes);
    const std::string file = dir.File(GetParam().Name);
    // The folder case is recognised by its name and becomes a directory at that path, so the same
    // empty-bytes spoil gives a directory instead of a missing file.
    if (std::string(GetParam().Name) == "folder")
        std::filesystem::create_directory(file);
    else if (!bytes.empty())
        WriteFile(file, bytes);

    const TSimResult result = RunSim({"inspect", file});
    EXPECT_EQ(result.Status, VxSimExitFailure);
    EXPECT_EQ(result.Out, "");
    // The whole error is one line: program name, path, then the reason.
    EXPECT_EQ(result.Err, "ridolt-sim: " + file + ": " + GetParam().Reason + "\n");
}

// The foreign and version cases expect the same header message; the cut and header-only cases
// expect the file's byte count beside the full save size.
INSTANTIATE_TEST_SUITE_P(
    Cases, InspectRefuses,
    testing::Values(
        TRefusedFile{"foreign", [](std::vector<char>& b) { b[0] = 'X'; },
                     "not a save file of this game (its 382-byte header differs: another "
                     "program's file, another version or a comment)"},
        TRefusedFile{"version", [](std::vector<char>& b) { b[376 + 3] = '1'; },
                     "not a save file of this game (its 382-byte header differs: another "
                     "program's file, another version or a comment)"},
        TRefusedFile{"cut", [](std::vector<char>& b) { b.resize(20000); },
                     "the file is too short (20000 bytes; a save file has 62414)"},
        TRefusedFile{"header-only", [](std::vector<char>& b) { b.resize(100); },
                     "the file is too short (100 bytes; a save file has 62414)"},
        TRefusedFile{"trend",
                     [](std::vector<char>& b) {
                         // These four bytes hold 500 in little-endian order, and the refusal
                         // quotes the field as Trend with that value.
                         b[414] = static_cast<char>(0xF4); // 500, little-endian
                         b[415] = 0x01;
                         b[416] = 0;
                         b[417] = 0;
                     },
                     "values no game can reach: セーブデータが不正です: Trend = 500"},
        TRefusedFile{"missing", [](std::vector<char>& b) { b.clear(); },
                     "cannot be read: No such file or directory"},
        TRefusedFile{"folder", [](std::vector<char>& b) { b.clear(); },
                     "cannot be read: is a directory"}),
    [](const testing::TestParamInfo<TRefusedFile>& param) {
        // gtest parameter names allow only letters, digits and underscores, so header-only becomes
        // header_only.
        std::string name = param.param.Name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
