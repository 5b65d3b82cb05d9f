// Value names under the user-preferences key ("Software\Quillet\Calimor\User
// Preferences") that the program and its plug-ins read and write. The framework's
// RCalimorUserPreferences hands the same names out as its constants.
#pragma once

#ifndef RC_INVOKED

namespace preference_keys {

// Text: the face name new text and headlines start with.
inline constexpr char kDefaultFont[] = "DefaultFont";
// Long, lowest byte: whether the desktop image is tiled.
inline constexpr char kDesktopImageTile[] = "DesktopImageTile";
// Long: 0 automatic, 1 always, 2 never.
inline constexpr char kFullPanelBitmapPrinting[] = "FullPanelBitmapPrinting";
// Long, lowest byte: photos at high resolution.
inline constexpr char kHiResPhoto[] = "HiResPhoto";
// Long: the art browser's collection order (0 alphabetical, else newest first).
inline constexpr char kGrcSortOrder[] = "GrcSortOrder";

// The user's own name and address (the return-address block).
inline constexpr char kFirstName[] = "FirstName";
inline constexpr char kLastName[] = "LastName";
inline constexpr char kAddress[] = "Address";
inline constexpr char kCity[] = "City";
inline constexpr char kState[] = "State";
inline constexpr char kZipCode[] = "ZipCode";
inline constexpr char kCountry[] = "Country";

}  // namespace preference_keys

#endif
