#include "registry_db.h"

#include <pthread.h>
#include <unistd.h>

#include "time_convert.h"
#include "win/detail/user_folders.h"
#include "win/system/registry.h"

namespace win::system {
namespace {

constexpr int kBusyTimeoutMs = 15000;

// Runs on each new connection, so each part must be harmless when repeated. The roots take
// explicit ids up to 6, and AUTOINCREMENT goes on from the largest, so the first key created gets
// 7.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS keys(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  parent INTEGER NOT NULL,
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  class TEXT NOT NULL DEFAULT '',
  volatile INTEGER NOT NULL DEFAULT 0,
  written INTEGER NOT NULL,
  UNIQUE(parent, fold));
CREATE TABLE IF NOT EXISTS vals(
  key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  PRIMARY KEY(key, fold));
INSERT OR IGNORE INTO keys(id, parent, name, fold, written) VALUES
  (1, 0, 'HKEY_CLASSES_ROOT', 'HKEY_CLASSES_ROOT', 0),
  (2, 0, 'HKEY_CURRENT_USER', 'HKEY_CURRENT_USER', 0),
  (3, 0, 'HKEY_LOCAL_MACHINE', 'HKEY_LOCAL_MACHINE', 0),
  (4, 0, 'HKEY_USERS', 'HKEY_USERS', 0),
  (6, 0, 'HKEY_CURRENT_CONFIG', 'HKEY_CURRENT_CONFIG', 0);
PRAGMA user_version = 1;
)";

RegistryDatabase gDatabase;

int SetUpOnce(sqlite3* db) {
  // These come before the transaction: SQLite refuses to enter WAL mode inside one and ignores
  // foreign_keys there. foreign_keys lasts only as long as the connection, and the cascade from
  // keys to vals depends on it.
  int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;", nullptr,
                        nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  // The connection is not in db_ yet, so TakePrepared turns it down and BEGIN and COMMIT use
  // private statements. None is left behind if Open has to close it.
  WriteTransaction transaction(db);
  rc = transaction.begun();
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = transaction.Commit();
  return rc;
}

// Switching a new file to WAL takes the file's lock without the busy handler, so a
// second process opening the registry at that moment is told "busy": it tries again
// within the busy time-out.
int PrepareDatabase(sqlite3* db) {
  constexpr int kPauseMs = 5;
  int rc = SetUpOnce(db);
  // The mask reduces extended codes to the primary one: SQLITE_BUSY_RECOVERY, 261, gives 5,
  // SQLITE_BUSY. Only the pauses count towards the limit, so there are at most 15000 / 5 = 3000
  // retries.
  for (int waited = 0; (rc & 0xFF) == SQLITE_BUSY && waited < kBusyTimeoutMs; waited += kPauseMs) {
    usleep(kPauseMs * 1000);
    rc = SetUpOnce(db);
  }
  return rc;
}

}  // namespace

std::recursive_mutex& RegistryDatabase::Mutex() {
  // Never deleted, so code that runs during static destruction can still lock it.
  static std::recursive_mutex* mutex = new std::recursive_mutex;
  return *mutex;
}

// Open turns extended codes on, so only the low byte is compared: SQLITE_IOERR_READ, 266, becomes
// 10 and takes the default. A lock wait that timed out ends there too.
LONG RegistryDatabase::ErrorFrom(int sqliteResult) {
  switch (sqliteResult & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return ERROR_SUCCESS;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return ERROR_REGISTRY_CORRUPT;
    case SQLITE_FULL:
      return ERROR_DISK_FULL;
    case SQLITE_NOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_REGISTRY_IO_FAILED;
  }
}

RegistryDatabase& RegistryDatabase::Instance() { return gDatabase; }

void RegistryDatabase::Close() {
  // A connection must not cross a fork; the child's copy is dropped unused,
  // with the statements prepared on it.
  if (!inherited_) {
    // Finalises statements even when marked in use, so no Statement may be alive when Open()
    // replaces the connection.
    for (auto& [sql, prepared] : prepared_) sqlite3_finalize(prepared.stmt);
    sqlite3_close_v2(db_);
  }
  prepared_.clear();
  db_ = nullptr;
  inherited_ = false;
}

