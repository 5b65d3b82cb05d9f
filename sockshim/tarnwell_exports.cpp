// Tarnwell: the Windows Sockets 1.1 calls for the core, each carried over to the
// partner with the partner's 16-bit widths (see thunk.h). The exports keep the plain
// Windows Sockets names and their 32-bit prototypes; this file declares the types
// they name itself and includes no socket header of the host or of the sockets
// layer, whose C++ declarations share the names.
#include <cstring>

#include "thunk.h"

// The Windows Sockets types by the names their callers' prototypes use, so that each
// export has the exact type it is called through: a call through a pointer of
// another function type is undefined. Only in_addr, passed by value, is complete.
struct HWND__;
typedef HWND__* HWND;
typedef void* HANDLE;
typedef uintptr_t SOCKET;
typedef unsigned UINT;
typedef uint16_t WORD;
typedef uint16_t USHORT;
typedef uint32_t ULONG;
struct sockaddr;
struct hostent;
struct WSAData;
typedef WSAData* LPWSADATA;
struct in_addr {
  ULONG address;
};

// C linkage keeps the names unmangled, so that a lookup by plain name finds them, and default
// visibility puts them in the library's dynamic symbol table.
#define TARNWELL_EXPORT extern "C" __attribute__((visibility("default")))

using sockshim::ThunkData;

extern "C" {
// The targets pointer is null until ThunkConnect32 fills it in from the partner's block.
__attribute__((visibility("default"))) ThunkData thk_ThunkData32 = {
    {'T', 'H', 'K', 'S', 'E', 'L', '1', '\0'}, sockshim::kThunkChecksum, nullptr};
}

namespace {

// Connects the two blocks: the signature and checksum must match the partner's.
bool ThunkConnect32(ThunkData* block, const char* partnerBlock, const char* partnerFile, const char* ownFile) {
  (void)ownFile;
  // On any mismatch the function returns before writing to the block, so its targets stay null.
  const ThunkData* partner = sockshim::findPartnerBlock(partnerBlock, partnerFile);
  if (!partner || std::memcmp(partner->signature, block->signature, sizeof block->signature) != 0 ||
      partner->checksum != block->checksum) {
    return false;
  }
  // Only the table's address is copied; the table itself remains the partner's.
  block->targets = partner->targets;
  return true;
}

// This is constant-initialised, so it is already false before attach runs and no later initialiser
// can overwrite the result attach stores.
bool gConnected = false;

// The constructor attribute runs this while the library is being loaded, so the connection has
// been tried before a caller can look up an export.
__attribute__((constructor)) void attach() {
  gConnected = ThunkConnect32(&thk_ThunkData32, "thk_ThunkData16", "SELKIRRA.DLL", "TARNWELL.DLL");
}

// The exports go through this check on each call. Null means the connection failed, and each
// export then returns its own failure value without touching the table.
const sockshim::PartnerTable* partner() { return gConnected ? thk_ThunkData32.targets : nullptr; }

// All bits are set at full pointer width, which is the value callers compare a failed socket or
// accept against.
constexpr uintptr_t kInvalidSocket = ~uintptr_t{0};
constexpr int kSocketError = -1;
constexpr int kNotInitialised = 10093;

// Without the test, the partner's 16-bit invalid value would be zero-extended and callers would
// take it for a real handle.
uintptr_t wideSocket(uint16_t s) { return s == sockshim::kPartnerInvalidSocket ? kInvalidSocket : s; }

// A caller's 32-bit length read and written as 16 bits, then sign-extended.
struct Length16 {
  // A null length is remembered as null, so get() passes null on and the destructor writes
  // nothing.
  explicit Length16(int* wide) : wide(wide), value(wide ? static_cast<int16_t>(*wide) : 0) {}
  // The write-back happens when the object goes out of scope. In accept and recvfrom that is after
  // the return expression has been evaluated, so the partner has already stored the new length in
  // value.
  ~Length16() {
    if (wide) *wide = value;
  }
  int16_t* get() { return wide ? &value : nullptr; }
  int* wide;
  int16_t value;
};

// Callers read this through a hostent pointer, so the field order and the 16-bit type and length
// are a fixed layout. The test declares the same one.
struct HostEntry {
  char* h_name;
  char** h_aliases;
  int16_t h_addrtype;
  int16_t h_length;
  char** h_addr_list;
};
// The one entry is reused, so each successful lookup returns the same pointer and replaces what an
// earlier caller sees through it.
HostEntry gHost;

// Reading through memcpy allows any offset in a byte record, such as 394, without an aligned
// address.
uint32_t get32(const uint8_t* at) {
  uint32_t v;
  std::memcpy(&v, at, 4);
  return v;
}
uint16_t get16(const uint8_t* at) {
  uint16_t v;
  std::memcpy(&v, at, 2);
  return v;
}

}  // namespace

