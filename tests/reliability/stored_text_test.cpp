// Replays the stored-text fuzz target's seed corpus and every input it ever broke, in every
// build, so a fault found once by fuzzing stays fixed. The seeds must also still be records this
// build loads: a change of the record's layout shows here first (rewrite them with
// seed_corpus_writer).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "persistence/data_pack_string.h"
#include "persistence/save_data.h"
#include "platform/engine/launch.h"
#include "platform/services/capture_log.h"
#include "platform/services/fake_clock.h"
#include "platform/services/sqlite_prefs_store.h"
#include "stored_text_check.h"

namespace nf::reliability {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder))
        return files;  // no input has ever broken the check
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(StoredTextTest, EverySeedAndEveryFormerCrashKeepsItsPromises) {
    int replayed = 0;
    for (const char* folder : {NINEFOLD_FUZZ_CORPUS, NINEFOLD_FUZZ_REGRESSIONS}) {
        for (const fs::path& file : filesIn(folder)) {
            EXPECT_EQ(StoredTextCheck::check(contents(file)), "") << file.filename();
            ++replayed;
        }
    }
    EXPECT_GE(replayed, 6);
}

TEST(StoredTextTest, TheSeedsAreWholeRecordsOfThisBuild) {
    int seeds = 0;
    for (const fs::path& file : filesIn(NINEFOLD_FUZZ_CORPUS)) {
        services::CaptureLog log;
        services::FakeClock clock(services::DateTime{});
        services::SqlitePrefsStore prefs(services::SqlitePrefsStore::kInMemory, clock, log);
        engine::Launch launch(services::Services{.clock = &clock, .log = &log, .prefs = &prefs});
        persistence::SaveData save(launch);
        ASSERT_TRUE(save.saveGamePlay());  // a matching header
        const std::string value = contents(file);
        if (file.extension() == ".stored") {
            prefs.setString(persistence::SaveData::kKeyPlayerData, value);
        } else {
            persistence::DataPackString::prefsSetString(
                prefs, persistence::SaveData::kKeyPlayerData, value);
        }
        EXPECT_TRUE(save.loadGamePlay(true)) << file.filename();
        EXPECT_EQ(save.buildRecord().size(),
                  static_cast<std::size_t>(persistence::SaveData::kRecordEntries));
        ++seeds;
    }
    EXPECT_EQ(seeds, 6);
}

}  // namespace
}  // namespace nf::reliability
