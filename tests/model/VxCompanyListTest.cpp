/*
 * Tests the company list: which of an owning and a borrowing list frees its companies, indexing
 * and its range errors, replacing the market with fresh companies, sorting by ten keys in both
 * directions, the comparison the sorts use, and saving and loading through a byte stream. A
 * fixture builds a shuffled market of 200 companies with few distinct prices and a holding in
 * every third one. KeyOf restates the value each sort key compares, so a sorted order can be
 * checked pair by pair. Stream tests check that a load keeps the saved order, reuses the objects
 * of a full market, and fails with a read error when the count promises more records than the
 * bytes hold.
 */
#include "game/VxCompanyList.h"

#include "game/VxConsts.h"
#include "tests/support/GameState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

// A company that counts its destruction, to see which list frees it.
class TCountedCompany : public TVxCompany {
public:
    // Reset gives the counted company the same starting state as the plain companies the other
    // tests build.
    explicit TCountedCompany(int& destroyed) : FDestroyed(destroyed) { Reset(); }
    ~TCountedCompany() override { ++FDestroyed; }

private:
    // A reference, so the count outlives each company and can still be read after a list has
    // deleted it.
    int& FDestroyed;
};

// The same four objects go into both lists; the list built with true must free them, the one built
// with false must only forget them.
TEST(VxCompanyList, OwningListFreesAndBorrowingListForgets) {
    int destroyed = 0;
    {
        TVxCompanyList market(true);
        TVxCompanyList owner(false);
        for (int i = 0; i < 4; ++i) {
            auto* company = new TCountedCompany(destroyed);
            market.Add(company);
            owner.Add(company);
        }
        // Deleting from and clearing the borrowing list must leave all four companies alive.
        owner.Delete(0);
        owner.Clear();
        EXPECT_EQ(destroyed, 0);
        // Deleting index 3 from the owning list frees exactly that company, so the count goes from
        // 0 to 1; the borrowing list no longer holds it.
        market.Delete(3);
        EXPECT_EQ(destroyed, 1);
        // Clearing frees the other three, bringing the count to 4.
        market.Clear();
        EXPECT_EQ(destroyed, 4);
        // A fifth company is shared by both lists again; when the scope ends, only the owning
        // list's destructor frees it, so the count reaches 5 and not 6.
        market.Add(new TCountedCompany(destroyed));
        owner.Add(market.Items(0));
    }
    EXPECT_EQ(destroyed, 5); // the owning list's destructor
}

