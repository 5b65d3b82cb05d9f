// Result codes of the communications core (16-bit; 0 is success), its notification
// codes and its internal status codes.
#pragma once

namespace netcore {

enum Result : int {
  kOk = 0,
  kNoErrorCallback = 12000,
  kBadKind = 12001,
  kCancelled = 12002,
  kConnectionsOpen = 12003,
  kBroken = 12004,
  kInitFailed = 12005,
  kUnknownHandle = 12006,
  kBadArgument = 12007,
  kNoNativeSocket = 12008,
  kCannotAccept = 12009,
  kNotPrepared = 12010,
  kNothingToReceive = 12011,
  kNoInternet = 12012,
  kWrongDirection = 12013,
  kNotConnected = 12014,
  kNotInitialized = 12015,
  kNoConnection = 12016,
  kUntranslated = 12017,
  kTimeout = 12018,
  kNoRecipients = 12019,
  kNotSupported = 12020,
  kKindUnavailable = 12021,
  kNotBlocking = 12022,
  kWriteAwaited = 12025,
  kRefused = 12026,
  kNoLocalAddress = 12027,
  kSmtpNoSender = 12100,
  kSmtpHeloRefused = 12101,
  kSmtpRefused = 12102,
};

// Internal statuses of the blocking operations, translated at the interface.
enum Status : int { kStatusCancelled = 4097, kStatusDisconnected = 4098, kStatusTimedOut = 4099, kStatusNoInternet = 4 };

enum Notification : int {
  kReadyToSend = 0,
  kSent = 1,
  kDataArrived = 2,
  kReceived = 3,
  kConnected = 4,
  kAccepted = 5,
  kDisconnecting = 6,
  kClosed = 7,
  kTimedOut = 8,
  kCoreAccept = 10100,
  kCoreRemove = 10102,
  kCoreSetNotify = 10103,
  kCoreFlushDone = 10104,
};

inline constexpr int kInitializedAnswer = 4103;

}  // namespace netcore
