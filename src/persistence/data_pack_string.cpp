/*
 * Turns typed entries into one comma-separated line and back, and keeps such a line as a string
 * preference. entries_ holds keys and values in first-added order while index_ maps each key to
 * its position there, so the two have to change together. encode() walks entries_ and writes key,
 * value and a one-letter tag; decode() splits a line, picks a parser by the tag and hands each
 * result to add(). The parsers want the whole trimmed text to match its kind and throw
 * DataPackError otherwise.
 */
#include "persistence/data_pack_string.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "persistence/base64.h"
#include "persistence/data_pack_error.h"
#include "persistence/utf16_le.h"
#include "platform/compat/float_chars.h"
#include "platform/services/log.h"
#include "platform/services/prefs_store.h"

namespace nf::persistence {

namespace {

constexpr int kFloatDigits = 7;
constexpr std::string_view kTrue = "True";
constexpr std::string_view kFalse = "False";
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Being noreturn lets the parsers end on this call without a return value. They pass the untrimmed
// text, so the message shows the entry as it was stored.
[[noreturn]] void notOfKind(std::string_view key, std::string_view text, std::string_view kind) {
    throw DataPackError("entry " + services::echoed(key) + ": \"" + services::echoed(text) +
                        "\" is not " + std::string(kind));
}

// The cases are positions in DataPackString::Value: 1 is bool, 2 int32, 3 float, 4 string.
// Reordering the variant's alternatives would change the tags written without a compile error.
// Index 0, the empty value, falls to the default, which encode() takes as a sign to leave the
// entry out.
char tagOf(const DataPackString::Value& value) {
    switch (value.index()) {
        case 1:
            return 'b';
        case 2:
            return 'i';
        case 3:
            return 'f';
        case 4:
            return 's';
        default:
            return '\0';
    }
}

void appendValueText(std::string& out, const DataPackString::Value& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        out += *b ? kTrue : kFalse;
    } else if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) {
        // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
        // It writes no terminator; res.ptr marks the end.
        std::array<char, 16> buf{};
        const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), *i);
        out.append(buf.data(), res.ptr);
    } else if (const float* f = std::get_if<float>(&value)) {
        out += DataPackString::floatText(*f);
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
        out += *s;
    }
}

}  // namespace

void DataPackString::clear() {
    entries_.clear();
    index_.clear();
}

void DataPackString::add(std::string_view key, Value value) {
    if (auto it = index_.find(key); it != index_.end()) {
        entries_[it->second].second = std::move(value);
        return;
    }
    // The size before the append is the new entry's position, so the index is filled first.
    index_.emplace(std::string(key), entries_.size());
    entries_.emplace_back(std::string(key), std::move(value));
}

void DataPackString::setData(std::string_view key, Value value) {
    if (std::holds_alternative<std::monostate>(value) && log_ != nullptr) {
        log_->error("[PelkSaveLib] SetData Syntax Error");
    }
    add(key, std::move(value));
}

// The reference points into entries_, or to a shared empty value for an absent key. Adding a new
// key may move the vector's storage and clear() empties it, so use the result before changing the
// pack.
const DataPackString::Value& DataPackString::getData(std::string_view key) const {
    static const Value kEmpty{};
    auto it = index_.find(key);
    return it == index_.end() ? kEmpty : entries_[it->second].second;
}

std::string DataPackString::encode() const {
    std::string result(PDPSTRING_ID);
    result.reserve(entries_.size() * 24);
    for (const auto& [key, value] : entries_) {
        const char tag = tagOf(value);
        if (tag == '\0') {
            // An entry without a kind is left out whole, so the groups of three stay aligned.
            if (log_ != nullptr) {
                log_->error("[PelkSaveLib] EncodeDataPackString Syntax Error " + key + ",");
            }
            continue;
        }
        result += kSeparator;
        result += key;
        result += kSeparator;
        appendValueText(result, value);
        result += kSeparator;
        result += tag;
    }
    if (debugLog && log_ != nullptr)
        log_->info("[PelkSaveLib] " + result);
    return result;
}

