// Interface ids: a component view hands out an interface object by one of these ids.
// The object belongs to the caller, who deletes it through its virtual destructor.
#pragma once

#ifndef RC_INVOKED

#include <cstdint>

inline constexpr uint32_t kTintInterfaceId = 1;
inline constexpr uint32_t kColorSettingsInterfaceId = 2;
inline constexpr uint32_t kSpellCheckInterfaceId = 3;
inline constexpr uint32_t kDateTimeInterfaceId = 5;
inline constexpr uint32_t kFindInterfaceId = 10;
inline constexpr uint32_t kReplaceInterfaceId = 11;
inline constexpr uint32_t kTextInterfaceId = 50;
inline constexpr uint32_t kCharacterSettingsInterfaceId = 51;
inline constexpr uint32_t kParagraphSettingsInterfaceId = 52;
inline constexpr uint32_t kTextViewSettingsInterfaceId = 53;
inline constexpr uint32_t kTextDefaultsInterfaceId = 54;
inline constexpr uint32_t kReturnAddressModifiedInterfaceId = 55;
inline constexpr uint32_t kLineSpacingInterfaceId = 56;
inline constexpr uint32_t kTextScrollInterfaceId = 57;
inline constexpr uint32_t kTextClipBoardInterfaceId = 58;
inline constexpr uint32_t kTextHTMLLinkInterfaceId = 59;
// Id 60 means the thesaurus in text views and the graphic in graphic views.
inline constexpr uint32_t kThesaurusInterfaceId = 60;
inline constexpr uint32_t kGraphicInterfaceId = 60;
inline constexpr uint32_t kGraphicColorInterfaceId = 61;
inline constexpr uint32_t kHeadlineInterfaceId = 70;
inline constexpr uint32_t kImageInterfaceId = 80;
inline constexpr uint32_t kEditImageInterfaceId = 81;
inline constexpr uint32_t kTimepiecePlacementInterfaceId = 90;
inline constexpr uint32_t kLibraryGraphicInterfaceId = 92;
inline constexpr uint32_t kCalendarInterfaceId = 100;
inline constexpr uint32_t kBorderInterfaceId = 150;

#endif
