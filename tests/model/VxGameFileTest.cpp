/*
 * Tests the save file of a game: its byte layout, the summary read from its first bytes, round
 * trips that restore into the game's own objects, every kind of file a load refuses and the limits
 * it accepts, and saving and loading through real files, including failed saves, a read-only
 * folder and processes killed mid-save. The file's offsets are written out as constants, so cases
 * can damage single fields through PutInt32 and PutInt16, which write the least significant byte
 * first. PlayAGame builds the game in play that most tests start from. The refusal fixture checks
 * that a refused file leaves the game, its objects and its lists exactly as they were.
 */
#include "game/VxGame.h"

#include "game/VxGameHistoryFile.h"
#include "game/VxGameSaveData.h"
#include "game/VxSaveFileSummary.h"
#include "platform/VxFileReplace.h"
#include "tests/support/Files.h"
#include "tests/support/GameState.h"
#include "tests/support/RecordingEvents.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using TBytes = std::vector<uint8_t>;

// A 382-byte header, then month, cash and year of 4 bytes each, two income totals from 394, two
// expense totals from 402, and the company count at 410.
constexpr size_t MonthAt = 382, MoneyAt = 386, YearAt = 390, IncomeAt = 394, ExpenseAt = 402,
                 CountAt = 410;
// Records follow the count from 414, 62 bytes each; RecordAt(1000) = 414 + 62000 = 62414, the
// length of a whole file.
constexpr size_t RecordAt(int index) {
    return 414 + 62 * static_cast<size_t>(index);
}
// Inside a record: a 4-byte trend at 0, a 2-byte ID at 4, the holding count at 6, its cost at 10,
// then twelve 4-byte monthly prices from 14, ending at 14 + 48 = 62.
constexpr size_t TrendOf = 0, IDOf = 4, StockCountOf = 6, StockCostOf = 10;
constexpr size_t PriceOf(int month) {
    return 14 + 4 * static_cast<size_t>(month);
}

// Least significant byte first; -1 writes four 0xFF bytes.
void PutInt32(TBytes& bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] =
            static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}
void PutInt16(TBytes& bytes, size_t at, int16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
}
// Reads from the last byte back to the first, so the byte at `at` ends up lowest; the inverse of
// PutInt32.
int32_t GetInt32(const TBytes& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return static_cast<int32_t>(value);
}

// Anything the load throws reaches the caller, so the tests can catch it by type.
void Load(TVxGame& game, const TBytes& bytes) {
    TVxReadStream stream(bytes);
    game.LoadFromStream(stream);
}

// A game in the middle of play: a moved market sorted by price, three
// holdings, totals of both years, a late calendar, and ended.
void PlayAGame(TVxGame& game, uint64_t seed) {
    // The seeded random is used by NewGame alone and unset before returning, since it is a local
    // that would otherwise dangle in the game.
    TVxSeededRandom random(seed);
    game.SetRandom(&random);
    game.NewGame();
    game.SetRandom(nullptr);
    // Sorted by price, descending, so the market no longer follows ID order.
    game.SetMarketSort(1, true);
    // Holdings of (index % 5 + 1) lots: 3 lots at 17, 1 at 400 and 5 at 999, each with cost index
    // + 3.
    for (const int32_t index : {17, 400, 999}) {
        TVxCompany& company = *TVxGameState::Market(game).Items(index);
        company.MyStockCount = (index % 5 + 1) * TradeLot;
        company.MyStockCost = index + 3;
    }
    // The holdings were set on the companies directly, so the owner list is rebuilt to match them.
    TVxGameState::RebuildOwnerList(game);
    TVxGameState::SetCalendar(game, 3, 9);
    TVxGameState::SetMoney(game, 123456);
    TVxGameState::SetTotals(game, {.Income = 11, .Expense = 33}, {.Income = 22, .Expense = 44});
    // Ended, so tests can see whether a load clears the flag.
    TVxGameState::SetEnded(game, true);
}

