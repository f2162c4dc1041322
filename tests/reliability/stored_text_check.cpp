/*
 * Puts one stored value through two routes and returns the first broken round trip as a message,
 * or an empty string. The value is first taken as it stands: its decoded text goes to the pack
 * check and the raw value to the record check. The same bytes are then taken as plain text,
 * checked as a pack, armoured and checked as a record. Input that is refused counts as a pass, so
 * only accepted input can fail. Stores and launches are local to each call.
 */
#include "stored_text_check.h"

#include <map>
#include <optional>
#include <variant>

#include "persistence/data_pack_error.h"
#include "persistence/data_pack_string.h"
#include "persistence/save_data.h"
#include "platform/engine/launch.h"
#include "platform/services/fake_clock.h"
#include "platform/services/log.h"
#include "platform/services/prefs_store.h"

namespace nf::reliability {

namespace {

using persistence::DataPackError;
using persistence::DataPackString;
using persistence::SaveData;

class QuietLog : public services::Log {
  public:
    void write(services::LogLevel, std::string_view) override {}
};

// A preference store in memory only: the checks run thousands of times a second.
class MemoryPrefs : public services::PrefsStore {
  public:
    void setString(std::string_view key, std::string_view value) override {
        rows_.insert_or_assign(std::string(key), std::string(value));
    }
    std::optional<std::string> getString(std::string_view key) const override {
        auto it = rows_.find(key);
        // A row of the other type reads as missing, which also keeps std::get from throwing.
        if (it == rows_.end() || !std::holds_alternative<std::string>(it->second))
            return std::nullopt;
        return std::get<std::string>(it->second);
    }
    void setFloat(std::string_view key, float value) override {
        rows_.insert_or_assign(std::string(key), value);
    }
    std::optional<float> getFloat(std::string_view key) const override {
        auto it = rows_.find(key);
        if (it == rows_.end() || !std::holds_alternative<float>(it->second))
            return std::nullopt;
        return std::get<float>(it->second);
    }
    bool hasKey(std::string_view key) const override { return rows_.find(key) != rows_.end(); }
    void deleteAll() override { rows_.clear(); }
    bool save() override { return true; }

  private:
    // One value per key: setting a float over a string replaces it, and getString then returns
    // nullopt. std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, std::variant<std::string, float>, std::less<>> rows_;
};

// One launch on its own memory store, with a record header that matches this build.
struct Launch {
    QuietLog log;
    services::FakeClock clock{services::DateTime{}};
    MemoryPrefs prefs;
    // Declared last because it is given pointers to the three members above: they are built before
    // it and destroyed after it.
    engine::Launch launch{services::Services{.clock = &clock, .log = &log, .prefs = &prefs}};

    explicit Launch(std::string_view playerData) {
        prefs.setFloat(SaveData::kKeyVersion, SaveData::saveDataVersion);
        prefs.setString(SaveData::kKeyDate, "2027/01/02 13:05:09");
        prefs.setString(SaveData::kGroupGamePlay, SaveData::kGroupMark);
        prefs.setString(SaveData::kKeyPlayerData, playerData);
    }
    std::string playerData() const {
        return prefs.getString(SaveData::kKeyPlayerData).value_or(std::string());
    }
};

// Compares the first save with the second, not with `stored`: if A loads and is saved as B, A may
// differ from B, but B must load and save as B again.
std::string checkRecord(std::string_view stored) {
    Launch first(stored);
    if (!SaveData(first.launch).loadGamePlay(true))
        return {};
    if (!SaveData(first.launch).saveGamePlay())
        return "a record that loaded does not save";
    const std::string written = first.playerData();
    Launch second(written);
    if (!SaveData(second.launch).loadGamePlay(true))
        return "a saved record does not load again";
    // The save has to run before the comparison. Until then the store still holds the `written`
    // that the constructor put there, and the two would match trivially.
    if (!SaveData(second.launch).saveGamePlay() || second.playerData() != written)
        return "a saved record, loaded and saved again, changes";
    return {};
}

// A false return and a DataPackError both mean refusal on the first decode; on the second, whose
// input is the pack's own encoding, both are failures.
std::string checkPack(const std::string& text) {
    DataPackString pack;
    try {
        if (!pack.decode(text))
            return {};
    } catch (const DataPackError&) {
        return {};
    }
    const std::string encoded = pack.encode();
    DataPackString again;
    try {
        if (!again.decode(encoded))
            return "an encoded pack lost its header";
    } catch (const DataPackError& e) {
        return std::string("an encoded pack does not decode: ") + e.what();
    }
    if (again.encode() != encoded)
        return "an encoded pack, decoded and encoded again, changes";
    return {};
}

}  // namespace

std::string StoredTextCheck::check(std::string_view stored) {
    // The value as it stands in the store.
    MemoryPrefs prefs;
    prefs.setString(SaveData::kKeyPlayerData, stored);
    std::optional<std::string> text;
    try {
        text = DataPackString::prefsGetString(prefs, SaveData::kKeyPlayerData);
    } catch (const DataPackError&) {
    }
    // When decoding threw, `text` is empty and only this block is skipped; checkRecord still gets
    // the raw value.
    if (text) {
        MemoryPrefs rewritten;
        DataPackString::prefsSetString(rewritten, SaveData::kKeyPlayerData, *text);
        if (rewritten.getString(SaveData::kKeyPlayerData) != std::string(stored))
            return "an armoured value that decodes is not what its text encodes to";
        if (std::string broken = checkPack(*text); !broken.empty())
            return broken;
    }
    if (std::string broken = checkRecord(stored); !broken.empty())
        return broken;

    // The same bytes as the text inside the armour, where the pack and the record readers see
    // them directly.
    const std::string plain(stored);
    if (std::string broken = checkPack(plain); !broken.empty())
        return broken;
    MemoryPrefs armoured;
    try {
        DataPackString::prefsSetString(armoured, SaveData::kKeyPlayerData, plain);
    } catch (const DataPackError&) {
        return {};  // not UTF-8: the game never writes such a text
    }
    return checkRecord(armoured.getString(SaveData::kKeyPlayerData).value_or(std::string()));
}

}  // namespace nf::reliability