TARNWELL_EXPORT HANDLE WSAAsyncGetHostByName(HWND window, UINT message, const char* name, char* buffer, int length) {
  if (!partner()) return nullptr;
  // Just the low word of the window handle crosses over; widenWindow on the partner's side
  // searches for the live window it belongs to.
  const uint16_t task = partner()->asyncGetHostByName(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(window)),
                                                      static_cast<uint16_t>(message), name, buffer,
                                                      static_cast<uint16_t>(length));
  // Zero extension turns task 0, a request that did not start, into a null handle.
  return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(task));
}

TARNWELL_EXPORT int WSAAsyncSelect(SOCKET s, HWND window, UINT message, int32_t events) {
  if (!partner()) return kSocketError;
  return partner()->asyncSelect(static_cast<uint16_t>(s), static_cast<uint16_t>(reinterpret_cast<uintptr_t>(window)),
                                static_cast<uint16_t>(message), static_cast<uint32_t>(events));
}

TARNWELL_EXPORT int WSACancelAsyncRequest(HANDLE task) {
  return partner() ? partner()->cancelAsyncRequest(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(task)))
                   : kSocketError;
}

TARNWELL_EXPORT int WSACleanup() { return partner() ? partner()->cleanup() : kSocketError; }
// With no partner there is no last error to ask for, so a fixed code tells the caller that startup
// never took place.
TARNWELL_EXPORT int WSAGetLastError() { return partner() ? partner()->getLastError() : kNotInitialised; }

TARNWELL_EXPORT int WSAStartup(WORD version, LPWSADATA data) {
  // Unlike most of the calls, this one returns the error code itself and not -1, so the
  // unconnected case does the same.
  if (!partner()) return kNotInitialised;
  if (!data) return partner()->startup(version, nullptr);
  // The partner fills a packed local record first, because its vendor pointer is a 4-byte
  // segmented value and the caller's structure needs a full flat pointer there.
  uint8_t record[sockshim::kStartupRecordSize];
  const int rc = partner()->startup(version, record);
  // The first 394 bytes as they are, padding, then the vendor pointer in flat form at
  // its aligned place.
  constexpr size_t kVendorAt = (394 + alignof(void*) - 1) / alignof(void*) * alignof(void*);
  auto* out = reinterpret_cast<uint8_t*>(data);
  std::memcpy(out, record, 394);
  // With 8-byte pointers kVendorAt is (394 + 7) / 8 * 8 = 400, so six padding bytes are cleared;
  // with 4-byte pointers it is 396 and two are.
  std::memset(out + 394, 0, kVendorAt - 394);
  // A segmented value of 0 has selector 0, which MapSL turns into null, so an absent vendor
  // pointer stays absent.
  void* vendor = sockshim::MapSL(get32(record + 394));
  std::memcpy(out + kVendorAt, &vendor, sizeof vendor);
  return rc;
}

TARNWELL_EXPORT SOCKET accept(SOCKET s, sockaddr* address, int* length) {
  if (!partner()) return kInvalidSocket;
  // The object has to outlive the partner's call, since get() hands out the address of its member.
  Length16 len(length);
  return wideSocket(partner()->accept(static_cast<uint16_t>(s), address, len.get()));
}

TARNWELL_EXPORT int bind(SOCKET s, const sockaddr* address, int length) {
  return partner() ? partner()->bind(static_cast<uint16_t>(s), address, static_cast<uint16_t>(length)) : kSocketError;
}

TARNWELL_EXPORT int closesocket(SOCKET s) {
  return partner() ? partner()->closesocket(static_cast<uint16_t>(s)) : kSocketError;
}

TARNWELL_EXPORT int connect(SOCKET s, const sockaddr* address, int length) {
  return partner() ? partner()->connect(static_cast<uint16_t>(s), address, static_cast<uint16_t>(length))
                   : kSocketError;
}

TARNWELL_EXPORT hostent* gethostbyname(const char* name) {
  if (!partner()) return nullptr;
  uint8_t record[sockshim::kHostRecordSize] = {};
  // Returning here, before any field is assigned, keeps the last good entry readable after a
  // failed lookup.
  if (partner()->gethostbyname(name, record) == 0) return nullptr;
  gHost.h_name = static_cast<char*>(sockshim::MapSL(get32(record + 0)));
  gHost.h_aliases = static_cast<char**>(sockshim::MapSL(get32(record + 16)));
  // The list is in the partner's storage and slot 0 still holds a segmented value, so it is
  // overwritten with the flat pointer. Slot 1 is already zero and ends the list.
  if (gHost.h_aliases) gHost.h_aliases[0] = static_cast<char*>(sockshim::MapSL(get32(record + 4)));
  gHost.h_addrtype = static_cast<int16_t>(get16(record + 8));
  gHost.h_length = static_cast<int16_t>(get16(record + 10));
  gHost.h_addr_list = static_cast<char**>(sockshim::MapSL(get32(record + 20)));
  // As with the aliases, slot 0 becomes a flat pointer, here to the four address bytes; callers
  // can then walk the list normally.
  if (gHost.h_addr_list) gHost.h_addr_list[0] = static_cast<char*>(sockshim::MapSL(get32(record + 12)));
  return reinterpret_cast<hostent*>(&gHost);
}

