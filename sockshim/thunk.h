// What the shim and its partner share: the thunk connection blocks, the table of
// forwarded entries (indices fixed by both sides), the partner's host record and the
// segmented-pointer mapping that stands in for the platform's 16:16 pointers.
//
// Partner host record (24 bytes, little-endian, pointers segmented):
//   0 name  4 first alias  8 address type (16)  10 address length (16)
//   12 first address  16 alias list  20 address list
// The lists are arrays of pointer-sized slots holding segmented values, so that the
// shim can put a flat pointer in the first slot.
// Partner start-up record (398 bytes): 0 version (16), 2 highest version (16),
//   4 description[257], 261 status[129], 390 max sockets (16), 392 max datagram (16),
//   394 vendor information (segmented, 32).
#pragma once

#include <cstddef>
#include <cstdint>

namespace sockshim {

inline constexpr int kEntryCount = 29;
inline constexpr size_t kHostRecordSize = 24;
inline constexpr size_t kStartupRecordSize = 398;
inline constexpr uint16_t kPartnerInvalidSocket = 0xFFFF;

enum Entry : int {
  kGethostname = 0, kGetsockname = 1, kRecvfrom = 2, kSendto = 3, kRecv = 4, kSend = 5, kShutdown = 6,
  kSocket = 7, kNtohs = 8, kNtohl = 9, kHtons = 10, kHtonl = 11, kConnect = 12, kClosesocket = 13, kBind = 14,
  kListen = 15, kSetsockopt = 16, kInetAddr = 17, kIoctlsocket = 18, kAccept = 19, kAsyncSelect = 20,
  kCancelAsyncRequest = 21, kAsyncGetHostByName = 22, kInetNtoa = 23, kGethostbyname = 24, kGetLastError = 25,
  kCleanup = 26, kStartup = 27, kInitWinsock = 28,
};

// The partner's entries with the 16-bit widths of its side.
struct PartnerTable {
  int16_t (*gethostname)(char* buffer, uint16_t length);
  int16_t (*getsockname)(uint16_t s, void* address, int16_t* length);
  int16_t (*recvfrom)(uint16_t s, char* buffer, uint16_t length, uint16_t flags, void* from, int16_t* fromLength);
  int16_t (*sendto)(uint16_t s, const char* data, uint16_t length, uint16_t flags, const void* to, uint16_t toLength);
  int16_t (*recv)(uint16_t s, char* buffer, uint16_t length, uint16_t flags);
  int16_t (*send)(uint16_t s, const char* data, uint16_t length, uint16_t flags);
  int16_t (*shutdown)(uint16_t s, uint16_t how);
  uint16_t (*socket)(uint16_t family, uint16_t type, uint16_t protocol);
  uint16_t (*ntohs)(uint16_t value);
  uint32_t (*ntohl)(uint32_t value);
  uint16_t (*htons)(uint16_t value);
  uint32_t (*htonl)(uint32_t value);
  int16_t (*connect)(uint16_t s, const void* address, uint16_t length);
  int16_t (*closesocket)(uint16_t s);
  int16_t (*bind)(uint16_t s, const void* address, uint16_t length);
  int16_t (*listen)(uint16_t s, uint16_t backlog);
  int16_t (*setsockopt)(uint16_t s, uint16_t level, uint16_t option, const void* value, uint16_t length);
  uint32_t (*inet_addr)(const char* text);
  int16_t (*ioctlsocket)(uint16_t s, uint32_t command, uint32_t* argument);
  uint16_t (*accept)(uint16_t s, void* address, int16_t* length);
  int16_t (*asyncSelect)(uint16_t s, uint16_t window, uint16_t message, uint32_t events);
  int16_t (*cancelAsyncRequest)(uint16_t task);
  uint16_t (*asyncGetHostByName)(uint16_t window, uint16_t message, const char* name, char* buffer, uint16_t length);
  uint32_t (*inet_ntoa)(uint32_t address);  // segmented pointer to the partner's text
  uint16_t (*gethostbyname)(const char* name, uint8_t* record);
  int16_t (*getLastError)();
  int16_t (*cleanup)();
  int16_t (*startup)(uint16_t version, uint8_t* record);
  uint16_t (*initWinsock)(const char* libraryName);
};

// A connection block: both sides carry the thunk script's signature and checksum;
// after connection the 32-bit block holds the partner's table.
struct ThunkData {
  char signature[8];
  uint32_t checksum;
  const PartnerTable* targets;
};

inline constexpr char kThunkSignature[8] = {'T', 'H', 'K', 'S', 'E', 'L', '1', '\0'};
inline constexpr uint32_t kThunkChecksum = 0x5E1C1A01;

// Segmented pointers: a selector per mapped base, offsets below 64 KiB.
uint32_t MapLS(const void* flat);
void* MapSL(uint32_t segmented);

// The partner's block, found by its name and file.
const ThunkData* findPartnerBlock(const char* blockName, const char* partnerFile);

}  // namespace sockshim
