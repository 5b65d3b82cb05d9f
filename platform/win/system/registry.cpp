/*
 * Implements the registry calls on an SQLite database, with a `keys` table that forms a tree
 * through parent ids and a `vals` table for the values. A call that needs the database creates a
 * Call, which takes the process's lock and opens the database, then turns the handle into a key id
 * and runs its statements. Changes run inside a WriteTransaction made after the Call, and Finish
 * commits it only when the steps before it succeeded. Names are looked up by their folded form and
 * handed back in their stored spelling. Text is 1252 at the calls and UTF-8 in the database.
 */
#include "win/system/registry.h"

#include <cstring>
#include <optional>
#include <unordered_set>
#include <vector>

#include "ansi.h"
#include "registry_db.h"
#include "time_convert.h"

using win::system::RegistryDatabase;
using win::system::Statement;
using win::system::WriteTransaction;

namespace {

// Compared with the length of the 1252 text, before the conversion to UTF-8 can make it longer.
constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxValueNameLength = 16383;

// An open key: our own object; the handle is its address.
struct OpenKey {
  // Row id in `keys`. The row can be deleted while the handle is open, which is why Resolve asks
  // for it again.
  int64_t id;
};

// The handles given out and not yet closed, guarded by RegistryDatabase::Mutex(). A handle is
// looked up here before it is used as a pointer. The set is never freed, so it still works while
// the process exits.
std::unordered_set<OpenKey*>& OpenKeys() {
  static auto* keys = new std::unordered_set<OpenKey*>;
  return *keys;
}

std::optional<int64_t> RootId(HKEY key) {
  const auto value = reinterpret_cast<uintptr_t>(key);
  const auto low = static_cast<uint32_t>(value);
  // The predefined keys are 32-bit values widened with their sign, so 0x80000001 is
  // 0xFFFFFFFF80000001 in 64 bits. The upper half must match that, or an object whose address
  // merely ends in 0x80000001 would pass for a root.
  if (value != static_cast<uintptr_t>(static_cast<intptr_t>(static_cast<int32_t>(low)))) return std::nullopt;
  switch (low) {
    case 0x80000000u:
    case 0x80000001u:
    case 0x80000002u:
    case 0x80000003u:
    case 0x80000005u:
      // Gives the fixed row ids of the roots: 0x80000002 becomes 3 and 0x80000005 becomes 6.
      // DeleteKey relies on these ids staying at 6 or below.
      return static_cast<int64_t>(low - 0x80000000u) + 1;
    default:
      return std::nullopt;
  }
}

// The form under which names are compared. Inserts and lookups must both use it, or a stored row
// would not be found again.
std::string Fold(std::string_view ansiName) { return win::system::Utf8FromAnsi(win::system::AnsiUpper(ansiName)); }

// Runs one registry call: holds the process's lock and the open database.
class Call {
 public:
  // The lock is taken in the initializer list, so it is already held when the body opens the
  // database.
  Call() : lock_(RegistryDatabase::Mutex()) { database_ = RegistryDatabase::Open(error_); }
  // To be checked before db(), which follows the database pointer without a test of its own.
  bool ok() const { return database_ != nullptr; }
  LONG error() const { return error_; }
  sqlite3* db() const { return database_->handle(); }

  // The key id behind a handle, checking that the key still exists.
  LONG Resolve(HKEY key, int64_t& id) {
    if (LONG error = Identify(key, id)) return error;
    // Roots skip the query because DeleteKey never removes them.
    return RootId(key) ? ERROR_SUCCESS : Exists(id);
  }

  // The key id behind a handle, without asking the database.
  static LONG Identify(HKEY key, int64_t& id) {
    if (auto root = RootId(key)) {
      id = *root;
      return ERROR_SUCCESS;
    }
    auto* open = reinterpret_cast<OpenKey*>(key);
    // The lookup comes before the pointer is followed, so a closed or made-up handle gives an
    // error and not a read of freed memory.
    if (!key || !OpenKeys().count(open)) return ERROR_INVALID_HANDLE;
    id = open->id;
    return ERROR_SUCCESS;
  }

