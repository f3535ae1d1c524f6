// Writes a small seed corpus for VxGameLoadFuzz into the folder given as the
// only argument: sound save files, and cut and damaged variants of them that
// stop at each check of the loader.

#include "game/VxGame.h"
#include "tests/support/GameState.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using TBytes = std::vector<uint8_t>;

// Writes the value low byte first into the four bytes already present at at..at+3; for example,
// 999 becomes E7 03 00 00.
void PutInt32(TBytes& bytes, size_t at, int32_t value) {
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// A new game, or one in its fourth year with holdings and totals.
TBytes GameFile(bool played) {
    TVxGame game;
    // Fixed seeds 1 and 2 give the two bases different draws.
    TVxSeededRandom random(played ? 2 : 1);
    game.SetRandom(&random);
    game.NewGame();
    if (played) {
        TVxGameState::SetMoney(game, 150000);
        for (int32_t i = 0; i < 30; ++i)
            game.NextMonth();
        // Holds every 50th market company, starting with the first. For i = 50, i % 7 + 1 = 2, so
        // it holds two lots.
        for (int32_t i = 0; i < game.MarketList().Count(); i += 50) {
            const TVxCompany& company = *game.MarketList().Items(i);
            Hold(game, company, (i % 7 + 1) * TradeLot, company.StockPrice1000() * (i % 7 + 1));
        }
        TVxGameState::SetIncome(game, 5000);
        TVxGameState::SetExpense(game, 4200);
    }
    return SaveBytes(game);
}

} // namespace

int main(int argc, char** argv) {
    // Exits with 2 on a wrong argument count and with 1 on a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const TBytes fresh = GameFile(false);
    const TBytes played = GameFile(true);
    // The count is the int32 at 410..413, so company records start here. The variants below treat
    // record n as starting at Record + 62 * n.
    constexpr size_t Record = 414;

    const std::vector<std::pair<const char*, std::function<void(TBytes&)>>> variants = {
        {"sound",
         [](TBytes&) {
         }},
        {"cut-in-header",
         [](TBytes& b) {
             b.resize(100);
         }},
        {"cut-after-header",
         [](TBytes& b) {
             b.resize(382);
         }},
        {"cut-in-count",
         [](TBytes& b) {
             b.resize(412);
         }},
        {"cut-in-records",
         [](TBytes& b) {
             // Stops 30 bytes into the record that follows the first 500.
             b.resize(Record + 62 * 500 + 30);
         }},
        {"one-byte-short",
         [](TBytes& b) {
             b.pop_back();
         }},
        {"one-byte-more",
         [](TBytes& b) {
             b.push_back(0);
         }},
        {"other-version",
         [](TBytes& b) {
             b[379] = '1';
         }},
        {"count-999",
         [](TBytes& b) {
             // Overwrites the company count in place and leaves the records as they were.
             PutInt32(b, 410, 999);
         }},
        {"month-12",
         [](TBytes& b) {
             PutInt32(b, 382, 12);
         }},
        {"trend-101",
         [](TBytes& b) {
             PutInt32(b, Record, 101);
         }},
        {"id-twice",
         [](TBytes& b) {
             // Copies the first record's bytes 4 and 5 to the same place in the second record.
             b[Record + 62 + 4] = b[Record + 4];
             b[Record + 62 + 5] = b[Record + 5];
         }},
        {"part-lot",
         [](TBytes& b) {
             PutInt32(b, Record + 6, 1500);
         }},
        {"price-0",
         [](TBytes& b) {
             PutInt32(b, Record + 14 + 44, 0);
         }},
    };
    int written = 0;
    // Each of the 14 variants is applied to both bases, writing 28 files.
    for (const TBytes* base : {&fresh, &played}) {
        for (const auto& [name, change] : variants) {
            // Works on a copy, so every variant starts from the unchanged base.
            TBytes bytes = *base;
            change(bytes);
            const std::string path =
                folder + "/" + (base == &fresh ? "fresh-" : "played-") + name + ".sav";
            // Truncating lets a rerun replace earlier files of the same name.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            // Checked after the write, so a failed open and a failed write both end the run here.
            if (!out) {
                std::perror(path.c_str());
                return 1;
            }
            ++written;
        }
    }
    std::printf("%d seed files in %s\n", written, folder.c_str());
    return 0;
}
