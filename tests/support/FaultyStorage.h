#pragma once

namespace TestSupport {

/// What the faulty storage does at the chosen operation.
enum class StorageFault {
    /// Ends the process on the spot, before the operation, as a kill would.
    Crash,
    /// Fails that one operation with an I/O error and carries on.
    IoError,
};

struct FaultPlan {
    StorageFault fault = StorageFault::Crash;
    /// The operation that meets the fault, counted from 1.
    int at = 1;
    /// Count syncs only, not writes, truncations and deletions.
    bool syncsOnly = false;
    /// Every operation from `at` on fails, as on a full disk or a read-only mount (IoError only).
    bool lasting = false;
};

/// While it lives, every SQLite database opened counts its file writes, truncations, syncs and
/// deletions and meets the planned fault. Databases opened under it must be closed before it goes away.
class FaultyStorage {
public:
    static constexpr int CRASH_EXIT_CODE = 77;

    explicit FaultyStorage(const FaultPlan& plan);
    ~FaultyStorage();
    FaultyStorage(const FaultyStorage&) = delete;
    FaultyStorage& operator=(const FaultyStorage&) = delete;

    /// True once the fault was met.
    bool Triggered() const;
};

}  // namespace TestSupport