TEST(VxCompanyList, ItemsAndIndexOf) {
    TVxCompanyList list(true);
    auto* first = new TVxCompany;
    auto* second = new TVxCompany;
    // Add returns the index the company lands at: 0 for the first, 1 for the second.
    EXPECT_EQ(list.Add(first), 0);
    EXPECT_EQ(list.Add(second), 1);
    EXPECT_EQ(list.Items(1), second);
    EXPECT_EQ(list.IndexOf(second), 1);
    // A company on the stack that is not in the list; IndexOf answers -1 for it and for null
    // instead of throwing.
    TVxCompany stranger;
    EXPECT_EQ(list.IndexOf(&stranger), -1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    // Both one past the end and a negative index must throw EListError with the index in its
    // message; ADD_FAILURE catches an index that returned normally.
    for (const int32_t index : {2, -1}) {
        try {
            list.Items(index);
            ADD_FAILURE() << index;
        } catch (const EListError& error) {
            EXPECT_EQ(error.what(),
                      "リストのインデックスが範囲を超えています (" + std::to_string(index) + ")");
        }
    }
    // Deleting out of range throws too, and the count stays at 2.
    EXPECT_THROW(list.Delete(2), EListError);
    EXPECT_EQ(list.Count(), 2);
}

TEST(VxCompanyList, CreateNewCompaniesReplacesTheMarket) {
    int destroyed = 0;
    TVxCompanyList market(true);
    // A market of 1000 counted companies with a sort setting, so the test can show that
    // CreateNewCompanies frees every old company and keeps the sort settings.
    for (int i = 0; i < 1000; ++i)
        market.Add(new TCountedCompany(destroyed));
    market.SetSort(1, true);
    market.CreateNewCompanies();
    EXPECT_EQ(destroyed, 1000);
    // Each new company has its index as ID, twelve months at price 1000, trend 0 and no holding.
    ASSERT_EQ(market.Count(), CompanyCount);
    for (int32_t i = 0; i < CompanyCount; ++i) {
        const TVxCompany& company = *market.Items(i);
        EXPECT_EQ(company.ID, i);
        EXPECT_EQ(company.PriceHistory.Values(), std::vector<int32_t>(12, 1000));
        EXPECT_EQ(company.Trend, 0);
        EXPECT_EQ(company.MyStockCount, 0);
        EXPECT_EQ(company.MyStockCost, 0);
    }
    EXPECT_EQ(market.SortColumn, 1); // kept, applied at the next Sort
    EXPECT_TRUE(market.SortDown);
}

// A market of moved prices and a few holdings, for the sort tests.
class SortedMarket : public ::testing::Test {
protected:
    // The owning list frees the fixture's companies when the fixture is destroyed.
    TVxCompanyList list{true};

    void SetUp() override {
        // A fixed seed, so the market, and any failure found in it, repeat from run to run.
        std::mt19937 engine(7);
        std::vector<TVxCompany*> companies;
        for (int16_t id = 0; id < 200; ++id) {
            auto* company = new TVxCompany;
            company->Reset();
            company->ID = id;
            // Few distinct prices, so that ties are common.
            company->PushPrice(static_cast<int32_t>(engine() % 40) * 50 + 1);
            if (id % 3 == 0) {
                // A cost that gives an average of at least 1 yen.
                company->MyStockCount = static_cast<int32_t>(engine() % 100 + 1) * TradeLot;
                company->MyStockCost = static_cast<int32_t>(engine() % 5000) + 10;
            }
            companies.push_back(company);
        }
        // Shuffled before adding, so the list starts in no key's order and every sort has work to
        // do.
        std::shuffle(companies.begin(), companies.end(), engine);
        for (TVxCompany* company : companies)
            list.Add(company);
    }

    // A snapshot of the order as pointers, so tests compare order and membership without touching
    // the companies.
    std::vector<const TVxCompany*> Items() const {
        std::vector<const TVxCompany*> items;
        for (int32_t i = 0; i < list.Count(); ++i)
            items.push_back(list.Items(i));
        return items;
    }
};

// The value each key sorts by, written out again from the column list.
double KeyOf(const TVxCompany& c, int32_t key) {
    // Key 9 falls into the default case; the tests call KeyOf only with keys 0 to 9.
    switch (key) {
    case 0:
        return c.ID;
    case 1:
        return c.StockPrice();
    case 2:
        return c.MonthDiff();
    case 3:
        return c.MonthDiffPercent();
    case 4:
        return c.StockPrice1000();
    case 5:
        return c.SellStockCount();
    case 6:
        return c.MyStockCount;
    case 7:
        return c.MyStockPriceBuyingAverage();
    case 8:
        return c.MyStockPriceRatio();
    default:
        return c.MyStockValue();
    }
}

// For each key 0 to 9 and each direction, SetSort must store the setting, keep the same members,
// and leave every neighbouring pair ordered by KeyOf.
TEST_F(SortedMarket, EveryKeyInBothDirections) {
    const std::vector<const TVxCompany*> before = Items();
    const std::set<const TVxCompany*> members(before.begin(), before.end());
    for (int32_t key = 0; key < 10; ++key) {
        for (const bool down : {false, true}) {
            SCOPED_TRACE(testing::Message() << "key " << key << (down ? " down" : " up"));
            list.SetSort(key, down);
            EXPECT_EQ(list.SortColumn, key);
            EXPECT_EQ(list.SortDown, down);
            const std::vector<const TVxCompany*> after = Items();
            EXPECT_EQ(std::set<const TVxCompany*>(after.begin(), after.end()), members);
            // Key 3 only tells percentages apart by whole hundredths.
            const double slack = key == 3 ? 0.005 : 0;
            // With the slack, an ascending sort may put 1.003 just before 1.000, since 1.003 <=
            // 1.000 + 0.005.
            for (size_t i = 1; i < after.size(); ++i) {
                const double previous = KeyOf(*after[i - 1], key);
                const double next = KeyOf(*after[i], key);
                if (down)
                    EXPECT_GE(previous + slack, next) << "at " << i;
                else
                    EXPECT_LE(previous, next + slack) << "at " << i;
            }
        }
    }
}

TEST_F(SortedMarket, CheapestOrDearestFirstAndMarkersOfUnheldCompanies) {
    // The first company after an ascending price sort must be the cheapest of all, and after a
    // descending one the dearest.
    list.SetSort(1, false);
    const int32_t cheapest = list.Items(0)->StockPrice();
    list.SetSort(1, true);
    const int32_t dearest = list.Items(0)->StockPrice();
    for (const TVxCompany* company : Items()) {
        EXPECT_LE(cheapest, company->StockPrice());
        EXPECT_GE(dearest, company->StockPrice());
    }
    // Without a holding a company carries 0, -100 and -1 in keys 7 to 9,
    // below every held one.
    for (const int32_t key : {7, 8, 9}) {
        // Ascending puts an unheld company first; descending puts a held one first and an unheld
        // one last, because the markers sit below every held value.
        list.SetSort(key, false);
        EXPECT_EQ(list.Items(0)->MyStockCount, 0) << key;
        list.SetSort(key, true);
        EXPECT_GT(list.Items(0)->MyStockCount, 0) << key;
        EXPECT_EQ(list.Items(list.Count() - 1)->MyStockCount, 0) << key;
    }
}

// Keys outside 0 to 9 compare any pair as equal in both directions, so SetSort with them may
// reorder but must keep every member.
TEST_F(SortedMarket, UnknownKeysCompareEverythingEqual) {
    const std::vector<const TVxCompany*> before = Items();
    for (const int32_t key : {10, -1, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(CompareCompanies(*before[0], *before[1], key, false), 0);
        EXPECT_EQ(CompareCompanies(*before[0], *before[1], key, true), 0);
        // key < 0 picks the direction, so both directions are run with an unknown key.
        list.SetSort(key, key < 0);
        const std::vector<const TVxCompany*> after = Items();
        EXPECT_EQ(std::set<const TVxCompany*>(after.begin(), after.end()),
                  std::set<const TVxCompany*>(before.begin(), before.end()));
    }
}

// A fresh company whose last month went from `previous` to `price`.
void SetPercent(TVxCompany& company, int32_t previous, int32_t price) {
    // Reset first, so the history holds only the two prices SetPrices gives it.
    company.Reset();
    SetPrices(company, {previous, price});
}

TEST(CompareCompanies, PercentagesCompareInWholeHundredths) {
    TVxCompany base, nearlySame, different, lower;
    SetPercent(base, 1000, 1010);         // 1.000
    SetPercent(nearlySame, 25000, 25251); // 1.004
    SetPercent(different, 50000, 50503);  // 1.006
    SetPercent(lower, 50000, 50497);      // 0.994
    ASSERT_DOUBLE_EQ(nearlySame.MonthDiffPercent(), 1.004);
    ASSERT_DOUBLE_EQ(different.MonthDiffPercent(), 1.006);
    // Percentages 0.004 apart (1.004 against 1.000) compare equal in both directions; those 0.006
    // apart (1.006, 0.994) order normally.
    EXPECT_EQ(CompareCompanies(nearlySame, base, 3, false), 0);
    EXPECT_EQ(CompareCompanies(base, nearlySame, 3, true), 0);
    EXPECT_GT(CompareCompanies(different, base, 3, false), 0);
    EXPECT_LT(CompareCompanies(different, base, 3, true), 0);
    EXPECT_LT(CompareCompanies(lower, base, 3, false), 0);
    EXPECT_GT(CompareCompanies(base, lower, 3, false), 0);

    // A borrowing list, since the four companies live on the stack; base and nearlySame may come
    // in either order between lower and different.
    TVxCompanyList list(false);
    for (TVxCompany* company : {&different, &base, &lower, &nearlySame})
        list.Add(company);
    list.SetSort(3, false);
    EXPECT_EQ(list.Items(0), &lower);
    EXPECT_EQ(list.Items(3), &different);
    list.SetSort(3, true);
    EXPECT_EQ(list.Items(0), &different);
    EXPECT_EQ(list.Items(3), &lower);
}

TEST(CompareCompanies, SignOfTheDifferenceAndItsNegation) {
    TVxCompany a, b;
    a.Reset();
    b.Reset();
    a.ID = 3;
    b.ID = 900;
    // a rises from 1000 to 10,000,000 and b falls from 10,000,000 to 1, the lowest and highest
    // prices a save file accepts, so the differences are as large as prices allow.
    SetPrices(a, {1000, 10000000});
    SetPrices(b, {10000000, 1});
    // For every key, a company equals itself, and swapping either the direction or the arguments
    // only flips the sign.
    for (int32_t key = 0; key < 10; ++key) {
        EXPECT_EQ(CompareCompanies(a, a, key, false), 0) << key;
        EXPECT_EQ(CompareCompanies(a, b, key, false), -CompareCompanies(a, b, key, true)) << key;
        EXPECT_EQ(CompareCompanies(a, b, key, false), -CompareCompanies(b, a, key, false)) << key;
    }
    EXPECT_LT(CompareCompanies(a, b, 0, false), 0);
    EXPECT_GT(CompareCompanies(a, b, 1, false), 0);
    EXPECT_GT(CompareCompanies(a, b, 2, false), 0); // differences of ±9,999,999 yen
    EXPECT_GT(CompareCompanies(a, b, 3, false), 0);
}

// Percentages 0.003 points apart: each is equal to its neighbours but not
// to the ones after them, so "equal" is not transitive.  The sort must stay
// inside the list whatever order it gets (AddressSanitizer watches).
TEST(VxCompanyListSort, NonTransitiveEqualityStaysInBounds) {
    TVxCompanyList list(true);
    for (int32_t i = 0; i < 1000; ++i) {
        auto* company = new TVxCompany;
        // Each step of i % 500 adds 3 yen to a price of 100000, and i and i + 500 get the same
        // change, so exact ties and near ties are everywhere.
        SetPercent(*company, 100000, 100000 + (i % 500) * 3);
        company->ID = static_cast<int16_t>(i);
        list.Add(company);
    }
    std::set<TVxCompany*> members;
    for (int32_t i = 0; i < list.Count(); ++i)
        members.insert(list.Items(i));
    std::mt19937 engine(11);
    std::vector<TVxCompany*> items;
    // Forty rounds, each from a fresh shuffled order, alternating between ascending and
    // descending.
    for (int round = 0; round < 40; ++round) {
        // Reorder through the list's own operations.
        items.clear();
        for (int32_t i = 0; i < list.Count(); ++i)
            items.push_back(list.Items(i));
        std::shuffle(items.begin(), items.end(), engine);
        // A borrowing list, so destroying it at the end of each round leaves the companies to the
        // owning list.
        TVxCompanyList shuffled(false);
        for (TVxCompany* company : items)
            shuffled.Add(company);
        shuffled.SetSort(3, round % 2 == 1);
        std::set<TVxCompany*> after;
        for (int32_t i = 0; i < shuffled.Count(); ++i)
            after.insert(shuffled.Items(i));
        // The same set of companies must come out: none lost, duplicated or read from outside the
        // list.
        ASSERT_EQ(after, members) << "round " << round;
        EXPECT_EQ(shuffled.Count(), 1000);
    }
}

TEST(VxCompanyListStream, SaveAndLoadKeepTheOrder) {
    TVxCompanyList original(true);
    original.CreateNewCompanies();
    for (int32_t i = 0; i < original.Count(); ++i) {
        TVxCompany& company = *original.Items(i);
        // Prices i + 1 differ from company to company, so the price sort below moves the order
        // away from ID order; trends run from -100 to 100, and holdings from 0 to 6 lots.
        company.PushPrice(i + 1);
        company.Trend = i % 201 - 100;
        company.MyStockCount = i % 7 * TradeLot;
        company.MyStockCost = i % 7 * 3;
    }
    original.SetSort(1, true); // order no longer by ID
    TVxWriteStream out;
    original.SaveToStream(out);
    // 62004 = a 4-byte count plus 1000 records of 62 bytes.
    ASSERT_EQ(out.Bytes().size(), 62004u);

    for (const bool filled : {true, false}) {
        SCOPED_TRACE(filled ? "into a market of 1000" : "into an empty list");
        TVxCompanyList copy(true);
        if (filled)
            copy.CreateNewCompanies();
        std::vector<TVxCompany*> objects;
        for (int32_t i = 0; i < copy.Count(); ++i)
            objects.push_back(copy.Items(i));
        // A sort column set before loading, to show that the load keeps it.
        copy.SortColumn = 5;
        TVxReadStream in(out.Bytes());
        copy.LoadFromStream(in);
        // The load must consume exactly the bytes that were written.
        EXPECT_EQ(in.Remaining(), 0u);
        ASSERT_EQ(copy.Count(), 1000);
        for (int32_t i = 0; i < copy.Count(); ++i) {
            const TVxCompany& a = *original.Items(i);
            const TVxCompany& b = *copy.Items(i);
            ASSERT_EQ(b.ID, a.ID) << i;
            EXPECT_EQ(b.Trend, a.Trend);
            EXPECT_EQ(b.MyStockCount, a.MyStockCount);
            EXPECT_EQ(b.MyStockCost, a.MyStockCost);
            EXPECT_EQ(b.PriceHistory.Values(), a.PriceHistory.Values());
            // Into a full market, the load writes the saved values into the objects already there,
            // in their positions.
            if (filled) {
                EXPECT_EQ(copy.Items(i), objects[static_cast<size_t>(i)]); // same objects
            }
        }
        EXPECT_EQ(copy.SortColumn, 5);
    }
}

TEST(VxCompanyListStream, TooFewRecordsFailWithReadError) {
    TVxCompanyList original(true);
    original.CreateNewCompanies();
    TVxWriteStream out;
    original.SaveToStream(out);
    // Dropping the last byte leaves the final record short by one byte.
    const std::vector<uint8_t> cut(out.Bytes().begin(), out.Bytes().end() - 1);
    TVxCompanyList copy(true);
    TVxReadStream in(cut);
    EXPECT_THROW(copy.LoadFromStream(in), EReadError);
}

TEST(VxCompanyListStream, HugeCountAllocatesNothing) {
    // One zero record of 62 bytes follows each count; INT32_MAX, 1001 and 2 all promise more
    // records than the bytes hold, so each load must throw and leave the list empty.
    for (const int32_t count : {INT32_MAX, 1001, 2}) {
        TVxWriteStream out;
        out.WriteInt32(count);
        out.Write(std::vector<uint8_t>(62, 0)); // one record
        TVxCompanyList list(true);
        TVxReadStream in(out.Bytes());
        EXPECT_THROW(list.LoadFromStream(in), EReadError) << count;
        EXPECT_EQ(list.Count(), 0) << count;
    }
}

} // namespace
