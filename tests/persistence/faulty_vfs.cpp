/*
 * Puts a second SQLite VFS in front of the default one and registers it under its own name.
 * Opening a file through it makes a two-part handle, the shim's part followed by the default VFS's
 * part, with a method table whose functions pass calls on to the second part. Writes and syncs
 * first look at process-wide atomic switches, so a test can turn a fault on or off while a
 * database is open. install() must run before a store opens a file by the shim's name.
 */
#include "faulty_vfs.h"

#include <atomic>

namespace nf::persistence::testing {

namespace {

// SQLite keeps its VFS registry process-wide, so the shim's switches are process-wide too.
std::atomic<int> writeFault{SQLITE_OK};
std::atomic<int> syncFault{SQLITE_OK};
std::atomic<long long> logLimit{0};
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs shimVfs;

// SQLite handles this object through a pointer to its first member, so base must stay first for
// the casts between sqlite3_file* and ShimFile* to hold.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool isLog;
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

int shimClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int shimRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return real(f)->pMethods->xRead(real(f), buf, n, off);
}
int shimWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    if (const int fault = writeFault.load(); fault != SQLITE_OK)
        return fault;
    // The limit applies to where the write ends, not to the bytes written so far. With a limit of
    // 4096, 96 bytes at offset 4000 pass and 97 are refused; rewriting an earlier part of the log
    // still works.
    if (const long long limit = logLimit.load();
        limit > 0 && reinterpret_cast<ShimFile*>(f)->isLog && off + n > limit)
        return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buf, n, off);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int shimSync(sqlite3_file* f, int flags) {
    if (const int fault = syncFault.load(); fault != SQLITE_OK)
        return fault;
    return real(f)->pMethods->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int shimLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int shimUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int shimCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int shimSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int shimDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int shimShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int shimFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
    return real(f)->pMethods->xFetch(real(f), off, n, out);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), off, p);
}

const sqlite3_io_methods shimMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // The default VFS's handle starts right behind the shim's, in the extra room that szOsFile
    // asks SQLite to allocate.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->isLog = (flags & SQLITE_OPEN_WAL) != 0;
    const int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
    // SQLite calls a file's methods through this pointer; null marks the file as not open.
    file->pMethods = (rc == SQLITE_OK && shim->real->pMethods != nullptr) ? &shimMethods : nullptr;
    return rc;
}

}  // namespace

void FaultyVfs::install() {
    // A set realVfs means the shim is registered already, so repeated calls from several tests
    // change nothing.
    if (realVfs != nullptr)
        return;
    realVfs = sqlite3_vfs_find(nullptr);
    shimVfs = *realVfs;  // every other call goes straight to the default VFS
    shimVfs.zName = kName;
    // SQLite allocates this many bytes per file, so it must cover both parts of the handle that
    // shimOpen lays out.
    shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
    shimVfs.xOpen = shimOpen;
    shimVfs.pNext = nullptr;
    sqlite3_vfs_register(&shimVfs, 0);
}

void FaultyVfs::failWrites(int sqliteCode) {
    writeFault = sqliteCode;
}
void FaultyVfs::failSyncs(int sqliteCode) {
    syncFault = sqliteCode;
}
void FaultyVfs::limitLog(long long bytes) {
    logLimit = bytes;
}

}  // namespace nf::persistence::testing
