// Status codes, marks and the failure paths shared by every engine source.
#pragma once

#include <cstdint>

// Signed 32-bit engine status; the same values are thrown inside the engine
// and returned by the entry functions.
enum eStatusTypes : int32_t {
  scSuccess = 0,
  scNoStream = 1,          // SCStreamDelete without a stream
  scERRunknown = -1,       // an exception of no known kind
  scERRfile = -2,          // short read or write, damaged stored data
  scERRmem = -3,           // out of memory, array or handle without storage
  scERRwrongKind = -4,     // neither a column nor a stream where one is needed
  scERRrelation = -5,      // a required relation is missing
  scERRnoPosition = -6,    // no position, paragraph not in its stream
  scERRinvalid = -7,       // invalid argument
  scERRnothingAtPoint = -8,
  scERRnotSupported = -9,
  scERRassertFailed = -10,
  scERRreformat = -11,
  scERRabstract = -12,     // class without a creator asked for by name
};

typedef int32_t status;

// Mark word bits of scTBObj.
enum : uint32_t {
  scREWIDTH = 0x00001,
  scREBREAK = 0x00002,
  scREPAINT = 0x00004,
  scLAYACTIVE = 0x00008,
  scMARK4 = 0x00010,
  scPTRRESTORED = 0x10000,
  scRECOMPOSE = 0x10000,
  scKEEPNEXT = 0x20000,
  scSHAPEMASK = 0x7E0000,   // column shape kind, bits 17 to 22
  scVERTJUSTMASK = 0x1F800000,  // column vertical alignment, bits 23 to 28
  scMARKMASK = 0x1FFF001F,  // bits that a mark operation may keep
};

enum : int32_t {
  scLongMax = 2147483647,
  scLongMin = (-2147483647 - 1),
};

// Throws a status.
[[noreturn]] void SCRaise(eStatusTypes error);

// Engine assertion: writes the "ASSERT FAILED" line to the debugger output and
// throws -10.
[[noreturn]] void SCAssertFailed(const char* expression, const char* path, int line);

// The file primitives' form: a level-0 debug line, then -10.
[[noreturn]] void SCFileAssertFailed(const char* expression, const char* path, int line);

// For code that must not throw (destructors): prints the assertion line and
// leaves -10 for the running entry function to return.
void SCAssertLater(const char* expression, const char* path, int line) noexcept;

#define scAssert(cond, text, path, line) \
  do {                                   \
    if (!(cond)) SCAssertFailed(text, path, line); \
  } while (0)

// Debug output gated by the engine's debug level (0 at start).
void SCDebugPrint(int level, const char* format, ...) noexcept
    __attribute__((format(printf, 2, 3)));
int SCDebugGetLevel() noexcept;
void SCDebugSetLevel(int level) noexcept;

// Beeps 500 Hz for 100 ms, or for the given duration.
void SCBeep() noexcept;
void SCBeep(uint32_t milliseconds) noexcept;
