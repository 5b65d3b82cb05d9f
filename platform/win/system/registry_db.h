// The registry database: one SQLite file per user (win::detail::RegistryDatabasePath),
// opened once per process and shared by every process of the system.
//
// Schema (version 1, PRAGMA user_version):
//   keys(id INTEGER PRIMARY KEY AUTOINCREMENT,  -- never reused, so a stale handle
//                                               -- finds its key gone
//        parent INTEGER NOT NULL,               -- 0 for a root
//        name TEXT NOT NULL,                    -- as created, UTF-8 of the 1252 name
//        fold TEXT NOT NULL,                    -- the name upper-cased in 1252, UTF-8;
//                                               -- what lookups compare
//        class TEXT NOT NULL DEFAULT '',
//        volatile INTEGER NOT NULL DEFAULT 0,   -- REG_OPTION_VOLATILE; kept like others
//        written INTEGER NOT NULL,              -- FILETIME of the last change
//        UNIQUE(parent, fold))
//   vals(key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,
//        name TEXT NOT NULL, fold TEXT NOT NULL,  -- as for keys; "" is the default value
//        type INTEGER NOT NULL,                 -- REG_SZ, REG_DWORD ...
//        data BLOB NOT NULL,                    -- the bytes as set, strings in 1252
//        PRIMARY KEY(key, fold))                -- rowid order is the order first set
// The roots are the keys 1 (HKEY_CLASSES_ROOT), 2 (HKEY_CURRENT_USER),
// 3 (HKEY_LOCAL_MACHINE), 4 (HKEY_USERS) and 6 (HKEY_CURRENT_CONFIG): the low bits of
// the predefined handle plus one.
//
// The file is in WAL mode with synchronous=NORMAL: readers never wait for a writer,
// each change is one BEGIN IMMEDIATE transaction, and a writer that finds the file
// locked by another process waits up to the busy timeout instead of failing.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "win/base.h"

namespace win::system {

class Statement;

// The process's connection. Lock() before any use; every call then runs under it.
class RegistryDatabase {
 public:
  // The open database, or nullptr with `error` set. Reopens after a fork or when
  // ZYL_USER_DATA now names another place.
  static RegistryDatabase* Open(LONG& error);
  static std::recursive_mutex& Mutex();

  sqlite3* handle() const { return db_; }
  // Windows code for an SQLite result.
  static LONG ErrorFrom(int sqliteResult);

  // The connection's prepared statement for `sql`, kept from call to call, or
  // nullptr when `db` is not the open connection or the statement is in use.
  sqlite3_stmt* TakePrepared(sqlite3* db, std::string_view sql);
  // Gives a statement from TakePrepared back, reset and unbound.
  void GivePrepared(sqlite3_stmt* stmt);
  static RegistryDatabase& Instance();

 private:
  void Close();
  struct Prepared {
    sqlite3_stmt* stmt;
    bool inUse;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  sqlite3* db_ = nullptr;
  std::string path_;
  bool inherited_ = false;  // set in a forked child: the parent's connection
  std::unordered_map<std::string, Prepared, Hash, std::equal_to<>> prepared_;
};

// A prepared statement with bound parameters: the connection's kept one,
// reset on destruction, else one of its own, finalised on destruction.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, std::string_view text);
  Statement& BindBlob(int index, const void* data, size_t size);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  int64_t Int(int column) const;
  std::string Text(int column) const;
  std::string Blob(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool kept_ = false;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back unless Commit() succeeded; the three
// statements are kept prepared like any other.
class WriteTransaction {
 public:
  explicit WriteTransaction(sqlite3* db);
  ~WriteTransaction();
  int begun() const { return begun_; }
  int Commit();

 private:
  sqlite3* db_;
  int begun_;
  bool done_ = false;
};

int64_t CurrentFileTimeTicks();

}  // namespace win::system
