#pragma once

#include "engine/services/KeyValueStore.h"
#include "engine/services/WallClock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct sqlite3;

namespace Engine {

class SqliteStatement;

/// The save database `<dataDir>/save.db`: the key-value store of player data, and the file the local
/// analytics events live in (see SqliteAnalytics).
///
/// Every write is one committed, synced transaction: once SetAll returns true, a crash or power cut
/// loses nothing, and a crash or failure before leaves the values as they were. Opening never fails.
/// A file that is not a readable save database is renamed to `save.db.corrupt-YYYYMMDD-HHMMSS` (UTC;
/// `-1`, `-2`... if taken) and a fresh one is created; if no file can be used at all, the data lives
/// in memory for this run. A file that opens but cannot be written (read-only file, folder or mount,
/// full disk) is found at open or at the first failed write; reading goes on, and every write is
/// tried again. Each of these cases writes one log line.
class SqliteDatabase final : public KeyValueStore {
public:
    /// Creates `dataDir` (and its parents) when missing. `clock` stamps the name of a set-aside file.
    explicit SqliteDatabase(const std::filesystem::path& dataDir,
                            WallClock clock = std::chrono::system_clock::now);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    int GetInt(const std::string& key, int fallback) const override;
    std::string GetString(const std::string& key, const std::string& fallback) const override;
    bool SetAll(const StoredValues& values) override;
    bool HasKey(const std::string& key) const override;
    bool CanSave() const override { return persistent_ && !writeFailing_; }

    /// Runs `writes` in one transaction, committed only if it returns an empty string (else its
    /// message says what failed); `what` names the write in the log. True once committed.
    bool Transaction(const std::string& what, const std::function<std::string()>& writes);

    /// False when the data lives in memory only and will be gone after this run.
    bool IsPersistent() const { return persistent_; }
    /// `<dataDir>/save.db`, whether or not it could be used.
    const std::filesystem::path& FilePath() const { return filePath_; }
    /// The open connection for companions that keep their own tables here; null only if even an
    /// in-memory database could not be made. Owned by this object.
    sqlite3* Handle() const { return db_.get(); }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    enum class OpenOutcome { Opened, Unreadable, Failed };
    struct OpenResult {
        OpenOutcome outcome;
        std::string reason;
    };

    std::string Open(const std::filesystem::path& dataDir);
    OpenResult OpenFile();
    OpenResult Prepare();
    static OpenOutcome OutcomeOf(int errorCode);
    std::string RecoverUnreadable(const std::string& reason);
    std::string FallBackToMemory(const std::string& problem);
    std::filesystem::path FreeAsideName() const;
    std::string ProbeWrites();
    std::string Commit();
    void NoteWriteOutcome(const std::string& what, const std::string& problem);
    bool Find(const std::string& key, SqliteStatement& query) const;

    std::filesystem::path filePath_;
    WallClock clock_;
    std::unique_ptr<sqlite3, Closer> db_;
    bool persistent_ = false;
    bool writeFailing_ = false;
};

}  // namespace Engine
