#pragma once
// PrefsStore: the durable key-value preference store. Sets and deletes change memory only;
// save() writes every change at once, all or nothing, and reports whether it did.
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/date_time.h"

namespace nf::services {

class PrefsStore {
  public:
    virtual ~PrefsStore() = default;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual std::optional<std::string> getString(std::string_view key) const = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual std::optional<float> getFloat(std::string_view key) const = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteAll() = 0;
    // Writes every pending change durably. False (with a warning logged) when the write was
    // refused; memory and the file then stay as they were before the call.
    virtual bool save() = 0;

    // Recovery of a saved record that does not load. A store that keeps no file and no earlier
    // generation answers as the defaults do: never empty, nothing kept aside, nothing older.
    //
    // True when the store holds no rows at all (a first launch).
    virtual bool isEmpty() const { return false; }
    // Copies the whole store, every committed change included, next to its file under a name that
    // ends in ".corrupt-" and `now` in compact form (with "-1", "-2", ... added when that name is
    // taken; nothing is overwritten). The copy's path, or nothing when no copy could be made.
    virtual std::optional<std::string> keepAside(DateTime /*now*/) { return std::nullopt; }
    // Replaces memory with the rows as they were before the latest save; the file is untouched.
    // False (memory unchanged) when there are none.
    virtual bool loadPreviousGeneration() { return false; }
    // Writes memory as the current rows in one transaction, leaving the previous generation as it
    // is (used after a record was recovered from it). False, with a warning, when refused.
    virtual bool writeBackAsCurrent() { return save(); }

    // The player's settings (sound, the frame-time readout), kept apart from the saved game in a
    // table of their own: setSetting writes one at once, on its own, and save() never carries
    // them. A store without them (or that keeps no file) answers nothing, and the game takes its
    // defaults; a write it cannot make answers false.
    virtual std::optional<std::string> getSetting(std::string_view /*key*/) const {
        return std::nullopt;
    }
    virtual bool setSetting(std::string_view /*key*/, std::string_view /*value*/) { return false; }
};

}  // namespace nf::services
