// The saved game record: packing and armouring the whole record, reading it back, and a durable
// save of it to the SQLite store (the goal is under 2 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "persistence/base64.h"
#include "persistence/data_pack_error.h"
#include "persistence/data_pack_string.h"
#include "persistence/save_data.h"
#include "persistence/utf16_le.h"
#include "platform/engine/launch.h"
#include "platform/services/fake_clock.h"
#include "platform/services/log.h"
#include "platform/services/sqlite_prefs_store.h"
#include "record/game_screen_state.h"
#include "record/save_data_state.h"

namespace {

using namespace nf;

class QuietLog : public services::Log {
  public:
    void write(services::LogLevel, std::string_view) override {}
};

// A launch whose record holds a busy game: large statistics, a dealt card, dates.
struct BenchGame {
    explicit BenchGame(const std::filesystem::path& file)
        : prefs(file, clock, log),
          launch(services::Services{.clock = &clock, .log = &log, .prefs = &prefs}),
          save(launch) {
        // Every whole number made large where a load takes it: a value it refuses (a reel off its
        // strip, a round state that does not exist) keeps the one it had.
        persistence::DataPackString pack = save.buildRecord();
        int n = 0;
        for (const auto& [key, value] : std::vector(pack.entries())) {
            if (!std::holds_alternative<std::int32_t>(value))
                continue;
            persistence::DataPackString trial = pack;
            trial.add(key, 1234567 + 7919 * ++n);
            try {
                save.applyRecord(trial);
                pack = std::move(trial);
            } catch (const persistence::DataPackError&) {
            }
        }
        save.applyRecord(pack);
    }

    services::FakeClock clock{services::DateTime::fromCivil({2027, 1, 2, 13, 5, 9})};
    QuietLog log;
    services::SqlitePrefsStore prefs;
    engine::Launch launch;
    persistence::SaveData save;
};

std::filesystem::path benchFile() {
    return std::filesystem::temp_directory_path() / "ninefold-persistence-bench.sqlite";
}

void removeStore(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path p = file;
        p += suffix;
        std::filesystem::remove(p);
    }
}

void BM_EncodeAndBase64(benchmark::State& state) {
    BenchGame game{std::string(services::SqlitePrefsStore::kInMemory)};
    for (auto _ : state) {
        const std::string text = game.save.buildRecord().encode();
        std::string stored = persistence::Base64::encode(persistence::Utf16Le::fromUtf8(text));
        benchmark::DoNotOptimize(stored);
    }
}
BENCHMARK(BM_EncodeAndBase64);

void BM_DecodeAndApply(benchmark::State& state) {
    BenchGame game{std::string(services::SqlitePrefsStore::kInMemory)};
    const std::string stored = persistence::Base64::encode(
        persistence::Utf16Le::fromUtf8(game.save.buildRecord().encode()));
    for (auto _ : state) {
        persistence::DataPackString pack;
        pack.decode(persistence::Utf16Le::toUtf8(persistence::Base64::decode(stored)));
        game.save.applyRecord(pack);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DecodeAndApply);

void BM_DurableSave(benchmark::State& state) {
    const std::filesystem::path file = benchFile();
    removeStore(file);
    {
        BenchGame game(file);
        auto& credit = game.launch.state<record::SaveDataState>().credit;
        for (auto _ : state) {
            ++credit;
            if (!game.save.saveGamePlay())
                state.SkipWithError("save refused");
        }
    }
    removeStore(file);
}
BENCHMARK(BM_DurableSave)->Unit(benchmark::kMillisecond);

}  // namespace
