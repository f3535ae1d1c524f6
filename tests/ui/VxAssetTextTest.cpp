// The texts of the 資産推移 page: money and yen beyond 32 bits, the month
// read out, the length of a game, the stake multiple and how a game ended.

#include "ui/words/VxAssetText.h"
#include "game/VxConsts.h"
#include "game/VxGame.h"
#include "game/VxGameHistory.h"
#include "tests/support/GameState.h"
#include "ui/words/VxCompanyColumnText.h"

#include <QTest>

#include <optional>

namespace {

// Year and Month count from 0, so Month(11, 2, …) reads out as 12年目3月; Cash and Value are in 万円,
// so 2000 and 10000 read 2000万円 and 1億円.
TVxHistoryMonth Month(int32_t year, int32_t month, int32_t cash, int64_t value) {
    TVxHistoryMonth entry;
    entry.Year = year;
    entry.Month = month;
    entry.Cash = cash;
    entry.Value = value;
    return entry;
}

} // namespace

// QTest data columns carry their values in QVariant, so both the entry and the optional wrapping
// it must be registered metatypes.
Q_DECLARE_METATYPE(TVxHistoryMonth)
Q_DECLARE_METATYPE(std::optional<TVxHistoryMonth>)

class VxAssetTextTest : public QObject {
    Q_OBJECT

private slots:
    // Amounts are in 万円 and split into 兆, 億 and 万 groups, with empty groups left out. showPlus
    // adds a sign to positive amounts only: zero stays 0円, and negatives keep their minus even
    // when showPlus is false.
    void money_data() {
        QTest::addColumn<qint64>("money");
        QTest::addColumn<bool>("showPlus");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64{0} << true << "0円";
        QTest::newRow("stake") << qint64{3000} << false << "3000万円";
        QTest::newRow("rise") << qint64{12345} << true << "+1億2345万円";
        QTest::newRow("fall") << qint64{-50} << true << "-50万円";
        QTest::newRow("32-bit largest") << qint64{2147483647} << false << "21兆4748億3647万円";
        QTest::newRow("beyond 32 bits") << qint64{2147483648} << false << "21兆4748億3648万円";
        QTest::newRow("whole 兆 beyond 32 bits") << qint64{500000000000} << true << "+5000兆円";
        QTest::newRow("negative beyond 32 bits")
            << qint64{-300000000001} << false << "-3000兆1万円";
    }
    void money() {
        QFETCH(qint64, money);
        QFETCH(bool, showPlus);
        QTEST(MoneyText(money, showPlus), "text");
    }

    // Amounts here are whole yen, so the digits under 万 survive: 12345678 reads 1234万5678円. Any
    // group that is zero is dropped, as 300000000007 reads 3000億7円.
    void yen_data() {
        QTest::addColumn<qint64>("yen");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64{0} << "0円";
        QTest::newRow("fee of a lot") << qint64{100000} << "10万円";
        QTest::newRow("to the yen") << qint64{12345678} << "1234万5678円";
        QTest::newRow("beyond 32 bits") << qint64{263412749000} << "2634億1274万9000円";
        QTest::newRow("beyond 32 bits, whole 万") << qint64{300000000000} << "3000億円";
        QTest::newRow("beyond 32 bits, yen only below 万") << qint64{300000000007} << "3000億7円";
    }
    void yen() {
        QFETCH(qint64, yen);
        QTEST(YenText(yen), "text");
    }

