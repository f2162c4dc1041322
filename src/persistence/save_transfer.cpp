/*
 * Turns a stored game into one text file and back, and puts a game read that way in place of the
 * one in a store. write builds the lines and ends them with a CRC-32 of all before it; read tests
 * size, then checksum, then each line through parse, and last loads the record into a throwaway
 * launch. replace does not check its Contents again, so they should come from read. undo is
 * replace run with the kept game, once that game's file has been moved out of the way. Nothing but
 * the CRC table is kept between calls.
 */
#include "persistence/save_transfer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "kit/game_settings.h"
#include "persistence/base64.h"
#include "persistence/data_pack_error.h"
#include "persistence/save_data.h"
#include "platform/engine/launch.h"
#include "platform/services/capture_log.h"
#include "platform/services/plain_file.h"
#include "platform/services/prefs_store.h"
#include "platform/services/purchase_ledger.h"
#include "platform/services/sqlite_prefs_store.h"
#include "record/save_data_state.h"

namespace nf::persistence {

namespace {

constexpr std::string_view kFormatLine = "format";
constexpr std::string_view kVersionLine = "version";
constexpr std::string_view kDateLine = "date";
constexpr std::string_view kRecordLine = "record";
constexpr std::string_view kGroupLine = "group";
constexpr std::string_view kSettingLine = "setting";
constexpr std::string_view kConsumedLine = "consumed";
constexpr std::string_view kCheckLine = "check";
constexpr std::string_view kConsumed = "consumed";
constexpr std::size_t kMaxField = 256;  // a setting's value, a token or a product

// A value may hold spaces or line breaks of its own; encoded, it stays one word, which the
// splitting in parse and words relies on.
std::string armour(std::string_view text) {
    return Base64::encode(std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string unarmour(std::string_view text) {
    const std::vector<std::uint8_t> bytes = Base64::decode(text);
    return std::string(bytes.begin(), bytes.end());
}

std::string hex32(std::uint32_t value) {
    // Eight digits and the terminating zero. The padding keeps the length at eight, which
    // parseHex32 and the fixed length of the check line need: 10 becomes 0000000a.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
    return text;
}

// Takes just the form hex32 writes. Eight digits of four bits fill the 32 bits exactly, so the
// shift loses none; capitals, signs and blanks give nothing.
std::optional<std::uint32_t> parseHex32(std::string_view text) {
    if (text.size() != 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<std::uint32_t>(c - 'a' + 10);
        else
            return std::nullopt;
    }
    return value;
}

// The words of one line: its name and up to two values, split at single spaces.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    // Running while at <= size lets a trailing space yield an empty last value: "date " splits
    // into "date" and "", the form of a game stored without a date. An empty line still gives one
    // empty word, so parse can look at w[0] without asking.
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// Keeps a file from bringing in keys other than the ones write itself goes through.
bool knownSetting(std::string_view key) {
    return std::find(kit::GameSettings::kKeys.begin(), kit::GameSettings::kKeys.end(), key) !=
           kit::GameSettings::kKeys.end();
}

// Reads the lines of a file whose checksum has been found right; throws DataPackError with the
// reason for anything the game would not have written.
SaveTransfer::Contents parse(std::string_view body) {
    SaveTransfer::Contents c;
    // From the third line on the order is free; these flags record which of the required lines
    // have come.
    bool version = false, date = false, record = false, group = false;
    std::size_t at = 0;
    int lineNumber = 0;
    while (at < body.size()) {
        const std::size_t end = body.find('\n', at);
        if (end == std::string_view::npos)
            throw DataPackError("a line is cut short");
        const std::string_view line = body.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            if (line != SaveTransfer::kMagic)
                throw DataPackError("it is not a Ninefold saved game");
            continue;
        }
        const std::vector<std::string_view> w = words(line);
        // n counts the values after the name, so a setting line, with two, must split into three
        // words. A doubled space makes an extra empty word and is refused as well.
        auto expect = [&](std::size_t n) {
            if (w.size() != n + 1)
                throw DataPackError("line " + std::to_string(lineNumber) +
                                    " is not one the game writes");
        };
        auto once = [&](bool& seen) {
            if (seen)
                throw DataPackError("line " + std::to_string(lineNumber) + " is given twice");
            seen = true;
        };
        // Settled before any later line is looked at, so a file in another format is refused as
        // that and not for a line unknown here. The number is compared as text, so 01 does not
        // pass for 1.
        if (lineNumber == 2) {
            if (w.size() != 2 || w[0] != kFormatLine)
                throw DataPackError("it has no format line");
            if (w[1] != std::to_string(SaveTransfer::kFormat))
                throw DataPackError("it was written in another format (" +
                                    std::string(w[1].substr(0, 8)) + "); this game reads format " +
                                    std::to_string(SaveTransfer::kFormat));
            continue;
        }
        if (w[0] == kVersionLine) {
            expect(1);
            once(version);
            const std::optional<std::uint32_t> bits = parseHex32(w[1]);
            if (!bits)
                throw DataPackError("its version is not readable");
            // Copies the bit pattern, so the version comes back as the very float that was stored:
            // 0.3f travels as 3e99999a.
            std::memcpy(&c.version, &*bits, sizeof c.version);
        } else if (w[0] == kDateLine) {
            expect(1);
            once(date);
            c.date = unarmour(w[1]);
        } else if (w[0] == kRecordLine) {
            expect(1);
            once(record);
            Base64::decode(w[1]);  // armour as the store keeps it: refused here when damaged
            // Kept encoded, since replace puts it into the store as it stands.
            c.record = std::string(w[1]);
        } else if (w[0] == kGroupLine) {
            expect(1);
            once(group);
            c.groupMark = unarmour(w[1]);
        } else if (w[0] == kSettingLine) {
            expect(2);
            std::string key = unarmour(w[1]), value = unarmour(w[2]);
            if (!knownSetting(key) || value.size() > kMaxField)
                throw DataPackError("it holds a setting this game does not have");
            // Keys must be known and may not repeat, so the list never outgrows kKeys and this
            // scan stays short.
            for (const auto& [k, v] : c.settings) {
                if (k == key)
                    throw DataPackError("a setting is given twice");
            }
            c.settings.emplace_back(std::move(key), std::move(value));
        } else if (w[0] == kConsumedLine) {
            expect(2);
            std::string token = unarmour(w[1]), product = unarmour(w[2]);
            if (token.empty() || token.size() > kMaxField || product.size() > kMaxField)
                throw DataPackError("it holds a purchase this game would not write");
            // Tested before adding, so 10,000 purchases pass and one more is refused.
            if (c.consumed.size() >= SaveTransfer::kMaxPurchases)
                throw DataPackError("it holds more purchases than a game makes");
            c.consumed.emplace_back(std::move(token), std::move(product));
        } else {
            throw DataPackError("line " + std::to_string(lineNumber) +
                                " is not one the game writes");
        }
    }
    // Settings and purchases may be absent, these four may not. An empty body, for which the loop
    // never runs, ends here too.
    if (!version || !date || !record || !group)
        throw DataPackError("its saved game is incomplete");
    return c;
}

}  // namespace

std::uint32_t SaveTransfer::crc32(std::string_view bytes) {
    // Built once, on the first call. Each entry is the remainder of one byte value after eight
    // shifts, low bit first, so each input byte then costs a single lookup.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The register starts as all ones and is inverted at the end: empty input gives 0, and
    // "123456789" gives cbf43926.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes)
        crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool SaveTransfer::writeWhole(const std::filesystem::path& path, const std::string& bytes) {
    return services::PlainFile::writeWhole(path, bytes);
}

std::optional<std::string> SaveTransfer::readFile(const std::filesystem::path& path) {
    return services::PlainFile::read(path, kMaxFileBytes + 1);
}

std::filesystem::path SaveTransfer::beforeImportPath(const std::filesystem::path& store) {
    // The suffixes are appended to the whole name, extension included: game.db becomes
    // game.db.before-import.ninefold in the same folder.
    std::filesystem::path kept = store;
    kept += kBeforeImportSuffix;
    kept += kFileSuffix;
    return kept;
}

std::optional<std::string> SaveTransfer::write(const services::PrefsStore& prefs,
                                               const services::PurchaseLedger* ledger) {
    const std::optional<float> version = prefs.getFloat(SaveData::kKeyVersion);
    const std::optional<std::string> record = prefs.getString(SaveData::kKeyPlayerData);
    // Without a version or a record there is no game to write. A missing date or group mark does
    // not stop it: the date goes out empty and the mark as kGroupMark.
    if (!version || !record)
        return std::nullopt;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &*version, sizeof bits);
    std::string out = std::string(kMagic) + "\n";
    out += std::string(kFormatLine) + " " + std::to_string(kFormat) + "\n";
    out += std::string(kVersionLine) + " " + hex32(bits) + "\n";
    out += std::string(kDateLine) + " " + armour(prefs.getString(SaveData::kKeyDate).value_or("")) +
           "\n";
    // Not passed through armour: the stored text is Base64 already, and parse hands it on without
    // decoding.
    out += std::string(kRecordLine) + " " + *record + "\n";
    out +=
        std::string(kGroupLine) + " " +
        armour(
            prefs.getString(SaveData::kGroupGamePlay).value_or(std::string(SaveData::kGroupMark))) +
        "\n";
    for (std::string_view key : kit::GameSettings::kKeys) {
        // A setting with no stored value gets no line, and replace then leaves the receiving
        // store's own value alone.
        if (const std::optional<std::string> value = prefs.getSetting(key))
            out += std::string(kSettingLine) + " " + armour(key) + " " + armour(*value) + "\n";
    }
    if (ledger != nullptr) {
        for (const services::PurchaseLedger::Entry& e : ledger->allPurchases()) {
            // A consumed line carries no state, and replace marks each one it meets as consumed,
            // so purchases in any other state must stay out.
            if (e.state == kConsumed)
                out += std::string(kConsumedLine) + " " + armour(e.token) + " " +
                       armour(e.product) + "\n";
        }
    }
    // The sum is taken before this line is appended, so it covers the newline just before but not
    // the check line; read cuts off the same stretch as body.
    out += std::string(kCheckLine) + " " + hex32(crc32(out)) + "\n";
    return out;
}

SaveTransfer::Read SaveTransfer::read(std::string_view bytes, services::Clock& clock,
                                      services::Log& log) {
    if (bytes.size() > kMaxFileBytes)
        return std::string("it is larger than any saved game");
    // The last line is the checksum of everything before it.
    constexpr std::size_t kCheckLength = 6 + 8 + 1;  // "check " + 8 hex digits + "\n"
    if (bytes.size() < kCheckLength || bytes.back() != '\n')
        return std::string("it is not a whole Ninefold saved game (cut short?)");
    // The check line is always 15 bytes, so no search is needed: of 100 bytes, body is the first
    // 85 and check the next 14, without the final newline.
    const std::string_view body = bytes.substr(0, bytes.size() - kCheckLength);
    const std::string_view check = bytes.substr(bytes.size() - kCheckLength, kCheckLength - 1);
    // A body must end in a newline, or "check " would sit inside a longer line. The file's first
    // bytes only choose the message: foreign, or cut short.
    if (check.substr(0, 6) != "check " || (!body.empty() && body.back() != '\n')) {
        if (bytes.substr(0, kMagic.size()) != kMagic)
            return std::string("it is not a Ninefold saved game");
        return std::string("it is not a whole Ninefold saved game (cut short?)");
    }
    const std::optional<std::uint32_t> sum = parseHex32(check.substr(6));
    if (!sum || *sum != crc32(body)) {
        if (bytes.substr(0, kMagic.size()) != kMagic)
            return std::string("it is not a Ninefold saved game");
        return std::string("it is damaged (its checksum does not match)");
    }
    Contents contents;
    // A matching checksum shows only that the bytes agree with it, so the lines are still tested
    // one by one, and the error's text becomes the reason returned.
    try {
        contents = parse(body);
    } catch (const DataPackError& e) {
        return std::string(e.what());
    }

    // Loaded exactly as a saved game is at start-up, into a launch of its own over a store in
    // memory: the current game is not touched whatever the file holds.
    services::CaptureLog quiet;
    services::SqlitePrefsStore scratch(std::string(services::SqlitePrefsStore::kInMemory), clock,
                                       quiet);
    // These are the four keys replace writes to the real store, so the record is tried with the
    // same values it would later be loaded with.
    scratch.setFloat(SaveData::kKeyVersion, contents.version);
    scratch.setString(SaveData::kKeyDate, contents.date);
    scratch.setString(SaveData::kKeyPlayerData, contents.record);
    scratch.setString(SaveData::kGroupGamePlay, contents.groupMark);
    services::Services services;
    services.clock = &clock;
    services.log = &quiet;
    services.prefs = &scratch;
    // Declared after the store and the log it works with, so it is destroyed before them.
    engine::Launch launch(services);
    if (!SaveData(launch).loadGamePlay(true)) {
        std::string why = "its saved game does not load (damaged, altered or from another game)";
        log.warning("SaveTransfer.Read : refused: " + why);
        return why;
    }
    // parse leaves both fields at their defaults; they can only be filled from the launch that has
    // loaded the record.
    contents.credit = launch.state<record::SaveDataState>().credit;
    contents.dateSaved = launch.state<record::SaveDataState>().saveDate;
    return contents;
}

bool SaveTransfer::replace(services::PrefsStore& prefs, services::PurchaseLedger* ledger,
                           const Contents& contents,
                           const std::optional<std::filesystem::path>& keepAs, std::string& error) {
    // Must come before the first set call, after which the store no longer holds the current game.
    // When there is no saved game, nothing is kept and the import goes on.
    if (keepAs) {
        const std::optional<std::string> current = write(prefs, ledger);
        if (current && !writeWhole(*keepAs, *current)) {
            error = "the current game could not be kept aside in " + keepAs->string();
            return false;
        }
    }
    prefs.setFloat(SaveData::kKeyVersion, contents.version);
    prefs.setString(SaveData::kKeyDate, contents.date);
    prefs.setString(SaveData::kKeyPlayerData, contents.record);
    prefs.setString(SaveData::kGroupGamePlay, contents.groupMark);
    // Settings and purchases follow only after the record is saved, so a refused write returns
    // before either is touched.
    if (!prefs.save()) {
        error = "the store refused the write";
        return false;
    }
    for (const auto& [key, value] : contents.settings)
        prefs.setSetting(key, value);
    if (ledger != nullptr && !contents.consumed.empty() && ledger->openLedger()) {
        for (const auto& [token, product] : contents.consumed) {
            // A token already consumed is passed over, so importing the same file twice is
            // harmless to the ledger. One known in another state is only marked; an unknown one is
            // added first.
            const std::optional<std::string> state = ledger->purchaseState(token);
            if (state && *state == kConsumed)
                continue;
            if (!state)
                ledger->addPurchase(token, product);
            ledger->setPurchaseState(token, kConsumed);
        }
    }
    return true;
}

}  // namespace nf::persistence

namespace nf::persistence {

bool SaveTransfer::undo(services::PrefsStore& prefs, services::PurchaseLedger* ledger,
                        const Contents& kept, const std::filesystem::path& keptPath,
                        std::string& error) {
    // The kept game is held under another name while the current game takes its place there.
    std::filesystem::path held = keptPath;
    held += ".undo";
    std::error_code ec;
    // replace writes the current game to keptPath, which would overwrite the kept one, so that
    // file steps aside first. Its contents are already in kept and are not read again here.
    std::filesystem::rename(keptPath, held, ec);
    if (ec) {
        error = "the kept game could not be taken up (" + ec.message() + ")";
        return false;
    }
    if (!replace(prefs, ledger, kept, keptPath, error)) {
        // replace may have written keptPath before it failed; renaming back puts the earlier game
        // in that file's place.
        std::filesystem::rename(held, keptPath, ec);
        return false;
    }
    // The swap is done by now, so a held file that cannot be deleted does not turn the result into
    // a failure.
    std::filesystem::remove(held, ec);
    return true;
}

}  // namespace nf::persistence