  // ERROR_KEY_DELETED once another handle or process deleted the key.
  LONG Exists(int64_t id) {
    Statement exists(db(), "SELECT 1 FROM keys WHERE id = ?1");
    const int rc = exists.Bind(1, id).Step();
    if (rc == SQLITE_DONE) return ERROR_KEY_DELETED;
    return rc == SQLITE_ROW ? ERROR_SUCCESS : RegistryDatabase::ErrorFrom(rc);
  }

 private:
  std::lock_guard<std::recursive_mutex> lock_;
  RegistryDatabase* database_ = nullptr;
  LONG error_ = ERROR_SUCCESS;
};

// Splits "a\b\c" into names; empty input gives none. A leading, doubled or over-long
// name is ERROR_BAD_PATHNAME / ERROR_INVALID_PARAMETER; one trailing backslash is allowed.
LONG SplitPath(LPCSTR subKey, std::vector<std::string_view>& names) {
  // The names point into `subKey` and are good only as long as that text. "a\b\" gives {"a", "b"}.
  names.clear();
  if (!subKey || !*subKey) return ERROR_SUCCESS;
  std::string_view rest(subKey);
  if (rest.front() == '\\') return ERROR_BAD_PATHNAME;
  if (rest.back() == '\\') rest.remove_suffix(1);
  while (!rest.empty()) {
    const size_t slash = rest.find('\\');
    std::string_view name = rest.substr(0, slash);
    if (name.empty()) return ERROR_BAD_PATHNAME;
    if (name.size() > kMaxKeyNameLength) return ERROR_INVALID_PARAMETER;
    names.push_back(name);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return ERROR_SUCCESS;
}

// The child of `parent` called `name`: its id, or 0 when there is none.
LONG FindChild(sqlite3* db, int64_t parent, std::string_view name, int64_t& child) {
  // A missing child is no error: the call succeeds with `child` 0, which no key uses because ids
  // start at 1. An error therefore means that the database failed.
  Statement find(db, "SELECT id FROM keys WHERE parent = ?1 AND fold = ?2");
  const int rc = find.Bind(1, parent).Bind(2, Fold(name)).Step();
  if (rc == SQLITE_ROW) {
    child = find.Int(0);
    return ERROR_SUCCESS;
  }
  child = 0;
  return rc == SQLITE_DONE ? ERROR_SUCCESS : RegistryDatabase::ErrorFrom(rc);
}

LONG Walk(sqlite3* db, int64_t start, LPCSTR subKey, int64_t& id) {
  std::vector<std::string_view> names;
  if (LONG error = SplitPath(subKey, names)) return error;
  // An empty path leaves the start key itself, so opening a key without a subkey name gives a
  // second handle to the same key.
  id = start;
  for (std::string_view name : names) {
    int64_t child = 0;
    if (LONG error = FindChild(db, id, name, child)) return error;
    if (!child) return ERROR_FILE_NOT_FOUND;
    id = child;
  }
  return ERROR_SUCCESS;
}

HKEY NewHandle(int64_t id) {
  // Belongs to the caller until RegCloseKey. A root opened by way of an empty path gets such an
  // object too, and RootId does not recognise that handle.
  auto* open = new OpenKey{id};
  OpenKeys().insert(open);
  return reinterpret_cast<HKEY>(open);
}

LONG Touch(sqlite3* db, int64_t id) {
  Statement touch(db, "UPDATE keys SET written = ?2 WHERE id = ?1");
  const int rc = touch.Bind(1, id).Bind(2, win::system::CurrentFileTimeTicks()).Step();
  return rc == SQLITE_DONE ? ERROR_SUCCESS : RegistryDatabase::ErrorFrom(rc);
}

LONG Finish(WriteTransaction& transaction, LONG error) {
  // `error` is the outcome of the caller's last step, already run when this is entered. A failure
  // returns without a commit.
  if (error != ERROR_SUCCESS) return error;
  return RegistryDatabase::ErrorFrom(transaction.Commit());
}

// Copies `text` (1252) and its zero into a buffer of `*length` characters; on success
// *length is the count without the zero.
LONG CopyName(const std::string& text, LPSTR buffer, LPDWORD length) {
  if (!length || !buffer) return ERROR_INVALID_PARAMETER;
  // "Name" needs a *length of at least 5 and sets it to 4. When the buffer is too small, *length
  // keeps the caller's value.
  if (text.size() + 1 > *length) return ERROR_MORE_DATA;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  *length = static_cast<DWORD>(text.size());
  return ERROR_SUCCESS;
}

}  // namespace

// Options and access rights are ignored, so a handle opened for reading can also write. *result is
// cleared first and stays null on every failure after that.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Call call;
  if (!call.ok()) return call.error();
  int64_t start = 0;
  if (LONG error = call.Resolve(key, start)) return error;
  int64_t id = 0;
  if (LONG error = Walk(call.db(), start, subKey, id)) return error;
  *result = NewHandle(id);
  return ERROR_SUCCESS;
}

LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result) { return RegOpenKeyExA(key, subKey, 0, KEY_ALL_ACCESS, result); }

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR keyClass, DWORD options, REGSAM, LPSECURITY_ATTRIBUTES,
                     PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::vector<std::string_view> names;
  if (LONG error = SplitPath(subKey, names)) return error;
  Call call;
  if (!call.ok()) return call.error();
  // One transaction covers the whole path: if a later name fails, the keys added for earlier ones
  // are not committed.
  WriteTransaction transaction(call.db());
  if (transaction.begun() != SQLITE_OK) return RegistryDatabase::ErrorFrom(transaction.begun());
  int64_t id = 0;
  if (LONG error = call.Resolve(key, id)) return error;
  bool created = false;
  // With "a\b\c" and just "a" present, "b" and "c" are inserted, both with the class and volatile
  // flag of this call. An empty path opens the key itself.
  for (std::string_view name : names) {
    int64_t child = 0;
    if (LONG error = FindChild(call.db(), id, name, child)) return error;
    if (!child) {
      Statement insert(call.db(),
                       "INSERT INTO keys(parent, name, fold, class, volatile, written) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
      const int rc = insert.Bind(1, id)
                         .Bind(2, win::system::Utf8FromAnsi(name))
                         .Bind(3, Fold(name))
                         .Bind(4, win::system::Utf8FromAnsi(keyClass ? keyClass : ""))
                         .Bind(5, (options & REG_OPTION_VOLATILE) ? 1 : 0)
                         .Bind(6, win::system::CurrentFileTimeTicks())
                         .Step();
      if (rc != SQLITE_DONE) return RegistryDatabase::ErrorFrom(rc);
      // Read right after the insert, as it gives the last row inserted on this connection.
      child = sqlite3_last_insert_rowid(call.db());
      // The parent has gained a subkey, so its write time moves as well.
      if (LONG error = Touch(call.db(), id)) return error;
      // Below a new key nothing can exist yet, so once this is set the last key of the path is new
      // too.
      created = true;
    }
    id = child;
  }
  if (LONG error = Finish(transaction, ERROR_SUCCESS)) return error;
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(id);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result) {
  return RegCreateKeyExA(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LONG RegCloseKey(HKEY key) {
  // The predefined keys own no object, so closing them does nothing and they stay usable.
  if (RootId(key)) return ERROR_SUCCESS;
  std::lock_guard lock(RegistryDatabase::Mutex());
  auto* open = reinterpret_cast<OpenKey*>(key);
  // erase tests and removes in one step, so closing the same handle again finds nothing and gives
  // ERROR_INVALID_HANDLE.
  if (!key || !OpenKeys().erase(open)) return ERROR_INVALID_HANDLE;
  delete open;
  return ERROR_SUCCESS;
}

LONG RegFlushKey(HKEY key) {
  Call call;
  if (!call.ok()) return call.error();
  int64_t id = 0;
  return call.Resolve(key, id);  // every change is already committed
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  if (reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  Call call;
  if (!call.ok()) return call.error();
  int64_t id = 0;
  if (LONG error = Call::Identify(key, id)) return error;
  // A value found proves its key is there (values go with their key): only a
  // miss asks whether the key was deleted.
  Statement query(call.db(), "SELECT type, data FROM vals WHERE key = ?1 AND fold = ?2");
  // A null name and "" both mean the key's default value.
  const int rc = query.Bind(1, id).Bind(2, Fold(valueName ? valueName : "")).Step();
  if (rc == SQLITE_DONE) {
    if (LONG error = RootId(key) ? ERROR_SUCCESS : call.Exists(id)) return error;
    return ERROR_FILE_NOT_FOUND;
  }
  if (rc != SQLITE_ROW) return RegistryDatabase::ErrorFrom(rc);
  const std::string bytes = query.Blob(1);
  if (type) *type = static_cast<DWORD>(query.Int(0));
  if (!dataSize) return ERROR_SUCCESS;
  // *dataSize becomes the real size whether or not the buffer is large enough, so the caller can
  // try again. A 10-byte value and a 4-byte buffer give ERROR_MORE_DATA, size 10 and no bytes
  // copied; null `data` just asks for the size.
  const DWORD available = *dataSize;
  *dataSize = static_cast<DWORD>(bytes.size());
  if (!data) return ERROR_SUCCESS;
  if (bytes.size() > available) return ERROR_MORE_DATA;
  std::memcpy(data, bytes.data(), bytes.size());
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
  // Null data is accepted with size 0, which stores an empty value.
  if (!data && dataSize) return ERROR_NOACCESS;
  const std::string_view name = valueName ? valueName : "";
  if (name.size() > kMaxValueNameLength) return ERROR_INVALID_PARAMETER;
  Call call;
  if (!call.ok()) return call.error();
  WriteTransaction transaction(call.db());
  if (transaction.begun() != SQLITE_OK) return RegistryDatabase::ErrorFrom(transaction.begun());
  int64_t id = 0;
  if (LONG error = call.Resolve(key, id)) return error;
  // An update keeps the value's place in the enumeration and its first spelling.
  Statement upsert(call.db(),
                   "INSERT INTO vals(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
                   "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data");
  const int rc = upsert.Bind(1, id)
                     .Bind(2, win::system::Utf8FromAnsi(name))
                     .Bind(3, Fold(name))
                     .Bind(4, static_cast<int64_t>(type))
                     .BindBlob(5, data, dataSize)
                     .Step();
  if (rc != SQLITE_DONE) return RegistryDatabase::ErrorFrom(rc);
  // The value and the key's new write time are committed together, or neither is.
  return Finish(transaction, Touch(call.db(), id));
}

// Reads the default value of a subkey as text. It opens the subkey, asks for the size, reads the
// bytes and closes the handle again.
LONG RegQueryValueA(HKEY key, LPCSTR subKey, LPSTR data, PLONG dataSize) {
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  HKEY sub = nullptr;
  if (LONG error = RegOpenKeyExA(key, subKey, 0, KEY_QUERY_VALUE, &sub)) return error;
  DWORD type = 0;
  std::string bytes;
  DWORD size = 0;
  LONG error = RegQueryValueExA(sub, nullptr, nullptr, &type, nullptr, &size);
  if (error == ERROR_SUCCESS) {
    bytes.resize(size);
    error = RegQueryValueExA(sub, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(bytes.data()), &size);
    // The lock is free between the two reads, so another thread may have shortened the value;
    // `size` now holds the length of the second read. A value that grew ends in ERROR_MORE_DATA.
    bytes.resize(size);
  }
  // Closed before any of the returns below, so none of them leaks the handle.
  RegCloseKey(sub);
  if (error == ERROR_FILE_NOT_FOUND) {
    // A key without a default value reads as an empty string and not as an error.
    bytes.clear();
    error = ERROR_SUCCESS;
  } else if (error == ERROR_SUCCESS && type != REG_SZ && type != REG_EXPAND_SZ) {
    return ERROR_INVALID_DATA;
  }
  if (error != ERROR_SUCCESS) return error;
  // Data can be stored without a final zero, but callers expect text. The bytes "ab" become 3 with
  // the zero, and that is the size reported.
  if (bytes.empty() || bytes.back() != '\0') bytes.push_back('\0');
  if (!dataSize) return ERROR_SUCCESS;
  const LONG available = *dataSize;
  *dataSize = static_cast<LONG>(bytes.size());
  if (!data) return ERROR_SUCCESS;
  if (static_cast<LONG>(bytes.size()) > available) return ERROR_MORE_DATA;
  std::memcpy(data, bytes.data(), bytes.size());
  return ERROR_SUCCESS;
}

// Creates the subkey when it is missing. The caller's length is ignored; the size comes from the
// text itself, with its zero.
LONG RegSetValueA(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD) {
  if (type != REG_SZ || !data) return ERROR_INVALID_PARAMETER;
  HKEY sub = nullptr;
  if (LONG error = RegCreateKeyA(key, subKey, &sub)) return error;
  const LONG error = RegSetValueExA(sub, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                                    static_cast<DWORD>(std::strlen(data) + 1));
  RegCloseKey(sub);
  return error;
}

LONG RegDeleteValueA(HKEY key, LPCSTR valueName) {
  Call call;
  if (!call.ok()) return call.error();
  WriteTransaction transaction(call.db());
  if (transaction.begun() != SQLITE_OK) return RegistryDatabase::ErrorFrom(transaction.begun());
  int64_t id = 0;
  if (LONG error = call.Resolve(key, id)) return error;
  Statement remove(call.db(), "DELETE FROM vals WHERE key = ?1 AND fold = ?2");
  const int rc = remove.Bind(1, id).Bind(2, Fold(valueName ? valueName : "")).Step();
  if (rc != SQLITE_DONE) return RegistryDatabase::ErrorFrom(rc);
  // Nothing matched, so the call ends without a commit and the key's write time stays as it was.
  if (sqlite3_changes(call.db()) == 0) return ERROR_FILE_NOT_FOUND;
  return Finish(transaction, Touch(call.db(), id));
}

LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved, LPSTR keyClass,
                   LPDWORD classLength, PFILETIME lastWriteTime) {
  if (reserved) return ERROR_INVALID_PARAMETER;
  Call call;
  if (!call.ok()) return call.error();
  int64_t id = 0;
  if (LONG error = call.Resolve(key, id)) return error;
  // `index` counts through the subkeys as they are now, ordered by folded name. Deleting one moves
  // the later ones down: with a, b and c, after "a" is gone index 0 gives "b". A caller that
  // deletes while listing has to allow for that.
  Statement query(call.db(), "SELECT name, class, written FROM keys WHERE parent = ?1 ORDER BY fold LIMIT 1 OFFSET ?2");
  const int rc = query.Bind(1, id).Bind(2, static_cast<int64_t>(index)).Step();
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return RegistryDatabase::ErrorFrom(rc);
  if (LONG error = CopyName(win::system::AnsiFromUtf8(query.Text(0)), name, nameLength)) return error;
  if (keyClass && classLength) {
    // By this point the name has been written, so ERROR_MORE_DATA can also mean that just the
    // class did not fit.
    if (LONG error = CopyName(win::system::AnsiFromUtf8(query.Text(1)), keyClass, classLength)) return error;
  }
  if (lastWriteTime) *lastWriteTime = win::system::FileTimeFromTicks(query.Int(2));
  return ERROR_SUCCESS;
}

LONG RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD nameLength) {
  // `nameLength` is this call's own copy, so the caller does not get the count back and finds the
  // end by the zero.
  return RegEnumKeyExA(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumValueA(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameLength, LPDWORD reserved, LPDWORD type,
                   LPBYTE data, LPDWORD dataSize) {
  if (reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  Call call;
  if (!call.ok()) return call.error();
  int64_t id = 0;
  if (LONG error = call.Resolve(key, id)) return error;
  // Row order is the order in which the values were first added. Here too a deletion moves the
  // later ones down.
  Statement query(call.db(), "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY rowid LIMIT 1 OFFSET ?2");
  const int rc = query.Bind(1, id).Bind(2, static_cast<int64_t>(index)).Step();
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return RegistryDatabase::ErrorFrom(rc);
  if (LONG error = CopyName(win::system::AnsiFromUtf8(query.Text(0)), valueName, valueNameLength)) return error;
  if (type) *type = static_cast<DWORD>(query.Int(1));
  // Without a size pointer the data is not asked for, so the blob is never read.
  if (!dataSize) return ERROR_SUCCESS;
  const std::string bytes = query.Blob(2);
  const DWORD available = *dataSize;
  *dataSize = static_cast<DWORD>(bytes.size());
  if (!data) return ERROR_SUCCESS;
  if (bytes.size() > available) return ERROR_MORE_DATA;
  std::memcpy(data, bytes.data(), bytes.size());
  return ERROR_SUCCESS;
}

namespace {

// Deletes `id` and everything under it; `withSelf` false keeps `id` but empties it.
LONG DeleteSubtree(sqlite3* db, int64_t id, bool withSelf) {
  // `sub` gathers the children of ?1, then their children, until none are left. With 10 above 11
  // above 12, deleting 10 removes 11 and 12, and 10 as well when ?2 is 1.
  Statement remove(db,
                   "WITH RECURSIVE sub(id) AS (SELECT id FROM keys WHERE parent = ?1 "
                   "UNION ALL SELECT k.id FROM keys k JOIN sub ON k.parent = sub.id) "
                   "DELETE FROM keys WHERE id IN sub OR (?2 AND id = ?1)");
  int rc = remove.Bind(1, id).Bind(2, withSelf ? 1 : 0).Step();
  if (rc != SQLITE_DONE) return RegistryDatabase::ErrorFrom(rc);
  // Values go along with a deleted key, but here the key's row stays, so its values need a
  // statement of their own.
  if (!withSelf) {
    Statement values(db, "DELETE FROM vals WHERE key = ?1");
    rc = values.Bind(1, id).Step();
    if (rc != SQLITE_DONE) return RegistryDatabase::ErrorFrom(rc);
  }
  return ERROR_SUCCESS;
}

// Shared by the two delete calls. `tree` allows keys that have subkeys, and a null `subKey`, which
// empties the key behind the handle but keeps it.
LONG DeleteKey(HKEY key, LPCSTR subKey, bool tree) {
  if (!subKey && !tree) return ERROR_INVALID_PARAMETER;
  Call call;
  if (!call.ok()) return call.error();
  WriteTransaction transaction(call.db());
  if (transaction.begun() != SQLITE_OK) return RegistryDatabase::ErrorFrom(transaction.begun());
  int64_t start = 0;
  if (LONG error = call.Resolve(key, start)) return error;
  int64_t id = 0;
  if (LONG error = Walk(call.db(), start, subKey, id)) return error;
  // RootId gives ids 1 to 6. The id is tested and not the handle, because a root can also be
  // reached through an ordinary handle opened with an empty path.
  const bool isRoot = id <= 6;
  const bool wholeKey = !(tree && !subKey);
  if (wholeKey && isRoot) return ERROR_ACCESS_DENIED;
  if (!tree) {
    Statement children(call.db(), "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1");
    const int rc = children.Bind(1, id).Step();
    // A plain delete does not remove a key that still has subkeys.
    if (rc == SQLITE_ROW) return ERROR_ACCESS_DENIED;
    if (rc != SQLITE_DONE) return RegistryDatabase::ErrorFrom(rc);
  }
  Statement parentOf(call.db(), "SELECT parent FROM keys WHERE id = ?1");
  // Read before the delete, as the row is gone afterwards. The parent's write time has to move
  // when the key is removed.
  const int64_t parent = parentOf.Bind(1, id).Step() == SQLITE_ROW ? parentOf.Int(0) : 0;
  if (LONG error = DeleteSubtree(call.db(), id, wholeKey)) return error;
  return Finish(transaction, Touch(call.db(), wholeKey ? parent : id));
}

}  // namespace

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey) { return DeleteKey(key, subKey, false); }

LONG RegDeleteTreeA(HKEY key, LPCSTR subKey) { return DeleteKey(key, subKey, true); }

LONG RegQueryInfoKeyA(HKEY key, LPSTR keyClass, LPDWORD classLength, LPDWORD reserved, LPDWORD subKeys,
                      LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                      LPDWORD maxValueLength, LPDWORD securityDescriptor, PFILETIME lastWriteTime) {
  if (reserved) return ERROR_INVALID_PARAMETER;
  Call call;
  if (!call.ok()) return call.error();
  int64_t id = 0;
  if (LONG error = call.Resolve(key, id)) return error;
  // length() of TEXT counts characters, which are 1252 characters one for one.
  Statement keyInfo(call.db(),
                    "SELECT k.class, k.written, "
                    "(SELECT count(*) FROM keys c WHERE c.parent = k.id), "
                    "(SELECT ifnull(max(length(c.name)), 0) FROM keys c WHERE c.parent = k.id), "
                    "(SELECT ifnull(max(length(c.class)), 0) FROM keys c WHERE c.parent = k.id), "
                    "(SELECT count(*) FROM vals v WHERE v.key = k.id), "
                    "(SELECT ifnull(max(length(v.name)), 0) FROM vals v WHERE v.key = k.id), "
                    "(SELECT ifnull(max(length(v.data)), 0) FROM vals v WHERE v.key = k.id) "
                    "FROM keys k WHERE k.id = ?1");
  // One statement fetches all the figures, so the counts and lengths describe the same moment.
  const int rc = keyInfo.Bind(1, id).Step();
  // Resolve does not look a root up, so a missing row can first show here. SQLITE_DONE is not an
  // error code, hence SQLITE_CORRUPT in its place.
  if (rc != SQLITE_ROW) return RegistryDatabase::ErrorFrom(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
  // With a buffer the class is copied; with a length pointer alone just its length is given.
  if (keyClass && classLength) {
    if (LONG error = CopyName(win::system::AnsiFromUtf8(keyInfo.Text(0)), keyClass, classLength)) return error;
  } else if (classLength) {
    *classLength = static_cast<DWORD>(win::system::AnsiFromUtf8(keyInfo.Text(0)).size());
  }
  if (lastWriteTime) *lastWriteTime = win::system::FileTimeFromTicks(keyInfo.Int(1));
  if (subKeys) *subKeys = static_cast<DWORD>(keyInfo.Int(2));
  // The longest name without its final zero: a caller needs a buffer one character larger for
  // RegEnumKeyExA.
  if (maxSubKeyLength) *maxSubKeyLength = static_cast<DWORD>(keyInfo.Int(3));
  if (maxClassLength) *maxClassLength = static_cast<DWORD>(keyInfo.Int(4));
  if (values) *values = static_cast<DWORD>(keyInfo.Int(5));
  if (maxValueNameLength) *maxValueNameLength = static_cast<DWORD>(keyInfo.Int(6));
  // length() of a blob counts bytes, so this is the buffer size that RegEnumValueA needs for the
  // largest value.
  if (maxValueLength) *maxValueLength = static_cast<DWORD>(keyInfo.Int(7));
  if (securityDescriptor) *securityDescriptor = 0;
  return ERROR_SUCCESS;
}
