// The searchers the browsers and the project picker use, compiled once in the library.
#pragma once

#include "RBackdropSearchCollection.h"
#include "RBorderSearchCollection.h"
#include "RCollectionSearcher.h"
#include "RGraphicSearchCollection.h"
#include "RKeywordSearchCollection.h"
#include "RReadymadeSearchCollection.h"
#include "RSearchCollectionCategories.h"

// Each line keeps the including files from instantiating that searcher's members implicitly, and
// relies on one explicit instantiation definition elsewhere in the program. A line added without
// its definition fails at link time once a member that is not inlined gets used; a searcher left
// out here is instantiated again in every file that uses it.
extern template class RCollectionSearcher<RBackdropSearchCollection>;
extern template class RCollectionSearcher<RSearchLandscapeBackdropCollectionCategories>;
extern template class RCollectionSearcher<RSearchHorzBannerBackdropCollectionCategories>;
extern template class RCollectionSearcher<RSearchVertBannerBackdropCollectionCategories>;
extern template class RCollectionSearcher<RSearchExtremeTallBackdropCollectionCategories>;
extern template class RCollectionSearcher<RSearchExtremeWideBackdropCollectionCategories>;
extern template class RCollectionSearcher<RSearchBusEnvelopeBackdropCollectionCategories>;
extern template class RCollectionSearcher<RSearchZylEnvelopeBackdropCollectionCategories>;
extern template class RCollectionSearcher<RSearchPortraitBackdropCollectionCategories>;
// Every argument makes a separate class with its own members and static data, so a searcher for
// items and one for their categories each need a line, even though the template is the same.
extern template class RCollectionSearcher<RBorderSearchCollection>;
extern template class RCollectionSearcher<RSearchBorderCollectionCategories>;
extern template class RCollectionSearcher<RLineSearchCollection>;
extern template class RCollectionSearcher<RSearchLineCollectionCategories>;
extern template class RCollectionSearcher<RFrameSearchCollection>;
extern template class RCollectionSearcher<RSearchFrameCollectionCategories>;
extern template class RCollectionSearcher<RGraphicCategorySearchCollection>;
extern template class RCollectionSearcher<RSearchGraphicCollectionCategories>;
extern template class RCollectionSearcher<RSearchCollectionGraphicTypes>;
extern template class RCollectionSearcher<RKeywordSearchCollection>;
extern template class RCollectionSearcher<RSearchCollectionGraphicThemes>;
// The project picker's ready-made list and the members of a ready-made's kit.
extern template class RCollectionSearcher<RReadymadeSearchCollection>;
extern template class RCollectionSearcher<RReadymadeKitSearchCollection>;
// These lines stand outside any namespace because an explicit instantiation has to appear in a
// namespace that encloses its template.
extern template class RCollectionSearcher<REdgeMaskSearchCollection>;
extern template class RCollectionSearcher<RFullMaskSearchCollection>;
