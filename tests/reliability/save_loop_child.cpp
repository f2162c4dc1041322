// The crash test's victim: opens the store at argv[1] as the game does at launch, reads the
// saved game (exit 3 when it does not load: the parent made one before the first round), then
// saves the record again and again, one generation higher each time. After each save that
// reports success it writes the generation on standard output, so the parent knows which saves
// were confirmed when it kills this process.
#include <cstdio>
#include <string>

#include "child_output.h"
#include "persistence/save_data.h"
#include "platform/engine/launch.h"
#include "platform/services/sqlite_prefs_store.h"
#include "platform/services/system_clock.h"
#include "record_generation.h"

using nf::reliability::say;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_loop_child STORE\n");
        return 2;
    }
    nf::reliability::StderrLog log;
    nf::services::SystemClock clock;
    nf::services::SqlitePrefsStore prefs(argv[1], clock, log);
    nf::engine::Launch launch(
        nf::services::Services{.clock = &clock, .log = &log, .prefs = &prefs});
    nf::persistence::SaveData save(launch);
    if (!save.loadGamePlay(true))
        return 3;
    std::string disagreement;
    int generation = nf::reliability::RecordGeneration::read(launch, disagreement);
    if (!disagreement.empty()) {
        std::fprintf(stderr, "torn record at start-up: %s\n", disagreement.c_str());
        return 4;
    }
    if (!say("ready " + std::to_string(generation)))
        return 5;
    for (;;) {
        ++generation;
        nf::reliability::RecordGeneration::stamp(launch, generation);
        if (!save.saveGamePlay())
            return 6;
        if (!say(std::to_string(generation)))
            return 5;
    }
}
