// Readers of the standard resource formats, for the code that turns resources
// into menus, dialogs, accelerator tables, toolbars and bitmaps, and for tests of
// resource contents.
//
// Every reader takes the resource's bytes (see resource_bytes) and checks each
// count, length and offset against them: on malformed or truncated input it returns
// nullopt (or false) and never reads past the end. Empty input is malformed, except
// where a reader says otherwise. Results own their data (copies); texts stay UTF-16
// as stored, to be converted by the caller where it needs Windows-1252.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win/base.h"

namespace zyl::win::resource {

using Bytes = std::span<const uint8_t>;

// The bytes of a resource of the module (NULL: the program), or nullopt when it is
// missing. Valid while the module is loaded.
std::optional<Bytes> resource_bytes(HMODULE module, LPCSTR name, LPCSTR type);

// A type, name, menu, class or title field: an ordinal, a string, or neither (a
// dialog without menu or class).
struct ResourceName {
  enum class Kind { none, ordinal, text };
  Kind kind = Kind::none;
  uint16_t ordinal = 0;
  std::u16string text;

  bool is_ordinal() const { return kind == Kind::ordinal; }
  bool is_text() const { return kind == Kind::text; }
  bool operator==(const ResourceName&) const = default;
};

// ---- String tables (RT_STRING) ----
// Block n (resource id n) holds strings (n - 1) * 16 .. (n - 1) * 16 + 15, each a
// WORD count of UTF-16 units followed by the units; an empty string is missing.
// Blocks shorter than 16 strings are accepted when they end after a whole string.
std::optional<std::array<std::u16string, 16>> read_string_block(Bytes data);
// String `id` of the module, or nullopt when missing or empty.
std::optional<std::u16string> load_string(HMODULE module, UINT id);

// ---- Menus (RT_MENU, MENU and MENUEX templates) ----
// One item of either template kind. MENU flags are split into the MENUEX fields:
// `type` holds MFT_* bits (a MENU separator, id 0 and no text, gets
// MFT_SEPARATOR), `state` MFS_* bits. MENU items have no help id.
struct MenuItem {
  uint32_t type = 0;
  uint32_t state = 0;
  uint32_t id = 0;
  std::u16string text;
  bool is_popup = false;
  uint32_t help_id = 0;  // MENUEX pop-ups only.
  std::vector<MenuItem> items;  // Items of a pop-up.
};
struct MenuTemplate {
  bool extended = false;  // MENUEX.
  uint32_t help_id = 0;
  std::vector<MenuItem> items;
};
// Pop-ups nest at most 32 levels deep; deeper templates are refused.
std::optional<MenuTemplate> read_menu(Bytes data);

// ---- Accelerator tables (RT_ACCELERATOR) ----
// 8-byte records: WORD flags, WORD key, WORD command, WORD padding; flag 0x80 marks
// the last record; a table without it is refused as cut.
struct Accelerator {
  uint8_t flags = 0;  // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT.
  uint16_t key = 0;
  uint16_t command = 0;
};
std::optional<std::vector<Accelerator>> read_accelerators(Bytes data);

// ---- Dialog templates (RT_DIALOG, DIALOG and DIALOGEX) ----
// Standard control classes appear as ordinals 0x80 (button) .. 0x85 (combo box),
// also where the script named them.
struct DialogFont {
  uint16_t point_size = 0;
  uint16_t weight = 0;   // DIALOGEX only.
  uint8_t italic = 0;    // DIALOGEX only.
  uint8_t charset = 0;   // DIALOGEX only.
  std::u16string face;
};
struct DialogItem {
  uint32_t help_id = 0;  // DIALOGEX only.
  uint32_t ex_style = 0;
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint32_t id = 0;  // DIALOG stores 16 bits.
  ResourceName class_name;
  ResourceName title;
  std::vector<uint8_t> creation_data;
};
struct DialogTemplate {
  bool extended = false;
  uint32_t help_id = 0;
  uint32_t ex_style = 0;
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  ResourceName menu;
  ResourceName class_name;
  std::u16string title;
  std::optional<DialogFont> font;  // Present when the style has DS_SETFONT.
  std::vector<DialogItem> items;
};
std::optional<DialogTemplate> read_dialog(Bytes data);

// ---- Dialog initialisation data (type 240) ----
// Records: WORD control id, WORD message, DWORD length, `length` bytes of data; a
// control id of 0 ends the list (a list may also end with its data). Empty input is
// an empty list.
struct DlgInitEntry {
  uint16_t control_id = 0;
  uint16_t message = 0;
  std::vector<uint8_t> data;
};
std::optional<std::vector<DlgInitEntry>> read_dlginit(Bytes data);
// The entry's data as a Windows-1252 string without its terminating zero. Quoted
// strings of our UTF-8 resource scripts are stored as UTF-8, so data that is valid
// UTF-8 is converted; any other data is taken as Windows-1252 already.
std::string dlginit_text(const DlgInitEntry& entry);

// ---- Toolbars (type 241) ----
// WORD version (1), WORD button width, WORD button height, WORD count, count WORD
// command ids (0 = separator). The all-DWORD layout that windres' TOOLBAR statement
// writes (width, height, count, ids) is read as well.
struct Toolbar {
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint16_t> ids;
};
std::optional<Toolbar> read_toolbar(Bytes data);

// ---- Bitmaps (RT_BITMAP) ----
// A DIB without file header: BITMAPINFOHEADER (or a larger V4/V5 header), colour
// table, pixels. 1, 4, 8, 24 and 32 bits per pixel uncompressed, and 8 bits RLE8,
// which is decoded (pixels it skips are index 0). Images of more than 2^24 pixels
// are refused.
struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};
struct Bitmap {
  int32_t width = 0;
  int32_t height = 0;  // Always positive; `top_down` tells the row order stored.
  bool top_down = false;
  uint16_t bit_count = 0;
  std::vector<Rgb> palette;   // For 1, 4 and 8 bits.
  uint32_t stride = 0;        // Bytes per row, a multiple of 4.
  std::vector<uint8_t> bits;  // Uncompressed rows in stored order, as BI_RGB.

  // Colour at (x, y), y = 0 the top row; black outside the image.
  Rgb pixel(int32_t x, int32_t y) const;
  // Palette index at (x, y) of a 1, 4 or 8 bit image; 0 outside.
  uint8_t index(int32_t x, int32_t y) const;
};
std::optional<Bitmap> read_bitmap(Bytes data);

// ---- Version block (RT_VERSION) ----
struct FixedFileInfo {
  uint32_t struct_version = 0;
  uint32_t file_version_ms = 0, file_version_ls = 0;
  uint32_t product_version_ms = 0, product_version_ls = 0;
  uint32_t file_flags_mask = 0, file_flags = 0;
  uint32_t file_os = 0, file_type = 0, file_subtype = 0;
  uint32_t file_date_ms = 0, file_date_ls = 0;
};
struct VersionStringTable {
  std::u16string key;  // Language and code page in hex, "041004b0".
  std::vector<std::pair<std::u16string, std::u16string>> strings;  // In stored order.
};
struct VersionInfo {
  std::optional<FixedFileInfo> fixed;  // Absent when the block has no value.
  std::vector<VersionStringTable> string_tables;
  std::vector<uint32_t> translations;  // LOWORD language, HIWORD code page.
};
std::optional<VersionInfo> read_version(Bytes data);

}  // namespace zyl::win::resource
