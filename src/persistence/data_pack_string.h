#pragma once
// DataPackString (historical name: PelkDataPackString): a small keyed collection of typed values
// (boolean, 32-bit integer, 32-bit float, text) that writes itself as one line of text and reads
// such a line back. The saved game record is one of these, stored under one preference key.
//
// The text is the header word "PDPS" followed by one group "," key "," value "," tag per entry, in
// the order in which keys were first added; replacing a value keeps its key's place. There is no
// escaping: no key or text value may contain a comma (every key and text the game stores is a
// fixed name, a scene name or a date-time text).
//
// Errors are thrown as DataPackError and caught by whoever saves or loads the whole record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace nf::services {
class Log;
class PrefsStore;
}  // namespace nf::services

namespace nf::persistence {

class DataPackString {
  public:
    // An entry's value; std::monostate is the empty result (and the one invalid kind).
    using Value = std::variant<std::monostate, bool, std::int32_t, float, std::string>;

    static constexpr std::string_view PDPSTRING_ID = "PDPS";
    static constexpr char kSeparator = ',';

    // `log` receives the diagnostic and error lines; it may be null (then nothing is written).
    explicit DataPackString(services::Log* log = nullptr) : log_(log) {}

    // When true, encoding and decoding write their diagnostic lines. Nothing in the game sets it.
    bool debugLog = false;

    void clear();
    // Replaces the value of a present key in place, else appends the entry at the end.
    void add(std::string_view key, Value value);
    // As Add, after a kind check: an empty value logs a syntax error and is stored all the same.
    void setData(std::string_view key, Value value);
    // The value under `key`, or the empty result when the key is absent (not an error here).
    const Value& getData(std::string_view key) const;

    std::string encode() const;
    // Merges the entries of `val` into the pack; false (pack unchanged) when the header does not
    // match. Throws DataPackError on a cut group, an empty tag or a value that does not parse as
    // its tag's kind; the entries added before that stay.
    bool decode(std::string_view val);

    // The stored form: the text as UTF-16LE bytes in Base64, as a string preference. The store is
    // not flushed here. Set throws DataPackError when the text is not valid UTF-8; get throws it
    // when the stored text is not valid Base64 or not valid UTF-16LE. An absent key reads as "".
    static void prefsSetString(services::PrefsStore& prefs, std::string_view key,
                               std::string_view val);
    static std::string prefsGetString(const services::PrefsStore& prefs, std::string_view key);

    std::size_t size() const { return entries_.size(); }
    const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

    // The text forms of the four kinds, shared with the record's readers.
    static std::string floatText(float value);
    // Each throws DataPackError naming `key` when `text` is not of the kind.
    static bool parseBool(std::string_view key, std::string_view text);
    static std::int32_t parseInt(std::string_view key, std::string_view text);
    static float parseFloat(std::string_view key, std::string_view text);

  private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    services::Log* log_;
    std::vector<std::pair<std::string, Value>> entries_;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

}  // namespace nf::persistence
