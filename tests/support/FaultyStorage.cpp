/*
 * Puts a layer between SQLite and its default file system that counts changing operations and
 * makes the planned one fail. The constructor registers the layer as the default, so databases
 * opened afterwards get files whose calls pass through here to the real ones. Writes, truncations,
 * syncs and deletions ask Meets first; the other calls go straight on. Plan and count are
 * file-wide, so only one FaultyStorage may live at a time.
 */
#include "support/FaultyStorage.h"

#include <sqlite3.h>

#include <cstdlib>

namespace TestSupport {
namespace {

enum class Operation { Write, Truncate, Sync, Delete };

struct State {
    FaultPlan plan;
    int seen = 0;
    bool triggered = false;
    sqlite3_vfs* real = nullptr;
};

State state;

// True when the call must fail; never returns for a crash.
bool Meets(Operation operation) {
    // Skipped operations return before the count, so with syncsOnly and at = 2 the second sync is
    // hit however many writes come before it.
    if (state.plan.syncsOnly && operation != Operation::Sync) {
        return false;
    }
    ++state.seen;
    // With at = 3, a lasting fault fails operations 3, 4, 5 and so on; otherwise only the third
    // fails.
    const bool met = state.plan.lasting ? state.seen >= state.plan.at : state.seen == state.plan.at;
    if (!met) {
        return false;
    }
    state.triggered = true;
    if (state.plan.fault == StorageFault::Crash) {
        // _Exit runs no destructors or exit handlers, so SQLite gets no chance to roll back or
        // close its files.
        std::_Exit(FaultyStorage::CRASH_EXIT_CODE);
    }
    return true;
}

// The storage layer's own file sits right behind this one in the memory SQLite hands out.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file)->real;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    return Meets(Operation::Write) ? SQLITE_IOERR_WRITE
                                   : Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Meets(Operation::Truncate) ? SQLITE_IOERR_TRUNCATE : Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Meets(Operation::Sync) ? SQLITE_IOERR_FSYNC : Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}

// Version 1: no shared memory or memory mapping, which the rollback journal does not need.
const sqlite3_io_methods METHODS = {
    1,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int code = state.real->xOpen(state.real, name, shim->real, flags, outFlags);
    // SQLite calls xClose after a failed open if pMethods is set, so the shim copies the real
    // file's choice: null stays null and nothing is closed.
    shim->base.pMethods = shim->real->pMethods ? &METHODS : nullptr;
    return code;
}

// Deletion belongs to the file system, not to an open file, so it is hooked here and not in
// METHODS. It includes removing the rollback journal, which commits a transaction in SQLite's
// delete mode.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return Meets(Operation::Delete) ? SQLITE_IOERR_DELETE : state.real->xDelete(state.real, name, syncDir);
}

sqlite3_vfs shimVfs;

}  // namespace

FaultyStorage::FaultyStorage(const FaultPlan& plan) {
    state = State{plan, 0, false, sqlite3_vfs_find(nullptr)};
    // Copying the real entry keeps its path, time and randomness functions; only opening and
    // deleting are replaced below.
    shimVfs = *state.real;
    shimVfs.iVersion = 1;
    // SQLite allocates szOsFile bytes per file, so this must cover the shim and the real file
    // behind it.
    shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + state.real->szOsFile;
    shimVfs.zName = "faulty";
    shimVfs.pNext = nullptr;
    shimVfs.xOpen = Open;
    shimVfs.xDelete = Delete;
    sqlite3_vfs_register(&shimVfs, 1);
}

FaultyStorage::~FaultyStorage() {
    sqlite3_vfs_unregister(&shimVfs);
    // Registering the real layer again makes it the default for databases opened later.
    sqlite3_vfs_register(state.real, 1);
}

bool FaultyStorage::Triggered() const {
    return state.triggered;
}

}  // namespace TestSupport