sqlite3_stmt* RegistryDatabase::TakePrepared(sqlite3* db, std::string_view sql) {
  if (!db || db != db_) return nullptr;
  auto found = prepared_.find(sql);
  if (found == prepared_.end()) {
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare is not stored, so the same text is tried afresh next time.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) return nullptr;
    found = prepared_.emplace(std::string(sql), Prepared{stmt, false}).first;
  }
  // A nested Statement with the same SQL would reset the outer one's cursor; nullptr makes it
  // prepare its own.
  if (found->second.inUse) return nullptr;
  found->second.inUse = true;
  return found->second.stmt;
}

void RegistryDatabase::GivePrepared(sqlite3_stmt* stmt) {
  // Reset also ends the read that a half-stepped SELECT holds open, and clearing the bindings
  // keeps old parameters out of the next use.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  for (auto& [sql, prepared] : prepared_)
    if (prepared.stmt == stmt) prepared.inUse = false;
}

RegistryDatabase* RegistryDatabase::Open(LONG& error) {
  const std::string path = win::detail::RegistryDatabasePath();
  RegistryDatabase& d = gDatabase;
  if (d.db_ && d.path_ == path && !d.inherited_) return &d;
  if (d.db_) d.Close();
  // A child marks the connection it inherits, instead of every call asking
  // for the process id.
  static const bool watching = pthread_atfork(nullptr, nullptr, [] { gDatabase.inherited_ = true; }) == 0;
  // The handler is registered once, by the static's first initialisation. A failure is remembered,
  // so later calls that need a new connection fail as well.
  if (!watching) {
    error = ERROR_NOT_ENOUGH_MEMORY;
    return nullptr;
  }
  if (!win::detail::EnsureFolder(win::detail::UserDataFolder())) {
    error = ERROR_REGISTRY_IO_FAILED;
    return nullptr;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    rc = PrepareDatabase(db);
  }
  if (rc != SQLITE_OK) {
    error = ErrorFrom(rc);
    // sqlite3_open_v2 usually returns a handle even when it fails, and that must be closed too;
    // closing null does nothing.
    sqlite3_close_v2(db);
    return nullptr;
  }
  // Set only after preparation succeeded, so a failed Open leaves db_ null and the next call
  // starts over.
  d.db_ = db;
  d.path_ = path;
  return &d;
}

Statement::Statement(sqlite3* db, const char* sql) {
  stmt_ = RegistryDatabase::Instance().TakePrepared(db, sql);
  kept_ = stmt_ != nullptr;
  if (!kept_ && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
}

Statement::~Statement() {
  if (kept_)
    RegistryDatabase::Instance().GivePrepared(stmt_);
  else
    sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, int64_t value) {
  if (stmt_) sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may be passed.
  if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::BindBlob(int index, const void* data, size_t size) {
  // A zero-length blob still binds as a blob, never as NULL.
  if (stmt_) sqlite3_bind_blob64(stmt_, index, size ? data : "", size, SQLITE_TRANSIENT);
  return *this;
}

// A statement that failed to prepare reports here, which lets callers chain Bind calls unchecked.
// The column readers make no such check and need a preceding SQLITE_ROW.
int Statement::Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }

int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
  // Fetched before the byte count, which then measures this UTF-8 form and keeps embedded zero
  // bytes. NULL reads as an empty string.
  const auto* text = sqlite3_column_text(stmt_, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, column)) : std::string();
}

std::string Statement::Blob(int column) const {
  const void* data = sqlite3_column_blob(stmt_, column);
  return data ? std::string(static_cast<const char*>(data), sqlite3_column_bytes(stmt_, column)) : std::string();
}

namespace {
// The result of a statement without rows, as sqlite3_exec gives it.
int Run(sqlite3* db, const char* sql) {
  Statement statement(db, sql);
  if (!statement.ok()) return sqlite3_errcode(db);
  const int rc = statement.Step();
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}
}  // namespace

// IMMEDIATE takes the write lock at the start, so a transaction that reads first cannot fail later
// when it turns to writing.
WriteTransaction::WriteTransaction(sqlite3* db) : db_(db) { begun_ = Run(db_, "BEGIN IMMEDIATE"); }

WriteTransaction::~WriteTransaction() {
  if (begun_ == SQLITE_OK && !done_) Run(db_, "ROLLBACK");
}

int WriteTransaction::Commit() {
  const int rc = Run(db_, "COMMIT");
  // A failed COMMIT leaves done_ false, so the caller may try again, or else the destructor rolls
  // back.
  if (rc == SQLITE_OK) done_ = true;
  return rc;
}

int64_t CurrentFileTimeTicks() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return FileTimeTicksFromTimespec(ts);
}

}  // namespace win::system