bool DataPackString::decode(std::string_view val) {
    std::vector<std::string_view> fields;
    fields.reserve(val.size() / 4 + 1);
    // The last field is pushed even when it is empty, so there is at least one field and fields[0]
    // below can be read for any input. "PDPS,a,5,i" gives four fields.
    for (std::size_t start = 0;;) {
        const std::size_t comma = val.find(kSeparator, start);
        if (comma == std::string_view::npos) {
            fields.push_back(val.substr(start));
            break;
        }
        fields.push_back(val.substr(start, comma - start));
        start = comma + 1;
    }
    if (debugLog && log_ != nullptr)
        log_->info("data " + std::to_string(fields.size()));
    if (fields[0] != PDPSTRING_ID)
        return false;

    // Field 0 is the header, so a group starts at i + 1. With four fields, i = 0 reads fields 1 to
    // 3 and i = 3 ends the loop; a fifth field would enter it again and throw, as 3 + 3 is past
    // the end. The header alone has no groups and succeeds.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 3) {
        if (i + 3 >= fields.size()) {
            throw DataPackError("incomplete entry " + services::echoed(fields[i + 1]) +
                                " at field " + std::to_string(i + 1));
        }
        const std::string_view key = fields[i + 1];
        const std::string_view text = fields[i + 2];
        const std::string_view tag = fields[i + 3];
        if (tag.empty())
            throw DataPackError("entry " + services::echoed(key) + " has no kind");
        // Only the first character of the tag counts. A value is parsed before add() runs, so a
        // bad text leaves the pack's present value for that key in place.
        switch (tag.front()) {
            case 'b':
                add(key, parseBool(key, text));
                break;
            case 'i':
                add(key, parseInt(key, text));
                break;
            case 'f':
                add(key, parseFloat(key, text));
                break;
            case 's':
                add(key, std::string(text));
                break;
            default:
                break;  // an unknown kind is skipped, the walk stays on its groups
        }
    }
    return true;
}

void DataPackString::prefsSetString(services::PrefsStore& prefs, std::string_view key,
                                    std::string_view val) {
    prefs.setString(key, Base64::encode(Utf16Le::fromUtf8(val)));
}

std::string DataPackString::prefsGetString(const services::PrefsStore& prefs,
                                           std::string_view key) {
    const std::string stored = prefs.getString(key).value_or(std::string());
    return Utf16Le::toUtf8(Base64::decode(stored));
}

std::string DataPackString::floatText(float value) {
    if (std::isnan(value))
        return std::string(kNaN);
    if (std::isinf(value))
        return std::string(value > 0 ? kInfinity : kNegativeInfinity);
    std::array<char, 32> buf{};
    const auto res = compat::floatToChars(buf.data(), buf.data() + buf.size(), value, kFloatDigits);
    std::string text(buf.data(), res.ptr);
    for (char& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

bool DataPackString::parseBool(std::string_view key, std::string_view text) {
    const std::string_view word = trimBlanks(text);
    if (equalsIgnoringCase(word, kTrue))
        return true;
    if (equalsIgnoringCase(word, kFalse))
        return false;
    notOfKind(key, text, "a boolean");
}

std::int32_t DataPackString::parseInt(std::string_view key, std::string_view text) {
    std::string_view digits = trimBlanks(text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        notOfKind(key, text, "an integer");
    std::int64_t magnitude = 0;
    // One above the largest int32: 2147483648, the magnitude of the smallest one. Testing after
    // each digit keeps the 64-bit sum from overflowing however long the text is. "-2147483648"
    // reaches the limit and passes; the same digits without a minus are refused after the loop.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (char c : digits) {
        if (c < '0' || c > '9')
            notOfKind(key, text, "an integer");
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kLimit)
            notOfKind(key, text, "a 32-bit integer");
    }
    if (!negative && magnitude == kLimit)
        notOfKind(key, text, "a 32-bit integer");
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

float DataPackString::parseFloat(std::string_view key, std::string_view text) {
    std::string_view number = trimBlanks(text);
    if (number == kNaN)
        return std::numeric_limits<float>::quiet_NaN();
    if (number == kInfinity)
        return std::numeric_limits<float>::infinity();
    if (number == kNegativeInfinity)
        return -std::numeric_limits<float>::infinity();
    // std::from_chars takes no leading plus, so one is dropped before the conversion. It stays in
    // "+-5", so that this text is not turned into a valid -5.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-')
        number.remove_prefix(1);
    float value = 0.0f;
    const char* end = number.data() + number.size();
    const auto res = compat::floatFromChars(number.data(), end, value);
    // Reaching end rules out trailing characters, as in "1.5x". The finite test leaves the three
    // exact spellings above as the sole way to a NaN or an infinity, so "+Infinity" is refused.
    if (number.empty() || res.ec != std::errc() || res.ptr != end || !std::isfinite(value)) {
        notOfKind(key, text, "a float");
    }
    return value;
}

}  // namespace nf::persistence
