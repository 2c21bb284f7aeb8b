/*
 * Tracks each image upload through three stages held in one SQLite row: begun with a token hash
 * and no bytes, filled, then completed. Begin inserts the row, Fill stores the bytes and clears
 * the hash, and Complete sets the flag that Read and Completed require. Fill and Complete test the
 * stage before them within their own UPDATE, and the number of changed rows tells whether the step
 * took place.
 */
#include "apps/dev-server/state/ImageTable.h"

#include "apps/dev-server/state/SqlStatement.h"

namespace DevServer {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS images(
  image_id TEXT PRIMARY KEY, user_id INTEGER NOT NULL, kind TEXT NOT NULL, token_hash TEXT,
  bytes BLOB, etag TEXT, content_type TEXT, created_at INTEGER NOT NULL, filled_at INTEGER,
  completed INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS images_by_user ON images(user_id, kind);
)sql";

}  // namespace

ImageTable::ImageTable(StateStore& store) : store_(store) {
    store_.WithDatabase([](sqlite3* db) { SqlStatement::Execute(db, kSchema); });
}

bool ImageTable::Begin(const std::string& imageId, std::int64_t userId, const std::string& kind,
                       const std::string& tokenHash, std::int64_t nowMs) {
    bool begun = false;
    store_.Transact([&](sqlite3* db) {
        // Drops stale unfilled uploads of all users first, so that expired ones no longer count
        // towards the limit below. With nowMs 10,000,000 the bound is 6,400,000; a row created
        // exactly then stays.
        SqlStatement(db, "DELETE FROM images WHERE bytes IS NULL AND created_at < ?1")
            .Bind(1, nowMs - kPendingLifetimeMs)
            .Run();
        {
            SqlStatement open(db, "SELECT COUNT(*) FROM images WHERE user_id = ?1 AND bytes IS NULL");
            open.Bind(1, userId);
            // Filled uploads don't count. With 19 open the insert goes ahead, with 20 it is
            // refused; the return leaves only the lambda, so begun stays false.
            if (open.Step() && open.Int(0) >= kMaxOpenUploads) return;
        }
        SqlStatement(db,
                     "INSERT INTO images(image_id, user_id, kind, token_hash, created_at) VALUES(?1, ?2, ?3, ?4, ?5)")
            .Bind(1, imageId)
            .Bind(2, userId)
            .Bind(3, kind)
            .Bind(4, tokenHash)
            .Bind(5, nowMs)
            .Run();
        begun = true;
    });
    return begun;
}

bool ImageTable::Fill(const std::string& imageId, const std::string& tokenHash, const std::string& bytes,
                      const std::string& contentType, const std::string& etag, std::int64_t nowMs) {
    bool filled = false;
    store_.WithDatabase([&](sqlite3* db) {
        // Match and change are one statement, so a token works once: afterwards token_hash is
        // NULL, which equals nothing in SQL. A wrong token, an unknown id and a repeated fill all
        // give false.
        SqlStatement update(db,
                            "UPDATE images SET bytes = ?3, content_type = ?4, etag = ?5, filled_at = ?6, "
                            "token_hash = NULL WHERE image_id = ?1 AND token_hash = ?2 AND bytes IS NULL");
        update.Bind(1, imageId).Bind(2, tokenHash).BindBlob(3, bytes).Bind(4, contentType).Bind(5, etag);
        update.Bind(6, nowMs).Run();
        filled = update.Changes() == 1;
    });
    return filled;
}

bool ImageTable::Complete(const std::string& imageId, std::int64_t userId) {
    bool completed = false;
    store_.WithDatabase([&](sqlite3* db) {
        // Completing an already completed image returns true again: the condition doesn't test the
        // flag, and SQLite counts a matched row as changed even when its value stays the same.
        SqlStatement update(db,
                            "UPDATE images SET completed = 1 WHERE image_id = ?1 AND user_id = ?2 AND "
                            "bytes IS NOT NULL");
        update.Bind(1, imageId).Bind(2, userId).Run();
        completed = update.Changes() == 1;
    });
    return completed;
}

std::optional<std::string> ImageTable::NewestFilled(std::int64_t userId, const std::string& kind) {
    std::optional<std::string> imageId;
    store_.WithDatabase([&](sqlite3* db) {
        // Completing an image takes it out of this result, so the next older filled one comes up.
        SqlStatement query(db,
                           "SELECT image_id FROM images WHERE user_id = ?1 AND kind = ?2 AND bytes IS NOT NULL AND "
                           "completed = 0 ORDER BY filled_at DESC LIMIT 1");
        query.Bind(1, userId).Bind(2, kind);
        if (query.Step()) imageId = query.Text(0);
    });
    return imageId;
}

std::vector<std::string> ImageTable::Completed(std::int64_t userId, const std::string& kind) {
    std::vector<std::string> ids;
    store_.WithDatabase([&](sqlite3* db) {
        // Oldest filled first; the id settles equal times so that the order stays stable.
        SqlStatement query(db,
                           "SELECT image_id FROM images WHERE user_id = ?1 AND kind = ?2 AND completed = 1 "
                           "ORDER BY filled_at, image_id");
        query.Bind(1, userId).Bind(2, kind);
        while (query.Step()) ids.push_back(query.Text(0));
    });
    return ids;
}

std::optional<ImageTable::Stored> ImageTable::Read(const std::string& imageId) {
    std::optional<Stored> stored;
    store_.WithDatabase([&](sqlite3* db) {
        SqlStatement query(db, "SELECT bytes, etag, content_type FROM images WHERE image_id = ?1 AND completed = 1");
        query.Bind(1, imageId);
        if (query.Step()) stored = Stored{query.Text(0), query.Text(1), query.Text(2)};
    });
    return stored;
}

}  // namespace DevServer
