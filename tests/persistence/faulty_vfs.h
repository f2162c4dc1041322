#pragma once
// FaultyVfs: an SQLite VFS for tests that passes everything to the default one but can be told to
// refuse writes (as a full disk does) or syncs (as a failing device does), or to let the
// write-ahead log grow only so far (as a nearly full disk does). The preference store
// opens its file through it by name, so the store's real write path meets the fault.
#include <sqlite3.h>

namespace nf::persistence::testing {

class FaultyVfs {
  public:
    static constexpr const char* kName = "nf-faulty";

    // Registers the VFS once per process (not as the default).
    static void install();
    // What the next writes and syncs of any file opened through the VFS do.
    static void failWrites(int sqliteCode);  // e.g. SQLITE_FULL; SQLITE_OK to stop failing
    static void failSyncs(int sqliteCode);   // e.g. SQLITE_IOERR_FSYNC
    // Writes that would make a -wal file longer than `bytes` fail with SQLITE_FULL; 0: no limit.
    static void limitLog(long long bytes);
    static void heal() {
        failWrites(SQLITE_OK);
        failSyncs(SQLITE_OK);
        limitLog(0);
    }
};

}  // namespace nf::persistence::testing
