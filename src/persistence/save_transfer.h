#pragma once
// SaveTransfer: a saved game moved between devices as one file (MOVE MY GAME): the saved record
// (credit, reels, collections, statistics, the daily timers: everything the game saves), the
// player's settings and the purchases the ledger has consumed, in a text of lines "<name> <value>"
// (each value Base64 of its bytes), with a format version first and a CRC-32 of everything before
// it last.
//
// A file is taken only when it reads whole and its record loads as a saved game loads at
// start-up (into a scratch launch over a store in memory: the same checks, nothing of the current
// game touched); anything else is refused with a reason. Replacing the current game keeps it first
// as a file of the same form beside the store (the previous generation), so one import can be
// undone by importing that file.
//
// Purchases: the file carries only consumed purchases, and an import marks each consumed on this
// device's ledger (adding the ones it does not know), so a pack credited in the moved record is
// never credited again here; this device's own purchases still on their way are left as they are
// and credited once, into the game that is current when they arrive.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/services/date_time.h"

namespace nf::services {
class Clock;
class Log;
class PrefsStore;
class PurchaseLedger;
}  // namespace nf::services

namespace nf::persistence {

class SaveTransfer {
  public:
    static constexpr std::string_view kMagic = "NINEFOLD SAVED GAME";
    static constexpr int kFormat = 1;
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr std::size_t kMaxPurchases = 10'000;
    static constexpr std::string_view kFileSuffix = ".ninefold";
    // The current game kept before an import, beside the store's file.
    static constexpr std::string_view kBeforeImportSuffix = ".before-import";

    // What a file holds, read whole and checked.
    struct Contents {
        float version = 0;
        std::string date;       // the record's save date, as stored
        std::string record;     // the record as stored (Base64 of its UTF-16 text)
        std::string groupMark;  // the game-play group's mark
        std::vector<std::pair<std::string, std::string>> settings;
        std::vector<std::pair<std::string, std::string>> consumed;  // token, product
        // From the record, once it has loaded: what the player is shown before replacing.
        int credit = 0;
        std::string dateSaved;
    };
    using Read = std::variant<Contents, std::string>;  // the contents, or why the file is refused

    // The store's saved game as a file's bytes; nothing when the store holds no saved game.
    static std::optional<std::string> write(const services::PrefsStore& prefs,
                                            const services::PurchaseLedger* ledger);
    // Reads a file's bytes and loads its record into a scratch launch: the contents, or the
    // refusal's reason in plain words.
    static Read read(std::string_view bytes, services::Clock& clock, services::Log& log);
    // Replaces the store's saved game, settings and consumed purchases with `contents`, after
    // keeping the current game in `keepAs` (when given). False, with the reason in `error`, when
    // the current game could not be kept or the store refused the write (then nothing changed).
    static bool replace(services::PrefsStore& prefs, services::PurchaseLedger* ledger,
                        const Contents& contents,
                        const std::optional<std::filesystem::path>& keepAs, std::string& error);

    // Puts back the game the last import replaced (`kept`, read from `keptPath` and checked),
    // keeping the current game at `keptPath` in its stead, so an undo can itself be undone. False,
    // with the reason in `error`, when it could not (the kept file is then where it was).
    static bool undo(services::PrefsStore& prefs, services::PurchaseLedger* ledger,
                     const Contents& kept, const std::filesystem::path& keptPath,
                     std::string& error);

    // A moved game's file read as a plain file only (no link, folder, pipe or device), at most one
    // byte past kMaxFileBytes (so that read() can tell a file too large); nothing when unreadable.
    static std::optional<std::string> readFile(const std::filesystem::path& path);
    // Writes `bytes` to `path` whole: under another name first, then renamed into place, so a
    // write cut short never leaves half a file there. False when either step failed.
    static bool writeWhole(const std::filesystem::path& path, const std::string& bytes);
    // The file beside a store's file in which an import keeps the game it replaced.
    static std::filesystem::path beforeImportPath(const std::filesystem::path& store);
    // CRC-32 (the zlib polynomial) of `bytes`.
    static std::uint32_t crc32(std::string_view bytes);
};

}  // namespace nf::persistence
