/*
 * Moves text between the document and the clipboard by way of runs. Copying collects the runs of a
 * range once and writes them out twice, as RTF and as text. Pasting tries RTF first, then builds a
 * single run from the plain text, with line ends turned into the lone '\r' that the document uses
 * as its paragraph mark.
 */
#include "richedit_clipboard.h"

#include <string>

#include "../clipboard_blocks.h"
#include "ClipboardFormats.h"
#include "win/window.h"

namespace win::commctrl::richedit {

namespace {

std::string PlainText(const std::vector<Run>& runs) {
  std::string text;
  for (const Run& run : runs)
    for (char c : run.text) text += c == '\r' ? std::string("\r\n") : std::string(1, c);
  return text;
}

}  // namespace

UINT RtfClipboardFormat() {
  static const UINT format = RegisterClipboardFormatA(kRichTextClipboardFormat);
  return format;
}

bool CopyToClipboard(HWND owner, const Document& doc, long start, long end) {
  std::vector<Run> runs = doc.Runs(start, end);
  std::string rtf = WriteRtf(runs);
  return controls::PutOnClipboard(owner, {{RtfClipboardFormat(), rtf + '\0'}, {CF_TEXT, PlainText(runs) + '\0'}});
}

bool CanPaste(UINT format) {
  if (format == 0) return IsClipboardFormatAvailable(RtfClipboardFormat()) || IsClipboardFormatAvailable(CF_TEXT);
  return (format == RtfClipboardFormat() || format == CF_TEXT) && IsClipboardFormatAvailable(format);
}

bool RunsFromClipboard(HWND owner, UINT format, const CharFormat& typing, const ParaFormat& para,
                       std::vector<Run>& runs) {
  runs.clear();
  std::string bytes;
  bool rtfWanted = format == RtfClipboardFormat() || (format == 0 && IsClipboardFormatAvailable(RtfClipboardFormat()));
  if (rtfWanted && controls::ReadClipboard(owner, RtfClipboardFormat(), bytes)) {
    // Cuts the data at its first NUL. Without one, find gives npos and min keeps the full size.
    bytes.resize(std::min(bytes.find('\0'), bytes.size()));
    if (ReadRtf(bytes, runs)) return true;
    runs.clear();
  }
  // A failed RTF read falls back to text only for format 0; an explicit RTF request returns false
  // with runs empty.
  if ((format != 0 && format != CF_TEXT) || !controls::ReadClipboard(owner, CF_TEXT, bytes)) return false;
  Run run{"", typing, para};
  for (size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) run.text += bytes[i] == '\n' ? '\r' : bytes[i];
  runs.push_back(std::move(run));
  return true;
}

}  // namespace win::commctrl::richedit
