#pragma once
// PackReader: takes the fields of the saved game record out of a decoded data pack. Every entry
// must be present and of its field's kind (an absent "gameScene" alone reads as empty text), and a
// date-time text must parse; anything else throws DataPackError naming the entry, which fails the
// whole load.
#include <string>
#include <string_view>

#include "persistence/data_pack_string.h"
#include "platform/services/date_time.h"

namespace nf::persistence {

class PackReader {
  public:
    explicit PackReader(const DataPackString& pack) : pack_(pack) {}

    void integer(const std::string& key, int& field);
    void boolean(const std::string& key, bool& field);
    void real(const std::string& key, float& field);
    // Text that may be absent (then empty), but must be text when present.
    void text(const std::string& key, std::string& field);
    void dateTime(const std::string& key, services::DateTime& field);

    // A value that play can never produce: throws DataPackError naming the entry when `value` is
    // outside lo..hi or not lo plus a whole number of `step`s, which fails the whole load.
    static void requireRange(std::string_view key, int value, int lo, int hi, int step = 1);

  private:
    // The entry under `key` as kind T; throws when it is absent or of another kind.
    template <class T>
    const T& entry(const std::string& key, std::string_view kindName) const;

    const DataPackString& pack_;
};

}  // namespace nf::persistence