TEST(VxGameFile, NewGameLayout) {
    TVxGame game;
    TVxSeededRandom random(3);
    game.SetRandom(&random);
    game.NewGame();
    const TBytes bytes = SaveBytes(game);
    // 62414 bytes: the header, 32 bytes of calendar, cash, totals and count, and 1000 records.
    ASSERT_EQ(bytes.size(), 62414u);

    // Expected header: a six-byte mark at 0, eight title bytes at 20, a version at 376, and zeros
    // everywhere else.
    TBytes header(382, 0);
    std::memcpy(header.data(), "Tovric", 6);
    const uint8_t title[] = {0x83, 0x8A, 0x83, 0x68, 0x83, 0x8B, 0x83, 0x67};
    std::memcpy(header.data() + 20, title, sizeof title);
    std::memcpy(header.data() + 376, "1.00", 4);
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 382), header);

    // A new game starts in month 0 of year 0 with 3000 cash, all totals zero and 1000 companies.
    EXPECT_EQ(GetInt32(bytes, MonthAt), 0);
    EXPECT_EQ(GetInt32(bytes, MoneyAt), 3000);
    EXPECT_EQ(GetInt32(bytes, YearAt), 0);
    for (size_t at = IncomeAt; at < CountAt; at += 4)
        EXPECT_EQ(GetInt32(bytes, at), 0);
    EXPECT_EQ(GetInt32(bytes, CountAt), 1000);
    // The first and last record must equal what the company writes itself, which checks both
    // placement and length.
    for (const int index : {0, 999}) {
        TVxWriteStream record;
        game.MarketList().Items(index)->SaveToStream(record);
        EXPECT_EQ(TBytes(bytes.begin() + static_cast<ptrdiff_t>(RecordAt(index)),
                         bytes.begin() + static_cast<ptrdiff_t>(RecordAt(index + 1))),
                  record.Bytes());
    }
}

TEST(VxGameFile, TotalsAndCalendarAtTheirPlaces) {
    TVxGame game;
    PlayAGame(game, 1);
    const TBytes bytes = SaveBytes(game);
    EXPECT_EQ(GetInt32(bytes, MonthAt), 9);
    EXPECT_EQ(GetInt32(bytes, MoneyAt), 123456);
    EXPECT_EQ(GetInt32(bytes, YearAt), 3);
    EXPECT_EQ(GetInt32(bytes, IncomeAt), 11);
    EXPECT_EQ(GetInt32(bytes, IncomeAt + 4), 22);
    EXPECT_EQ(GetInt32(bytes, ExpenseAt), 33);
    EXPECT_EQ(GetInt32(bytes, ExpenseAt + 4), 44);
    // The ID is 2 bytes, so the 4-byte read is masked to its low 16 bits.
    EXPECT_EQ(GetInt32(bytes, RecordAt(0) + IDOf) & 0xFFFF, game.MarketList().Items(0)->ID);
}

// The summary reads only the header and the calendar and cash after it.
TEST(VxGameFile, SummaryOfTheFirstBytes) {
    // Each case damages a fresh copy and says whether a summary must still come out: damage after
    // the cash, or a cut right after the year, still gives one; a cut inside the year, a changed
    // header, a month outside 0 to 11 or a negative year do not.
    struct TSummaryCase {
        const char* Name;
        std::function<void(TBytes&)> Damage;
        bool Summed;
    };
    const TSummaryCase cases[] = {
        {"whole file", [](TBytes&) {}, true},
        {"damaged after the cash", [](TBytes& b) { PutInt32(b, CountAt, 7); }, true},
        {"cut after the year", [](TBytes& b) { b.resize(YearAt + 4); }, true},
        {"cut inside the year", [](TBytes& b) { b.resize(YearAt + 3); }, false},
        {"empty", [](TBytes& b) { b.clear(); }, false},
        {"header changed", [](TBytes& b) { b[0] ^= 1; }, false},
        {"month 12", [](TBytes& b) { PutInt32(b, MonthAt, 12); }, false},
        {"month -1", [](TBytes& b) { PutInt32(b, MonthAt, -1); }, false},
        {"year -1", [](TBytes& b) { PutInt32(b, YearAt, -1); }, false},
    };
    TVxGame game;
    PlayAGame(game, 1);
    for (const TSummaryCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBytes bytes = SaveBytes(game);
        c.Damage(bytes);
        const std::optional<TVxSaveFileSummary> summary = VxReadSaveFileSummary(bytes);
        ASSERT_EQ(summary.has_value(), c.Summed);
        // When a summary comes out, it carries the played game's values, whatever was damaged
        // beyond them.
        if (summary) {
            EXPECT_EQ(summary->Month, 9);
            EXPECT_EQ(summary->Money, 123456);
            EXPECT_EQ(summary->Year, 3);
        }
    }
}

