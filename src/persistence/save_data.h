#pragma once
// SaveData: the persistence front of the game. It writes the whole game (the credit balance, the
// reel positions and panel symbols, the bingo card, the selector positions, the roulette angle,
// the shop timer and the play controller's session record) as one data-pack text under one
// preference key, with a version, a date and a group mark beside it, and reads it back at
// start-up. It is a thin view over the launch: it keeps nothing itself, so any screen may make one
// at a save point.
//
// Saving happens only when a caller asks (the save points of the round, the title screen and the
// shop); nothing here saves on its own. Every error is caught around a whole save or load and
// logged as a warning. A load reads into copies and changes the launch only when every entry has
// been read, so a record that fails part-way leaves every field as it was.
//
// Start-up (startupLoad) never destroys a record: a store that holds rows but does not load is
// copied aside next to its file, the generation before the latest save is tried next and, when it
// loads, written back as the current record; only then is a fresh game made.
#include <functional>
#include <string>
#include <string_view>

#include "persistence/data_pack_string.h"

namespace nf::engine {
class Launch;
}

namespace nf::persistence {

class SaveData {
  public:
    // Version of the record layout, compared as a 32-bit float.
    static constexpr float saveDataVersion = 0.3f;
    static constexpr std::string_view kGroupGamePlay = "SDG_GamePlay";
    static constexpr std::string_view kKeyVersion = "SaveDataVersion";
    static constexpr std::string_view kKeyDate = "SaveDataDate";
    static constexpr std::string_view kKeyPlayerData = "PlayerData";
    static constexpr std::string_view kGroupMark = "on";
    static constexpr std::string_view kNoSaveDate = "(non)";
    // Entries of the persistence front's own part of the record, and of the whole record.
    static constexpr int kOwnEntries = 234;
    static constexpr int kRecordEntries = 678;

    // Gives the main and the upper reels their starting positions for a fresh game (the reel
    // owners' setRandomPos); may be empty, then the positions stay as they are.
    using SetRandomPos = std::function<void()>;

    explicit SaveData(engine::Launch& launch) : launch_(launch) {}

    // Writes the whole record and flushes the store; false (with a warning) when refused.
    bool saveGamePlay();
    // Checks the header; with `allData` also reads the whole record into the launch. False when
    // there is no matching record or it does not read (the launch is then unchanged).
    bool loadGamePlay(bool allData);
    // Loads the store's saved game into a launch that holds another, as start-up would load it:
    // the record's fields from the record, every other field of the game's launch structs at its
    // initial value (a shop purchase under way goes on). False, the launch as it was, when the
    // record does not load.
    bool reloadAsAtStartup();
    // Deletes every key; with `init` starts a fresh game (300 credits) and saves it at once.
    void deleteAndInit(bool init, const SetRandomPos& setRandomPos = {});
    // The start-up: load the saved game, else recover it (copy aside, previous generation), else
    // make a fresh game and save it.
    void startupLoad(const SetRandomPos& setRandomPos);

    // The record of the launch as it stands, all 678 entries in record order.
    DataPackString buildRecord() const;
    // Reads a whole record into the launch, all or nothing; throws DataPackError.
    void applyRecord(const DataPackString& playerData);

  private:
    void saveHeader(std::string_view dataGroupName);
    bool checkHeader(std::string_view dataGroupName);
    // Copies the unreadable store aside and tries the previous generation; true when recovered.
    bool recoverPreviousGeneration();

    engine::Launch& launch_;
};

}  // namespace nf::persistence
