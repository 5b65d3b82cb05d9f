// What the whole text plug-in shares: the one lock around every use of the text
// engine (the engine keeps global state and is not re-entrant), and the characters
// that end a sentence.
#pragma once

#include <cassert>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "RCriticalSection.h"
#include "StringIds.h"

extern RCriticalSection gEngineLock;

// Debug builds: a call whose caller must hold the engine lock asserts that it does.
#define ASSERT_ENGINE_LOCK_HELD() assert(gEngineLock.IsHeldByCaller() && "the caller holds the engine lock")

// Filled by RTextApplication::Initialize.
extern std::vector<uint16_t> gSentenceEndCharacters;

// The face names that specs point at (InternFaceName); they outlive the application,
// whose teardown still reads them.
extern std::set<std::string> gFaceNames;

inline constexpr char kTextComponent[] = "Text";
inline constexpr char kReturnAddressComponent[] = "Return Address";

// Resource ids the component reads.
inline constexpr uint32_t kSentenceEndResourceId = 15031;
inline constexpr uint32_t kScrollArrowPathId = 15299;
inline constexpr uint32_t kInitialTextStringId = kStrInitialText;
inline constexpr uint32_t kBulletFaceStringId = kStrBulletFace;
inline constexpr uint32_t kDefaultFaceStringId = kStrDefaultFace;
