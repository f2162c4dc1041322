#pragma once
// GameScreenRecord: the play controller's part of the saved game record, the session record's
// entries from "bet" to "dayCountdown" (statistics, collections, the daily timers). saveGame adds
// them to a pack after the persistence front's own entries; loadGame takes them out again. Both
// are called by SaveData in the middle of a save or a load.
#include "persistence/data_pack_string.h"
#include "record/game_screen_state.h"

namespace nf::persistence {

class GameScreenRecord {
  public:
    // Number of entries this part adds.
    static constexpr int kEntries = 444;

    // Adds the entries in record order and returns the same pack.
    static DataPackString& saveGame(DataPackString& playerData,
                                    const record::GameScreenState& record);
    // Reads the entries into `record`; throws DataPackError at the first absent or mistyped one,
    // and at a state, bet or round money that play can never produce, leaving the fields read
    // before it changed (SaveData reads into a copy for that reason).
    static void loadGame(const DataPackString& playerData, record::GameScreenState& record);
};

}  // namespace nf::persistence