TARNWELL_EXPORT int gethostname(char* buffer, int length) {
  return partner() ? partner()->gethostname(buffer, static_cast<uint16_t>(length)) : kSocketError;
}

TARNWELL_EXPORT int getsockname(SOCKET s, sockaddr* address, int* length) {
  // The partner writes the low 16 bits in place.
  return partner() ? partner()->getsockname(static_cast<uint16_t>(s), address, reinterpret_cast<int16_t*>(length))
                   : kSocketError;
}

TARNWELL_EXPORT ULONG htonl(ULONG value) { return partner() ? partner()->htonl(value) : 0; }
TARNWELL_EXPORT USHORT htons(USHORT value) { return partner() ? partner()->htons(value) : 0; }
TARNWELL_EXPORT ULONG ntohl(ULONG value) { return partner() ? partner()->ntohl(value) : 0; }
TARNWELL_EXPORT USHORT ntohs(USHORT value) { return partner() ? partner()->ntohs(value) : 0; }
TARNWELL_EXPORT ULONG inet_addr(const char* text) { return partner() ? partner()->inet_addr(text) : 0xFFFFFFFFu; }

TARNWELL_EXPORT char* inet_ntoa(in_addr address) {
  // The returned text is the partner's static buffer, so a caller has to copy it before the next
  // call.
  return partner() ? static_cast<char*>(sockshim::MapSL(partner()->inet_ntoa(address.address))) : nullptr;
}

TARNWELL_EXPORT uint16_t initWinsock(const char* libraryName) {
  // Zero means failure here, the opposite of most of the calls around it.
  return partner() ? partner()->initWinsock(libraryName) : 0;
}

TARNWELL_EXPORT int ioctlsocket(SOCKET s, int32_t command, ULONG* argument) {
  // The argument needs no conversion, since both sides use a pointer to a 32-bit value.
  return partner() ? partner()->ioctlsocket(static_cast<uint16_t>(s), static_cast<uint32_t>(command), argument)
                   : kSocketError;
}

TARNWELL_EXPORT int listen(SOCKET s, int backlog) {
  return partner() ? partner()->listen(static_cast<uint16_t>(s), static_cast<uint16_t>(backlog)) : kSocketError;
}

TARNWELL_EXPORT int recv(SOCKET s, char* buffer, int length, int flags) {
  return partner() ? partner()->recv(static_cast<uint16_t>(s), buffer, static_cast<uint16_t>(length),
                                     static_cast<uint16_t>(flags))
                   : kSocketError;
}

TARNWELL_EXPORT int recvfrom(SOCKET s, char* buffer, int length, int flags, sockaddr* from, int* fromLength) {
  if (!partner()) return kSocketError;
  // A null fromLength is accepted and reaches the partner as null.
  Length16 len(fromLength);
  return partner()->recvfrom(static_cast<uint16_t>(s), buffer, static_cast<uint16_t>(length),
                             static_cast<uint16_t>(flags), from, len.get());
}

TARNWELL_EXPORT int send(SOCKET s, const char* data, int length, int flags) {
  return partner() ? partner()->send(static_cast<uint16_t>(s), data, static_cast<uint16_t>(length),
                                     static_cast<uint16_t>(flags))
                   : kSocketError;
}

TARNWELL_EXPORT int sendto(SOCKET s, const char* data, int length, int flags, const sockaddr* to, int toLength) {
  return partner() ? partner()->sendto(static_cast<uint16_t>(s), data, static_cast<uint16_t>(length),
                                       static_cast<uint16_t>(flags), to, static_cast<uint16_t>(toLength))
                   : kSocketError;
}

TARNWELL_EXPORT int setsockopt(SOCKET s, int level, int option, const char* value, int length) {
  return partner() ? partner()->setsockopt(static_cast<uint16_t>(s), static_cast<uint16_t>(level),
                                           static_cast<uint16_t>(option), value, static_cast<uint16_t>(length))
                   : kSocketError;
}

TARNWELL_EXPORT int shutdown(SOCKET s, int how) {
  return partner() ? partner()->shutdown(static_cast<uint16_t>(s), static_cast<uint16_t>(how)) : kSocketError;
}

TARNWELL_EXPORT SOCKET socket(int family, int type, int protocol) {
  if (!partner()) return kInvalidSocket;
  // The handle comes back as 16 bits and is widened, so a valid one is never above 0xFFFF.
  return wideSocket(partner()->socket(static_cast<uint16_t>(family), static_cast<uint16_t>(type),
                                      static_cast<uint16_t>(protocol)));
}
