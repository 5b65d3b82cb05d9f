// Registry writes and reads against the floor of SQLite itself on the same
// schema: one prepared statement per call, each write its own transaction,
// in WAL mode with synchronous=NORMAL as the registry's file is.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win/system/registry.h"

namespace {

// Times single-value writes and reads through the registry calls and through hand-written SQLite
// statements. Both sides cycle through the same small set of names and keep their files in one
// temporary folder, which is created on first use. The read benchmarks store all the names before
// timing starts, so each timed lookup finds a row. Setup and teardown sit in the constructors and
// destructors of two structs, outside the timed loops.
constexpr int kNames = 100;

// A fresh folder for the registry and the peer's file, made once.
const std::string& Folder() {
  // The static initialiser runs once per process, so the benchmarks share one folder. The
  // environment variable is set here, which is why callers must come through this function before
  // their first registry call.
  static const std::string folder = [] {
    char pattern[] = "/tmp/registry-bench-XXXXXX";
    std::string made = mkdtemp(pattern);
    setenv("ZYL_USER_DATA", made.c_str(), 1);
    return made;
  }();
  return folder;
}

// Wraps the index so the set of names stays bounded: 5, 105 and 205 all give "Value5". After the
// first hundred writes, further ones replace existing values and the table stops growing.
std::string Name(int i) { return "Value" + std::to_string(i % kNames); }

struct OurKey {
  HKEY key = nullptr;
  OurKey() {
    // Called for its side effect: the user-data variable has to be set before the key is created
    // on the next line.
    Folder();
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Bench\\Settings", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                    nullptr, &key, nullptr);
  }
  ~OurKey() { RegCloseKey(key); }
};

void BM_RegistryWrite(benchmark::State& state) {
  OurKey k;
  int i = 0;
  for (auto _ : state) {
    const DWORD value = DWORD(i);
    if (RegSetValueExA(k.key, Name(i++).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value))
      state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_RegistryWrite)->Unit(benchmark::kMicrosecond);

void BM_RegistryRead(benchmark::State& state) {
  OurKey k;
  for (int i = 0; i < kNames; ++i) {
    const DWORD value = DWORD(i);
    RegSetValueExA(k.key, Name(i).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  }
  int i = 0;
  for (auto _ : state) {
    // The size is both input and output of the query, so it is set again for every call.
    DWORD value = 0, size = sizeof value, type = 0;
    if (RegQueryValueExA(k.key, Name(i++).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size))
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_RegistryRead)->Unit(benchmark::kMicrosecond);

// The registry's tables, with one key to hold the values.
struct Floor {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* select = nullptr;
  Floor() {
    const std::string path = Folder() + "/floor.sqlite3";
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count. A file left by an earlier call would make the CREATE TABLE statements fail.
    std::remove(path.c_str());
    sqlite3_open(path.c_str(), &db);
    // With foreign keys on, a row in vals needs its parent, so key 7 is inserted here, before the
    // prepared statements that use that id.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;"
                 "CREATE TABLE keys(id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER NOT NULL, name TEXT NOT NULL,"
                 " fold TEXT NOT NULL, class TEXT NOT NULL DEFAULT '', volatile INTEGER NOT NULL DEFAULT 0,"
                 " written INTEGER NOT NULL, UNIQUE(parent, fold));"
                 "CREATE TABLE vals(key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE, name TEXT NOT NULL,"
                 " fold TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(key, fold));"
                 "INSERT INTO keys(id, parent, name, fold, written) VALUES(7, 2, 'Settings', 'SETTINGS', 0);",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO vals(key, name, fold, type, data) VALUES(7, ?1, ?2, 4, ?3) "
                       "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data",
                       -1, &upsert, nullptr);
    sqlite3_prepare_v2(db, "SELECT type, data FROM vals WHERE key = 7 AND fold = ?1", -1, &select, nullptr);
  }
  ~Floor() {
    // Statements are finalised first, because sqlite3_close refuses to close a connection that
    // still has prepared ones.
    sqlite3_finalize(upsert);
    sqlite3_finalize(select);
    sqlite3_close(db);
  }
  // Stores under the upper-cased name, so "Value7" conflicts on "VALUE7" and the second write
  // updates the row. No BEGIN is issued, so each step commits by itself.
  void Write(const std::string& name, DWORD value) {
    std::string fold = name;
    for (char& c : fold) c = char(std::toupper(static_cast<unsigned char>(c)));
    sqlite3_bind_text(upsert, 1, name.data(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert, 2, fold.data(), int(fold.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(upsert, 3, &value, sizeof value, SQLITE_TRANSIENT);
    sqlite3_step(upsert);
    // A statement must be reset before it can be bound again.
    sqlite3_reset(upsert);
  }
};

void BM_SqliteWrite(benchmark::State& state) {
  Floor floor;
  int i = 0;
  for (auto _ : state) {
    floor.Write(Name(i), DWORD(i));
    ++i;
  }
}
BENCHMARK(BM_SqliteWrite)->Unit(benchmark::kMicrosecond);

void BM_SqliteRead(benchmark::State& state) {
  Floor floor;
  for (int i = 0; i < kNames; ++i) floor.Write(Name(i), DWORD(i));
  int i = 0;
  for (auto _ : state) {
    std::string fold = Name(i++);
    for (char& c : fold) c = char(std::toupper(static_cast<unsigned char>(c)));
    sqlite3_bind_text(floor.select, 1, fold.data(), int(fold.size()), SQLITE_TRANSIENT);
    DWORD value = 0;
    if (sqlite3_step(floor.select) == SQLITE_ROW)
      std::memcpy(&value, sqlite3_column_blob(floor.select, 1), sizeof value);
    // The reset also ends the read transaction, which would otherwise stay open after the row was
    // fetched.
    sqlite3_reset(floor.select);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_SqliteRead)->Unit(benchmark::kMicrosecond);

}  // namespace
