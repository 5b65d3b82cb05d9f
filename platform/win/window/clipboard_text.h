// The text formats of the clipboard and the blocks made from one another.
#pragma once

#include <string>
#include <vector>

#include "win/base.h"

namespace win::clip {

bool IsTextFormat(UINT format);
// The formats made for a set of formats that lack them, in the order they are offered.
std::vector<UINT> SynthesizedFor(const std::vector<UINT>& present);
// The format `wanted` is made from: the first of `present` that serves it.
UINT SourceFor(UINT wanted, const std::vector<UINT>& present);
// A new global block of `wanted` made from the block `source` of format `sourceFormat`;
// NULL when the source cannot be read.
HGLOBAL Synthesize(UINT wanted, UINT sourceFormat, HGLOBAL source);

// The text of a text block, up to its terminator or its end, as UTF-16.
bool ReadText(UINT format, HGLOBAL block, std::u16string& text);
HGLOBAL TextBlock(UINT format, const std::u16string& text);

}  // namespace win::clip