    void readout_data() {
        QTest::addColumn<TVxHistoryMonth>("month");
        QTest::addColumn<std::optional<TVxHistoryMonth>>("previous");
        QTest::addColumn<QString>("text");
        // Total assets are Cash plus Value: 2000 + 10000 = 12000 here against 11000 the month
        // before, a rise of 1000 and 1000 / 11000 = +9.09%.
        const TVxHistoryMonth march = Month(11, 2, 2000, 10000);
        QTest::newRow("first month: no 前月比")
            << Month(0, 0, 3000, 0) << std::optional<TVxHistoryMonth>()
            << "1年目1月 総資産 3000万円 (資金 3000万円, 株式 0円)";
        QTest::newRow("a rise")
            << march << std::optional(Month(11, 1, 1000, 10000))
            << "12年目3月 総資産 1億2000万円 (資金 2000万円, 株式 1億円, 前月比 +1000万円 +9.09%)";
        QTest::newRow("a fall")
            << Month(0, 1, 2970, 0) << std::optional(Month(0, 0, 3000, 0))
            << "1年目2月 総資産 2970万円 (資金 2970万円, 株式 0円, 前月比 -30万円 -1.00%)";
        QTest::newRow("unchanged")
            << Month(0, 1, 3000, 0) << std::optional(Month(0, 0, 3000, 0))
            << "1年目2月 総資産 3000万円 (資金 3000万円, 株式 0円, 前月比 0円 0.00%)";
        // The previous total is -10 + 10 = 0, so there is nothing to divide by and the per cent is
        // left out.
        QTest::newRow("from nothing: no per cent")
            << Month(3, 0, 20, 0) << std::optional(Month(2, 11, -10, 10))
            << "4年目1月 総資産 20万円 (資金 20万円, 株式 0円, 前月比 +20万円)";
        // The per cent is taken against the previous total even when it turns negative: -30 / 20 =
        // -150.00%.
        QTest::newRow("lost: cash below 0")
            << Month(2, 11, -10, 0) << std::optional(Month(2, 10, 20, 0))
            << "3年目12月 総資産 -10万円 (資金 -10万円, 株式 0円, 前月比 -30万円 -150.00%)";
    }
    void readout() {
        QFETCH(TVxHistoryMonth, month);
        QFETCH(std::optional<TVxHistoryMonth>, previous);
        // A missing previous month goes in as a null pointer, which drops the 前月比 part.
        QTEST(AssetMonthReadout(month, previous ? &*previous : nullptr), "text");
    }

    void elapsed_data() {
        QTest::addColumn<qint64>("months");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64{0} << "0か月";
        QTest::newRow("months") << qint64{7} << "7か月";
        QTest::newRow("whole years") << qint64{36} << "3年";
        // Whole years are counted by twelves and the rest kept as months: 497 = 41 × 12 + 5.
        QTest::newRow("years and months") << qint64{497} << "41年5か月";
    }
    void elapsed() {
        QFETCH(qint64, months);
        QTEST(ElapsedText(months), "text");
    }

    // The multiple is the total over StartMoney. 1500 reading ×0.5 puts the stake at 3000, so 4000
    // reads ×1.3. From a hundredfold up, the multiple is rounded to whole times with digit
    // grouping: 376466958 / 3000 ≈ 125488.99, which reads ×125,489.
    void stakeMultiple_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("the stake") << qint64{StartMoney} << "×1.0";
        QTest::newRow("less") << qint64{1500} << "×0.5";
        QTest::newRow("lost by a little") << qint64{-8} << "×0.0";
        QTest::newRow("tenths") << qint64{4000} << "×1.3";
        QTest::newRow("below a hundredfold") << qint64{296999} << "×99.0";
        QTest::newRow("whole times past a hundredfold") << qint64{376466958} << "×125,489";
        QTest::newRow("the goal") << qint64{GoalMoney} << "×10,000";
    }
    void stakeMultiple() {
        QFETCH(qint64, total);
        QTEST(StakeMultipleText(total), "text");
    }

    // How a game ended, from its history and state.
    void gameEnd() {
        TVxGame game;
        // A fixed seed keeps the game and its history the same on every run. A game just begun has
        // ended in neither way, so its text is empty.
        game.SetSeed(7);
        game.NewGame();
        QCOMPARE(GameEndText(game), QString());

        // A month whose cash reached the goal is where the game was won,
        // even when it is played on after a load.
        for (int month = 0; month < 14; ++month) {
            // The fourteenth month played is the one whose cash passes the goal, so the text reads
            // 1年2か月.
            TVxGameState::SetMoney(game, month == 13 ? GoalMoney + 30 : 10000);
            game.NextMonth();
        }
        QCOMPARE(GameEndText(game), QStringLiteral("3000億円まで 1年2か月"));

        // A game lost: the month the cash fell below 0.
        game.NewGame();
        for (int month = 0; month < 3; ++month)
            game.NextMonth();
        TVxGameState::SetMoney(game, 10);
        // After three months played, the fourth NextMonth ends the game, and the text names that
        // month, 1年目5月.
        game.NextMonth();
        QVERIFY(game.GameEnd());
        QCOMPARE(GameEndText(game), QStringLiteral("1年目5月に破産"));
    }
};

// QTEST_MAIN supplies main() and runs each private slot with its _data rows. The moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(VxAssetTextTest)
#include "VxAssetTextTest.moc"
