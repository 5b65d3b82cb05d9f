// Names under which the modules register their clipboard and drag formats; a format
// number is only valid in the process that registered the name.
#pragma once

#ifndef RC_INVOKED

// Whole components, offered by every component kind.
inline constexpr char kComponentClipboardFormat[] = "Zyl 5.0 Component";
inline constexpr char kDragDropClipboardFormat[] = "Zyl 5.0 Drag&Drop";
inline constexpr char kRichTextClipboardFormat[] = "Rich Text Format";

// Text blocks.
inline constexpr char kTextComponentClipboardFormat[] = "Zyl 5.0 Text Component";

// Calendar cells.
inline constexpr char kCalendarCellClipboardFormat[] = "Zyl 5.0 Calendar Cell";

// Square, row and column graphics: "Zyl5" when the graphic uses gradients, else "Zyl3".
inline constexpr char kZyl3SquareGraphicClipboardFormat[] = "Zyl3 Square Graphic Format";
inline constexpr char kZyl5SquareGraphicClipboardFormat[] = "Zyl5 Square Graphic Format";
inline constexpr char kZyl3ColumnGraphicClipboardFormat[] = "Zyl3 Column Graphic Format";
inline constexpr char kZyl5ColumnGraphicClipboardFormat[] = "Zyl5 Column Graphic Format";
inline constexpr char kZyl3RowGraphicClipboardFormat[] = "Zyl3 Row Graphic Format";
inline constexpr char kZyl5RowGraphicClipboardFormat[] = "Zyl5 Row Graphic Format";

#endif
