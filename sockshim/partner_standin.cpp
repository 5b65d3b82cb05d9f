// The partner the shim forwards to. The 16-bit sockets library and its thunks do not
// exist on this system, so this stand-in takes the partner's place: the same entries,
// the same 16-bit widths and records, carried out on the system's sockets layer.
#include <cstring>
#include <cstdio>

#include "thunk.h"
#include "win/sockets.h"
#include "win/window.h"

namespace sockshim {

namespace {

// A 16-bit window value is the low word of a window handle; the live window with that
// low word is the one meant.
HWND widenWindow(uint16_t window) {
  // High words from 0 to 0xFF are tried in rising order, so 0x0012 is checked as 0x00000012, then
  // 0x00010012, up to 0x00FF0012. The first value that IsWindow accepts wins; if none is accepted
  // the result is null.
  for (uintptr_t high = 0; high < 0x100; ++high) {
    const HWND candidate = reinterpret_cast<HWND>((high << 16) | window);
    if (IsWindow(candidate)) return candidate;
  }
  return nullptr;
}

// The low 16 bits are kept as a signed value, so -1 is still -1 and the exports' return to int
// sign-extends it back to the 32-bit error value.
int16_t narrow(int value) { return static_cast<int16_t>(value); }

// Handles up to 0xFFFE pass unchanged; a larger one has no 16-bit form of its own and is reported
// as the invalid socket.
uint16_t narrowSocket(SOCKET s) { return s == INVALID_SOCKET || s > 0xFFFE ? kPartnerInvalidSocket : static_cast<uint16_t>(s); }

// The invalid value has to be tested before the cast, because plain zero extension would turn it
// into an ordinary-looking small handle.
SOCKET wideSocket(uint16_t s) { return s == kPartnerInvalidSocket ? INVALID_SOCKET : static_cast<SOCKET>(s); }

// The partner's own storage for host entries and texts, as the 16-bit library keeps it.
struct HostStorage {
  char name[256];
  char aliasText[256];
  uint8_t address[4];
  // Each list has one entry and a zero that ends it. The slots are pointer-sized because
  // gethostbyname in the exports later writes a flat pointer over slot 0 in place.
  uintptr_t aliases[2];
  uintptr_t addresses[2];
};
// One static entry serves all lookups and each successful one overwrites it. Its fixed addresses
// also let MapLS find the same selectors again instead of adding new ones.
HostStorage gHost;
char gNtoaText[16];

int16_t pGethostname(char* buffer, uint16_t length) { return narrow(::gethostname(buffer, length)); }

int16_t pGetsockname(uint16_t s, void* address, int16_t* length) {
  // The system call reads and writes a full int, which would run past the caller's 16-bit length,
  // so a local int stands between them. A null length stays null.
  int wide = length ? *length : 0;
  const int rc = ::getsockname(wideSocket(s), static_cast<sockaddr*>(address), length ? &wide : nullptr);
  if (length) *length = static_cast<int16_t>(wide);
  return narrow(rc);
}

int16_t pRecvfrom(uint16_t s, char* buffer, uint16_t length, uint16_t flags, void* from, int16_t* fromLength) {
  int wide = fromLength ? *fromLength : 0;
  const int rc = ::recvfrom(wideSocket(s), buffer, length, static_cast<int16_t>(flags), static_cast<sockaddr*>(from),
                            fromLength ? &wide : nullptr);
  // The length is copied back whether or not the call succeeded; after a failure it is whatever
  // the system left in wide.
  if (fromLength) *fromLength = static_cast<int16_t>(wide);
  return narrow(rc);
}

int16_t pSendto(uint16_t s, const char* data, uint16_t length, uint16_t flags, const void* to, uint16_t toLength) {
  return narrow(::sendto(wideSocket(s), data, length, flags, static_cast<const sockaddr*>(to), toLength));
}

int16_t pRecv(uint16_t s, char* buffer, uint16_t length, uint16_t flags) {
  return narrow(::recv(wideSocket(s), buffer, length, flags));
}

int16_t pSend(uint16_t s, const char* data, uint16_t length, uint16_t flags) {
  return narrow(::send(wideSocket(s), data, length, flags));
}

int16_t pShutdown(uint16_t s, uint16_t how) { return narrow(::shutdown(wideSocket(s), how)); }
uint16_t pSocket(uint16_t family, uint16_t type, uint16_t protocol) {
  // Going through int16_t sign-extends each argument, so a caller's -1, which arrives as 0xFFFF,
  // becomes -1 again and not 65535.
  return narrowSocket(::socket(static_cast<int16_t>(family), static_cast<int16_t>(type), static_cast<int16_t>(protocol)));
}
uint16_t pNtohs(uint16_t value) { return ::ntohs(value); }
uint32_t pNtohl(uint32_t value) { return ::ntohl(value); }
uint16_t pHtons(uint16_t value) { return ::htons(value); }
uint32_t pHtonl(uint32_t value) { return ::htonl(value); }
int16_t pConnect(uint16_t s, const void* address, uint16_t length) {
  return narrow(::connect(wideSocket(s), static_cast<const sockaddr*>(address), length));
}
int16_t pClosesocket(uint16_t s) { return narrow(::closesocket(wideSocket(s))); }
int16_t pBind(uint16_t s, const void* address, uint16_t length) {
  return narrow(::bind(wideSocket(s), static_cast<const sockaddr*>(address), length));
}
int16_t pListen(uint16_t s, uint16_t backlog) { return narrow(::listen(wideSocket(s), backlog)); }
int16_t pSetsockopt(uint16_t s, uint16_t level, uint16_t option, const void* value, uint16_t length) {
  // The 16-bit level of the socket level is 0xFFFF, as the 32-bit one.
  return narrow(::setsockopt(wideSocket(s), level, option, static_cast<const char*>(value), length));
}
uint32_t pInetAddr(const char* text) { return ::inet_addr(text); }
int16_t pIoctlsocket(uint16_t s, uint32_t command, uint32_t* argument) {
  // The cast keeps all 32 bits and only makes the command signed, which matters for codes with the
  // top bit set.
  return narrow(::ioctlsocket(wideSocket(s), static_cast<int32_t>(command), argument));
}
uint16_t pAccept(uint16_t s, void* address, int16_t* length) {
  int wide = length ? *length : 0;
  const SOCKET accepted = ::accept(wideSocket(s), static_cast<sockaddr*>(address), length ? &wide : nullptr);
  if (length) *length = static_cast<int16_t>(wide);
  return narrowSocket(accepted);
}
int16_t pAsyncSelect(uint16_t s, uint16_t window, uint16_t message, uint32_t events) {
  return narrow(::WSAAsyncSelect(wideSocket(s), widenWindow(window), message, static_cast<int32_t>(events)));
}
int16_t pCancelAsyncRequest(uint16_t task) {
  // The task number is zero-extended into a handle, the reverse of the cut made in
  // pAsyncGetHostByName.
  return narrow(::WSACancelAsyncRequest(reinterpret_cast<HANDLE>(static_cast<uintptr_t>(task))));
}
uint16_t pAsyncGetHostByName(uint16_t window, uint16_t message, const char* name, char* buffer, uint16_t length) {
  const HANDLE task = ::WSAAsyncGetHostByName(widenWindow(window), message, name, buffer, length);
  // Only the low word of the task handle is returned; a null handle, meaning the request was not
  // started, comes out as 0.
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(task));
}
uint32_t pInetNtoa(uint32_t address) {
  in_addr a;
  a.s_addr = address;
  // Copying into gNtoaText gives MapLS the same address on each call, so this function takes up
  // one selector at most. The next call overwrites the text.
  std::snprintf(gNtoaText, sizeof gNtoaText, "%s", ::inet_ntoa(a));
  return MapLS(gNtoaText);
}

// memcpy is used because record offsets need not be aligned for the value: the vendor pointer, for
// example, goes to offset 394, which is not a multiple of 4.
void put32(uint8_t* at, uint32_t value) { std::memcpy(at, &value, 4); }
void put16(uint8_t* at, uint16_t value) { std::memcpy(at, &value, 2); }

uint16_t pGethostbyname(const char* name, uint8_t* record) {
  const hostent* entry = ::gethostbyname(name);
  // This test comes before gHost or the record is touched, so a failed lookup leaves the previous
  // entry intact.
  if (!entry || !entry->h_addr_list || !entry->h_addr_list[0]) return 0;
  std::snprintf(gHost.name, sizeof gHost.name, "%s", entry->h_name ? entry->h_name : "");
  gHost.aliasText[0] = '\0';
  // Only the first address is carried over, as four bytes.
  std::memcpy(gHost.address, entry->h_addr_list[0], 4);
  // The slots hold segmented values at this point, not usable pointers; the caller has to replace
  // slot 0 with its flat form.
  gHost.aliases[0] = MapLS(gHost.aliasText);
  gHost.aliases[1] = 0;
  gHost.addresses[0] = MapLS(gHost.address);
  gHost.addresses[1] = 0;
  put32(record + 0, MapLS(gHost.name));
  put32(record + 4, MapLS(gHost.aliasText));
  put16(record + 8, static_cast<uint16_t>(entry->h_addrtype));
  put16(record + 10, static_cast<uint16_t>(entry->h_length));
  put32(record + 12, MapLS(gHost.address));
  // Offsets 16 and 20 locate the two lists, while 4 and 12 repeat their first elements, which lets
  // the caller rebuild the lists with flat pointers.
  put32(record + 16, MapLS(gHost.aliases));
  put32(record + 20, MapLS(gHost.addresses));
  return 1;
}

int16_t pGetLastError() { return narrow(::WSAGetLastError()); }
int16_t pCleanup() { return narrow(::WSACleanup()); }

int16_t pStartup(uint16_t version, uint8_t* record) {
  WSADATA data;
  const int rc = ::WSAStartup(version, &data);
  // The record is optional: with a null one the system startup still takes place and only the
  // copying is skipped.
  if (record) {
    std::memset(record, 0, kStartupRecordSize);
    put16(record + 0, data.wVersion);
    put16(record + 2, data.wHighVersion);
    // The texts follow the two version words directly: 4 + 257 = 261 for the status text, and 261
    // + 129 = 390 for the next field.
    std::memcpy(record + 4, data.szDescription, 257);
    std::memcpy(record + 261, data.szSystemStatus, 129);
    put16(record + 390, data.iMaxSockets);
    put16(record + 392, data.iMaxUdpDg);
    put32(record + 394, MapLS(data.lpVendorInfo));
  }
  return narrow(rc);
}

uint16_t pInitWinsock(const char* libraryName) {
  // Any 16-bit library name is taken: the stand-in always runs on the system's layer.
  (void)libraryName;
  return 1;
}

// The entries are matched to PartnerTable by position alone. Several share a type, such as pNtohs
// and pHtons, so swapping them would still compile and call the wrong function.
const PartnerTable kTable{pGethostname,   pGetsockname, pRecvfrom,   pSendto,     pRecv,
                          pSend,          pShutdown,    pSocket,     pNtohs,      pNtohl,
                          pHtons,         pHtonl,       pConnect,    pClosesocket, pBind,
                          pListen,        pSetsockopt,  pInetAddr,   pIoctlsocket, pAccept,
                          pAsyncSelect,   pCancelAsyncRequest,       pAsyncGetHostByName,
                          pInetNtoa,      pGethostbyname, pGetLastError, pCleanup, pStartup,
                          pInitWinsock};

// ThunkConnect32 compares this signature and checksum with its own block, so both sides have to
// change together.
const ThunkData kPartnerBlock{{'T', 'H', 'K', 'S', 'E', 'L', '1', '\0'}, kThunkChecksum, &kTable};

}  // namespace

const ThunkData* findPartnerBlock(const char* blockName, const char* partnerFile) {
  if (!blockName || !partnerFile) return nullptr;
  // Both names must match exactly, including case, or the caller gets null and stays unconnected.
  if (std::strcmp(blockName, "thk_ThunkData16") != 0 || std::strcmp(partnerFile, "SELKIRRA.DLL") != 0)
    return nullptr;
  return &kPartnerBlock;
}

}  // namespace sockshim
