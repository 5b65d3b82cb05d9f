// Formats of the clipboard made from others: the text formats with CF_LOCALE beside
// them, and CF_DIB with CF_BITMAP.
#pragma once

#include <string>
#include <vector>

#include "win/base.h"

namespace win::clip {

bool IsTextFormat(UINT format);
// Whether formats are made from this one (so that what was made goes stale when it changes).
bool IsSynthesisSource(UINT format);
// The formats made for a set of formats that lack them, in the order they are offered.
std::vector<UINT> SynthesizedFor(const std::vector<UINT>& present);
// The format `wanted` is made from: the first of `present` that serves it.
UINT SourceFor(UINT wanted, const std::vector<UINT>& present);
// New data of `wanted` (a global block, or a bitmap for CF_BITMAP) made from `source` of
// format `sourceFormat`; NULL when the source cannot be read.
HANDLE Synthesize(UINT wanted, UINT sourceFormat, HANDLE source);

// The text of a text block, up to its terminator or its end, as UTF-16.
bool ReadText(UINT format, HGLOBAL block, std::u16string& text);
HGLOBAL TextBlock(UINT format, const std::u16string& text);

}  // namespace win::clip
