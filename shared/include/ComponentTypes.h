// Component-type names: the main program and every plug-in compile in the same list,
// and components are created across module boundaries by these names alone.
#pragma once

#ifndef RC_INVOKED

#include <array>
#include <cstddef>

// The text is the identity, so spelling, case and spaces all matter: "Yearly Calendar" has a
// space, "SquareGraphic" has none. Each module holds its own copy of these arrays, so names from
// different modules have to be compared by content, not by address.
inline constexpr char kYearlyCalendarComponent[] = "Yearly Calendar";
inline constexpr char kMonthlyCalendarComponent[] = "Monthly Calendar";
inline constexpr char kWeeklyCalendarComponent[] = "Weekly Calendar";
inline constexpr char kDailyCalendarComponent[] = "Daily Calendar";
inline constexpr char kSquareGraphicComponent[] = "SquareGraphic";
inline constexpr char kRowGraphicComponent[] = "RowGraphic";
inline constexpr char kColumnGraphicComponent[] = "ColumnGraphic";
inline constexpr char kBackdropComponent[] = "Backdrop";
inline constexpr char kBorderComponent[] = "Border";
// Contains "Border", just as "SpecialHeadline" contains "Headline". In a string of several names,
// match whole names between separators; a plain substring search would find the wrong type.
inline constexpr char kMiniBorderComponent[] = "MiniBorder";
inline constexpr char kHorizontalLineComponent[] = "HorizontalLine";
inline constexpr char kVerticalLineComponent[] = "VerticalLine";
inline constexpr char kGroupComponent[] = "Group";
inline constexpr char kLogoComponent[] = "Logo";
inline constexpr char kInitCapComponent[] = "InitCap";
inline constexpr char kSmartNumberComponent[] = "SmartNumber";
inline constexpr char kSealComponent[] = "Seal";
inline constexpr char kTimepieceComponent[] = "Timepiece";
inline constexpr char kSignatureComponent[] = "Signature";
inline constexpr char kHeadlineComponent[] = "Headline";
inline constexpr char kSpecialHeadlineComponent[] = "SpecialHeadline";
inline constexpr char kVerticalHeadlineComponent[] = "VerticalHeadline";
inline constexpr char kVerticalSpecialHeadlineComponent[] = "VerticalSpecialHeadline";
inline constexpr char kImageComponent[] = "Image";
// The value carries a prefix that the constant's name does not show; "Photo" alone matches no
// entry.
inline constexpr char kPhotoComponent[] = "Zyl Photo";
inline constexpr char kPhotoFrameComponent[] = "Photo Frame";
inline constexpr char kTextComponent[] = "Text";
inline constexpr char kReturnAddressComponent[] = "Return Address";
inline constexpr char kNavigationButtonSetsComponent[] = "Navigation Button Sets";
inline constexpr char kIconButtonsComponent[] = "IconButtons";
inline constexpr char kBulletComponent[] = "Bullet";
inline constexpr char kPageDividerComponent[] = "Page Divider";
inline constexpr char kAnimationComponent[] = "Animation";
// Last in the list, at index 33. A new name belongs after it, because one inserted earlier shifts
// every later index: placed before "Image", it would move that from 23 to 24.
inline constexpr char kBackgroundsComponent[] = "Backgrounds";

// Separates names wherever several are kept in one string.
inline constexpr char kComponentTypeSeparator[] = "|";

// Has to equal the number of initializers below. Too many do not compile, but too few do, and
// leave null pointers at the end for any loop over the array to meet. Adding a name therefore
// takes three edits: its constant, this count and its array entry.
inline constexpr std::size_t kComponentTypeCount = 34;

// The fixed order of the list; an index into it is stable across modules.
inline constexpr std::array<const char*, kComponentTypeCount> kComponentTypeNames = {
    kYearlyCalendarComponent,       kMonthlyCalendarComponent,
    kWeeklyCalendarComponent,       kDailyCalendarComponent,
    kSquareGraphicComponent,        kRowGraphicComponent,
    kColumnGraphicComponent,        kBackdropComponent,
    kBorderComponent,               kMiniBorderComponent,
    kHorizontalLineComponent,       kVerticalLineComponent,
    kGroupComponent,                kLogoComponent,
    kInitCapComponent,              kSmartNumberComponent,
    kSealComponent,                 kTimepieceComponent,
    kSignatureComponent,            kHeadlineComponent,
    kSpecialHeadlineComponent,      kVerticalHeadlineComponent,
    kVerticalSpecialHeadlineComponent, kImageComponent,
    kPhotoComponent,                kPhotoFrameComponent,
    kTextComponent,                 kReturnAddressComponent,
    kNavigationButtonSetsComponent, kIconButtonsComponent,
    kBulletComponent,               kPageDividerComponent,
    kAnimationComponent,            kBackgroundsComponent,
};

#endif