TEST(VxGameFile, RoundTripRestoresTheGameIntoItsOwnObjects) {
    TVxGame saved;
    PlayAGame(saved, 1);
    const TBytes bytes = SaveBytes(saved);

    // A different game with its own sort and an event recorder, so the test can show that the load
    // writes into existing objects, keeps the sort setting and sends no events.
    TVxGame game;
    PlayAGame(game, 2);
    game.SetMarketSort(7, false);
    TRecordingEvents events;
    game.SetEvents(&events);
    std::vector<TVxCompany*> objects;
    for (int32_t i = 0; i < game.MarketList().Count(); ++i)
        objects.push_back(TVxGameState::Market(game).Items(i));

    Load(game, bytes);

    // Saving again gives back the very bytes that were loaded.
    EXPECT_EQ(SaveBytes(game), bytes);
    // The saved game had ended, yet the loaded one has not.
    EXPECT_FALSE(game.GameEnd());
    EXPECT_EQ(game.Month(), 9);
    EXPECT_EQ(game.Year(), 3);
    EXPECT_EQ(game.Money(), 123456);
    EXPECT_EQ(TVxGameState::IncomeList(game).Values(), (std::vector<int32_t>{11, 22}));
    EXPECT_EQ(TVxGameState::ExpenseList(game).Values(), (std::vector<int32_t>{33, 44}));
    ASSERT_EQ(game.MarketList().Count(), 1000);
    for (int32_t i = 0; i < 1000; ++i) {
        // The same object stays at each position, now carrying the saved ID in the saved order.
        EXPECT_EQ(game.MarketList().Items(i), objects[static_cast<size_t>(i)]);
        EXPECT_EQ(game.MarketList().Items(i)->ID, saved.MarketList().Items(i)->ID);
    }
    // Held companies in market order, the list's own sort settings kept.
    ASSERT_EQ(game.OwnerList().Count(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(game.OwnerList().Items(i)->ID, saved.OwnerList().Items(i)->ID);
    EXPECT_EQ(game.MarketList().SortColumn, 7);
    EXPECT_TRUE(events.Told.empty()) << "a load tells nothing";
}

TEST(VxGameFile, LoadsIntoAMarketOfAnySize) {
    TVxGame saved;
    PlayAGame(saved, 4);
    const TBytes bytes = SaveBytes(saved);
    // Markets of 0, 999, 1001 and 1005 companies before the load; each must end with 1000
    // companies and the 3 holdings.
    for (const int32_t extra : {-1000, -1, 1, 5}) {
        SCOPED_TRACE(extra);
        TVxGame game;
        PlayAGame(game, 5);
        for (int32_t i = 0; i < -extra; ++i)
            TVxGameState::Market(game).Delete(TVxGameState::Market(game).Count() - 1);
        for (int32_t i = 0; i < extra; ++i) {
            auto* company = new TVxCompany;
            company->Reset();
            TVxGameState::Market(game).Add(company);
        }
        // Rebuilt so the owner list holds no company the loop above deleted.
        TVxGameState::RebuildOwnerList(game);
        Load(game, bytes);
        EXPECT_EQ(game.MarketList().Count(), 1000);
        EXPECT_EQ(game.OwnerList().Count(), 3);
        EXPECT_EQ(SaveBytes(game), bytes);
    }
}

TEST(VxGameFile, LostGameLoadsAsPlayable) {
    TVxGame saved;
    PlayAGame(saved, 5);
    // Negative cash, so the loaded game would be lost at once if the end flag were kept.
    TVxGameState::SetMoney(saved, -100);
    const TBytes bytes = SaveBytes(saved);

    TVxGame game;
    TScriptedRandom random;
    random.Neutral = true;
    TRecordingEvents events;
    game.SetRandom(&random);
    game.SetEvents(&events);
    Load(game, bytes);
    EXPECT_FALSE(game.GameEnd());
    game.NextMonth(); // shares held: refused
    // The refusal carries the cash of -100 and the 30 the month costs, as the -130 after the next
    // played month shows.
    ASSERT_EQ(events.Waiting(), (std::vector<TVxGameEvent>{TVxMonthRefused{-100, 30}}));
    EXPECT_EQ(game.Month(), 9);

    // With every holding cleared and the owner list rebuilt, the month can be played: cash falls
    // by 30 to -130 and the game is lost again.
    for (int32_t i = 0; i < game.MarketList().Count(); ++i) {
        TVxGameState::Market(game).Items(i)->MyStockCount = 0;
        TVxGameState::Market(game).Items(i)->MyStockCost = 0;
    }
    TVxGameState::RebuildOwnerList(game);
    game.NextMonth(); // nothing held: played and lost again
    EXPECT_EQ(game.Money(), -130);
    EXPECT_TRUE(game.GameEnd());
    EXPECT_EQ(events.Waiting().back(), TVxGameEvent{TVxGameLost{}});
}

// How a refused load must fail: EAbort for a file with another header, EReadError for one that
// ends too soon, EVxLoadError for one read to the end that holds values or a length no game has.
enum class TRefusal { Abort, Read, Load };

struct TFileCase {
    const char* Name;
    std::function<void(TBytes&)> Change;
};

struct TRefusedCase {
    const char* Name;
    std::function<void(TBytes&)> Change;
    TRefusal Refusal;
};

// Every way a file is refused, from a valid file of a game in play.
const std::vector<TRefusedCase>& RefusedCases() {
    // Built once and shared; each case changes one valid file.
    static const std::vector<TRefusedCase> cases = {
        {"empty", [](TBytes& b) { b.clear(); }, TRefusal::Read},
        {"inside the header", [](TBytes& b) { b.resize(381); }, TRefusal::Read},
        {"other maker", [](TBytes& b) { b[0] = 't'; }, TRefusal::Abort},
        {"other title", [](TBytes& b) { b[27] ^= 1; }, TRefusal::Abort},
        {"a comment", [](TBytes& b) { b[120] = 'x'; }, TRefusal::Abort},
        {"last comment byte", [](TBytes& b) { b[375] = 1; }, TRefusal::Abort},
        {"version 1.01", [](TBytes& b) { b[379] = '1'; }, TRefusal::Abort},
        {"other header, cut short",
         [](TBytes& b) {
             // With the header changed, the file is refused as foreign before its shortness
             // counts, so Abort comes ahead of Read.
             b[0] = 0;
             b.resize(500);
         },
         TRefusal::Abort},
        {"header only", [](TBytes& b) { b.resize(382); }, TRefusal::Read},
        {"inside the count", [](TBytes& b) { b.resize(413); }, TRefusal::Read},
        {"no records", [](TBytes& b) { b.resize(414); }, TRefusal::Read},
        {"inside the records", [](TBytes& b) { b.resize(40000); }, TRefusal::Read},
        {"one byte short", [](TBytes& b) { b.pop_back(); }, TRefusal::Read},
        {"one byte more", [](TBytes& b) { b.push_back(0); }, TRefusal::Load},
        {"one record more", [](TBytes& b) { b.resize(b.size() + 62); }, TRefusal::Load},
        {"999 companies",
         [](TBytes& b) {
             // Count and length agree, so 999 records read fully, yet a market needs 1000.
             PutInt32(b, CountAt, 999);
             b.resize(RecordAt(999));
         },
         TRefusal::Load},
        {"1001 companies",
         [](TBytes& b) {
             PutInt32(b, CountAt, 1001);
             b.resize(RecordAt(1001));
         },
         TRefusal::Load},
        {"no companies",
         [](TBytes& b) {
             // Zero companies with nothing after the count is refused by value, not as a short
             // read.
             PutInt32(b, CountAt, 0);
             b.resize(414);
         },
         TRefusal::Load},
        {"negative count", [](TBytes& b) { PutInt32(b, CountAt, -1); }, TRefusal::Load},
        {"huge count", [](TBytes& b) { PutInt32(b, CountAt, INT32_MAX); }, TRefusal::Load},
        {"month -1", [](TBytes& b) { PutInt32(b, MonthAt, -1); }, TRefusal::Load},
        {"month 12", [](TBytes& b) { PutInt32(b, MonthAt, 12); }, TRefusal::Load},
        {"year -1", [](TBytes& b) { PutInt32(b, YearAt, -1); }, TRefusal::Load},
        {"year at the limit", [](TBytes& b) { PutInt32(b, YearAt, INT32_MAX); }, TRefusal::Load},
        {"negative income", [](TBytes& b) { PutInt32(b, IncomeAt, -1); }, TRefusal::Load},
        {"negative expense", [](TBytes& b) { PutInt32(b, ExpenseAt + 4, INT32_MIN); },
         TRefusal::Load},
        {"trend 101", [](TBytes& b) { PutInt32(b, RecordAt(5) + TrendOf, 101); }, TRefusal::Load},
        {"trend -101", [](TBytes& b) { PutInt32(b, RecordAt(5) + TrendOf, -101); }, TRefusal::Load},
        {"ID -1", [](TBytes& b) { PutInt16(b, RecordAt(999) + IDOf, -1); }, TRefusal::Load},
        {"ID 1000", [](TBytes& b) { PutInt16(b, RecordAt(0) + IDOf, 1000); }, TRefusal::Load},
        {"ID twice",
         [](TBytes& b) {
             // Copies record 3's ID over record 4's, so two records share one ID.
             std::copy_n(b.begin() + RecordAt(3) + IDOf, 2, b.begin() + RecordAt(4) + IDOf);
         },
         TRefusal::Load},
        {"part of a lot", [](TBytes& b) { PutInt32(b, RecordAt(8) + StockCountOf, 1500); },
         TRefusal::Load},
        {"negative holding", [](TBytes& b) { PutInt32(b, RecordAt(8) + StockCountOf, -1000); },
         TRefusal::Load},
        {"more than issued", [](TBytes& b) { PutInt32(b, RecordAt(8) + StockCountOf, 101000); },
         TRefusal::Load},
        {"cost of nothing",
         [](TBytes& b) {
             // A holding of 0 shares must have a cost of 0.
             PutInt32(b, RecordAt(8) + StockCountOf, 0);
             PutInt32(b, RecordAt(8) + StockCostOf, 1);
         },
         TRefusal::Load},
        {"negative cost",
         [](TBytes& b) {
             PutInt32(b, RecordAt(8) + StockCountOf, 1000);
             PutInt32(b, RecordAt(8) + StockCostOf, -1);
         },
         TRefusal::Load},
        {"average above twice the highest price",
         [](TBytes& b) {
             // 2,000,001 for 1000 shares is one above the largest cost that count may carry; the
             // same rate, 200,000,000 for 100,000 shares, is accepted further down.
             PutInt32(b, RecordAt(8) + StockCountOf, 1000);
             PutInt32(b, RecordAt(8) + StockCostOf, 2000001);
         },
         TRefusal::Load},
        {"price 0", [](TBytes& b) { PutInt32(b, RecordAt(2) + PriceOf(11), 0); }, TRefusal::Load},
        {"negative old price", [](TBytes& b) { PutInt32(b, RecordAt(2) + PriceOf(0), -1); },
         TRefusal::Load},
        {"price above the highest",
         [](TBytes& b) { PutInt32(b, RecordAt(2) + PriceOf(5), 10000001); }, TRefusal::Load},
    };
    return cases;
}

// The game a refused file must leave exactly as it was.
class VxGameFileRefusal : public ::testing::Test {
protected:
    // The game each refused load must leave as it was; valid is a file of a different played game.
    TVxGame game;
    TBytes valid;

    // Different seeds 6 and 7, so a load that went partly through would show in the saved bytes.
    void SetUp() override {
        TVxGame source;
        PlayAGame(source, 6);
        valid = SaveBytes(source);
        PlayAGame(game, 7);
    }

    // The load comes in as a function, so the same checks serve every case and every kind of
    // refusal.
    void ExpectUnchangedBy(const std::function<void()>& refusedLoad, TRefusal refusal) {
        // Bytes and the order of object pointers in both lists are taken before and compared
        // after: a refusal may change neither the values nor which objects sit where.
        const TBytes before = SaveBytes(game);
        std::vector<const TVxCompany*> market, owner;
        for (int32_t i = 0; i < game.MarketList().Count(); ++i)
            market.push_back(game.MarketList().Items(i));
        for (int32_t i = 0; i < game.OwnerList().Count(); ++i)
            owner.push_back(game.OwnerList().Items(i));
        try {
            refusedLoad();
            ADD_FAILURE() << "accepted";
        } catch (const EAbort& abort) {
            EXPECT_EQ(refusal, TRefusal::Abort);
            // EAbort carries an empty message.
            EXPECT_STREQ(abort.what(), "");
        } catch (const EReadError&) {
            EXPECT_EQ(refusal, TRefusal::Read);
        } catch (const EVxLoadError&) {
            EXPECT_EQ(refusal, TRefusal::Load);
        }
        EXPECT_EQ(SaveBytes(game), before);
        // Still ended: a refusal does not clear the flag the way a good load does.
        EXPECT_TRUE(game.GameEnd());
        std::vector<const TVxCompany*> marketAfter, ownerAfter;
        for (int32_t i = 0; i < game.MarketList().Count(); ++i)
            marketAfter.push_back(game.MarketList().Items(i));
        for (int32_t i = 0; i < game.OwnerList().Count(); ++i)
            ownerAfter.push_back(game.OwnerList().Items(i));
        EXPECT_EQ(marketAfter, market);
        EXPECT_EQ(ownerAfter, owner);
    }
};

TEST_F(VxGameFileRefusal, EveryKindOfBadFileLeavesTheGameAsItWas) {
    for (const TRefusedCase& c : RefusedCases()) {
        SCOPED_TRACE(c.Name);
        TBytes bytes = valid;
        c.Change(bytes);
        ExpectUnchangedBy([&] { Load(game, bytes); }, c.Refusal);
    }
}

// A file the game could never have written is refused with what is wrong
// in it, a code and the field and value it concerns, for a front to put in
// its words.
TEST_F(VxGameFileRefusal, AValueNoGameReachesIsNamedByItsFieldAndValue) {
    struct TCase {
        const char* Name;
        std::function<void(TBytes&)> Change;
        TVxLoadFault Fault;
        std::string Field;
        int64_t Value;
        const char* What;
    };
    // The ID of record 3, read least significant byte first from the valid file, is what the "ID
    // twice" case must report.
    const int16_t id =
        static_cast<int16_t>(valid[RecordAt(3) + IDOf] | valid[RecordAt(3) + IDOf + 1] << 8);
    const TCase cases[] = {
        {"month 12", [](TBytes& b) { PutInt32(b, MonthAt, 12); }, TVxLoadFault::Value, "Month", 12,
         "Month = 12"},
        {"no companies",
         [](TBytes& b) {
             PutInt32(b, CountAt, 0);
             b.resize(414);
         },
         TVxLoadFault::Value, "company count", 0, "company count = 0"},
        {"part of a lot", [](TBytes& b) { PutInt32(b, RecordAt(8) + StockCountOf, 1500); },
         TVxLoadFault::Value, "MyStockCount", 1500, "MyStockCount = 1500"},
        {"ID twice",
         [](TBytes& b) {
             std::copy_n(b.begin() + RecordAt(3) + IDOf, 2, b.begin() + RecordAt(4) + IDOf);
         },
         TVxLoadFault::RepeatedID, "ID", id, nullptr},
        {"one byte more", [](TBytes& b) { b.push_back(0); }, TVxLoadFault::TrailingBytes, "", 0,
         "trailing bytes"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBytes bytes = valid;
        c.Change(bytes);
        try {
            Load(game, bytes);
            ADD_FAILURE() << "accepted";
        } catch (const EVxLoadError& error) {
            // Each refusal must carry its fault code, the field's name and the value found.
            EXPECT_EQ(error.Fault(), c.Fault);
            EXPECT_EQ(error.Field(), c.Field);
            EXPECT_EQ(error.Value(), c.Value);
            if (c.What) {
                EXPECT_STREQ(error.what(), c.What);
            }
        }
    }
}

TEST_F(VxGameFileRefusal, LimitsThatPlayCanReachAreAccepted) {
    // Each case puts one value at the edge of what play can reach; the load must take it, clear
    // the end flag and save back the same bytes.
    const TFileCase cases[] = {
        {"month 11",
         [](TBytes& b) {
             PutInt32(b, MonthAt, 11);
         }},
        {"year one below the limit",
         [](TBytes& b) {
             // INT32_MAX - 1 is accepted where INT32_MAX is refused.
             PutInt32(b, YearAt, INT32_MAX - 1);
         }},
        {"lowest cash",
         [](TBytes& b) {
             PutInt32(b, MoneyAt, INT32_MIN);
         }},
        {"highest cash",
         [](TBytes& b) {
             PutInt32(b, MoneyAt, INT32_MAX);
         }},
        {"highest totals",
         [](TBytes& b) {
             for (size_t at = IncomeAt; at < CountAt; at += 4)
                 PutInt32(b, at, INT32_MAX);
         }},
        {"trends at both ends",
         [](TBytes& b) {
             PutInt32(b, RecordAt(0) + TrendOf, 100);
             PutInt32(b, RecordAt(1) + TrendOf, -100);
         }},
        {"IDs in another order",
         [](TBytes& b) {
             // Swaps two IDs, so IDs need not follow record order as long as each appears once.
             std::swap_ranges(b.begin() + RecordAt(10) + IDOf, b.begin() + RecordAt(10) + IDOf + 2,
                              b.begin() + RecordAt(20) + IDOf);
         }},
        {"every share at the highest average",
         [](TBytes& b) {
             // 100,000 shares is the most a holding may be, since 101,000 is refused.
             PutInt32(b, RecordAt(8) + StockCountOf, 100000);
             PutInt32(b, RecordAt(8) + StockCostOf, 200000000);
         }},
        {"shares that cost nothing",
         [](TBytes& b) {
             PutInt32(b, RecordAt(9) + StockCountOf, 1000);
             PutInt32(b, RecordAt(9) + StockCostOf, 0);
         }},
        {"prices at both ends",
         [](TBytes& b) {
             // 1 and 10,000,000 are the lowest and highest prices accepted; 0 and 10,000,001 are
             // refused.
             PutInt32(b, RecordAt(2) + PriceOf(0), 1);
             PutInt32(b, RecordAt(2) + PriceOf(11), 10000000);
         }},
    };
    for (const TFileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBytes bytes = valid;
        c.Change(bytes);
        // Set again for each case, since the previous good load cleared it.
        TVxGameState::SetEnded(game, true);
        EXPECT_NO_THROW(Load(game, bytes));
        EXPECT_FALSE(game.GameEnd());
        EXPECT_EQ(SaveBytes(game), bytes);
    }
}

// A folder of its own for each file test, removed afterwards.
class VxGameFileOnDisk : public ::testing::Test {
protected:
    const TScratchDir scratch;
    // A reference into scratch, declared after it so that scratch is built first.
    const fs::path& folder = scratch.Path();
    TVxGame game;

    void SetUp() override { PlayAGame(game, 8); }
};

TEST_F(VxGameFileOnDisk, SaveAndLoadThroughAFile) {
    const fs::path file = folder / "0savedata.sav";
    // An older save file, longer than a save file is, is replaced whole.
    TVxGame older;
    PlayAGame(older, 9);
    TBytes longer = SaveBytes(older);
    // Stretched to 100000 bytes of 0xAB, so the check that the file equals the new save shows that
    // no tail of the older file is left.
    longer.resize(100000, 0xAB);
    WriteFile(file, longer);
    game.SaveToFile(file.string());
    // A save writes a history file beside the save file and leaves nothing else in the folder.
    EXPECT_EQ(FileNames(folder),
              (std::vector<std::string>{"0savedata.sav", "0savedata.sav.history"}));
    EXPECT_EQ(ReadFile<TBytes>(file), SaveBytes(game));

    TVxGame loaded;
    loaded.LoadFromFile(file.string());
    EXPECT_EQ(SaveBytes(loaded), SaveBytes(game));
    // Loading from the file also rebuilds the owner list's three holdings.
    EXPECT_EQ(loaded.OwnerList().Count(), 3);
}

TEST_F(VxGameFileOnDisk, FilesThatCannotBeReadLeaveTheGameAsItWas) {
    const TBytes before = SaveBytes(game);
    // A missing file throws a system error and a folder throws something; 1 << 20 = 1,048,576
    // bytes of a valid save padded with zeros are refused as a load error.
    EXPECT_THROW(game.LoadFromFile((folder / "missing.sav").string()), std::system_error);
    EXPECT_ANY_THROW(game.LoadFromFile(folder.string()));
    const fs::path tooLong = folder / "long.sav";
    TBytes bytes = before;
    bytes.resize(1 << 20);
    WriteFile(tooLong, bytes);
    EXPECT_THROW(game.LoadFromFile(tooLong.string()), EVxLoadError);
    // None of these loads changes the game or clears its end flag.
    EXPECT_EQ(SaveBytes(game), before);
    EXPECT_TRUE(game.GameEnd());
}

TEST_F(VxGameFileOnDisk, FailedSavesKeepThePreviousFile) {
    const fs::path file = folder / "1savedata.sav";
    TVxGame older;
    PlayAGame(older, 9);
    // A file and a history written by another game, the bytes every failed save below must leave
    // in place.
    older.SaveToFile(file.string());
    const TBytes previous = ReadFile<TBytes>(file);
    const TBytes previousHistory = ReadFile<TBytes>(folder / "1savedata.sav.history");

    EXPECT_THROW(game.SaveToFile((folder / "no-such-folder" / "x.sav").string()),
                 std::system_error);

    const fs::path asFolder = folder / "2savedata.sav";
    fs::create_directory(asFolder);
    // A folder where the file should go makes the save throw, and the folder is left standing.
    EXPECT_THROW(game.SaveToFile(asFolder.string()), std::system_error);
    EXPECT_TRUE(fs::is_directory(asFolder));
    fs::remove(asFolder);

    // A disk that fills up while the file is written.
    struct rlimit limit {};
    // The current limit is kept, to be restored after the save.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // 4096 bytes is far below the 62414 of a save, so the write reaches the size limit partway.
    const struct rlimit small = {4096, limit.rlim_max};
    // Ignoring SIGXFSZ makes the oversized write fail with an error instead of ending the process;
    // the old handler is put back after.
    auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        game.SaveToFile(file.string());
    } catch (const std::system_error&) {
        threw = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);

    // After all three failures, the file and its history keep their previous bytes, and only those
    // two files are in the folder.
    EXPECT_EQ(ReadFile<TBytes>(file), previous);
    EXPECT_EQ(ReadFile<TBytes>(folder / "1savedata.sav.history"), previousHistory);
    EXPECT_EQ(FileNames(folder),
              (std::vector<std::string>{"1savedata.sav", "1savedata.sav.history"}));
}

TEST_F(VxGameFileOnDisk, ReadOnlyFolderKeepsThePreviousFile) {
    const fs::path file = folder / "3savedata.sav";
    TVxGame older;
    PlayAGame(older, 10);
    older.SaveToFile(file.string());
    const TBytes previous = ReadFile<TBytes>(file);
    // The player's own files, in a folder the player may not write.
    for (const fs::path& path : {file, fs::path(file.string() + ".history")})
        fs::permissions(path, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                                 fs::perms::others_exec));
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const TUnprivileged player;
    ASSERT_TRUE(player.Bound());
    try {
        game.SaveToFile(file.string());
        ADD_FAILURE() << "saved";
    } catch (const EVxFileError& e) {
        // The error carries permission_denied and names the save file's path.
        EXPECT_EQ(e.code(), std::errc::permission_denied);
        EXPECT_EQ(e.Path(), file.string());
    }
    EXPECT_EQ(ReadFile<TBytes>(file), previous);
}

// A process saving two games in turn, back to back, killed at random
// moments: the file is always one whole save file or the other, beside a
// whole history (which road it keeps, VxSavePairTest shows).  SIGTERM
// removes the save in progress before the process ends by it; SIGKILL
// cannot, and the next save sweeps what it left.
TEST_F(VxGameFileOnDisk, KilledWhileSavingLeavesAWholeFile) {
    const fs::path file = folder / "0savedata.sav";
    TVxGame other;
    PlayAGame(other, 9);
    const TBytes first = SaveBytes(game);
    const TBytes second = SaveBytes(other);
    ASSERT_NE(first, second);
    const fs::path history = folder / "0savedata.sav.history";
    const std::vector<std::string> saved{"0savedata.sav", "0savedata.sav.history"};

    std::mt19937 random(20240601);
    // The kill comes between 0 and 4000 microseconds after the child reports its first whole save.
    std::uniform_int_distribution<int> moment(0, 4000); // µs
    constexpr int Trials = 300;
    int leftByKill = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        // Even trials send SIGTERM and odd ones SIGKILL, 150 of each.
        const int signal = trial % 2 == 0 ? SIGTERM : SIGKILL;
        // The child says when its saves are under way, so that the kill
        // comes among them however slowly it starts (a sanitizer build).
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child installs the signal cleanup first, saves one game, says so through the pipe,
        // then alternates saves until killed; exits 3 and 2 mark a failed pipe write or a thrown
        // save, which the parent's WIFSIGNALED check reports.
        if (child == 0) {
            VxRemoveTemporaryFilesOnSignals();
            try {
                game.SaveToFile(file.string());
                const char ready = 1;
                if (::write(started[1], &ready, 1) != 1)
                    ::_exit(3);
                for (;;) {
                    other.SaveToFile(file.string());
                    game.SaveToFile(file.string());
                }
            } catch (...) {
                ::_exit(2);
            }
        }
        ::close(started[1]);
        char ready = 0;
        // Blocks until the first save is whole, so the file exists and holds one of the two saves
        // before any kill.
        ASSERT_EQ(::read(started[0], &ready, 1), 1) << "trial " << trial;
        ::close(started[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must have died by the very signal sent, not by exiting.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << "trial " << trial << ": status " << status;

        const TBytes bytes = ReadFile<TBytes>(file);
        // Whatever the moment, the file is byte for byte one of the two saves.
        ASSERT_TRUE(bytes == first || bytes == second)
            << "trial " << trial << ": " << bytes.size() << " bytes";
        ASSERT_NO_THROW(VxReadHistoryFile(ReadFile(history))) << "trial " << trial;
        const std::vector<std::string> names = FileNames(folder);
        // After SIGTERM only the two files remain; a SIGKILL may leave one more, which is counted.
        if (signal == SIGTERM)
            ASSERT_EQ(names, saved) << "trial " << trial;
        else
            leftByKill += names.size() > saved.size() ? 1 : 0;

        // A load and a save in the parent must sweep whatever the kill left, leaving exactly the
        // two names.
        TVxGame loaded;
        loaded.LoadFromFile(file.string());
        loaded.SaveToFile(file.string());
        ASSERT_EQ(FileNames(folder), saved) << "trial " << trial;
    }
    // How often a kill came in the middle of a save: as often, SIGTERM did.
    std::cout << "SIGKILL left a temporary file in " << leftByKill << " of " << Trials / 2
              << " trials; SIGTERM in none of " << Trials / 2 << "\n";
    // Fails when no SIGKILL landed during a save, since then no trial met a half-written file.
    EXPECT_GT(leftByKill, 0) << "no kill came during a save: the test proves nothing";
}

} // namespace
