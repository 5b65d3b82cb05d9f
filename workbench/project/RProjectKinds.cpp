/*
 * Chooses the project class to build from the category in the type record. A kind registered at
 * run time is looked up before the built-in switch, so it takes precedence over it, and a category
 * known to neither gets a plain RProject.
 */
#include "RProjectKinds.h"

#include <map>

#include "RBannerProject.h"
#include "RCalendarProject.h"
#include "REnvelopeProject.h"
#include "RGreetingCardProject.h"
#include "RLabelProject.h"
#include "RPhotoProject.h"
#include "RPostCardProject.h"
#include "RRoundLabelProject.h"
#include "RTrifoldProject.h"

namespace {

constexpr int32_t kCalendarCategory = 3;
constexpr int32_t kGreetingCardCategory = 4;
constexpr int32_t kEnvelopeCategory = 5;
constexpr int32_t kStatementCategory = 17;
constexpr int32_t kLabelCategory = 6;
constexpr int32_t kBusinessCardCategory = 7;
constexpr int32_t kBusinessCardSheetCategory = 8;
constexpr int32_t kNotepadCategory = 9;
constexpr int32_t kBannerCategory = 11;
constexpr int32_t kTrifoldCategory = 12;
constexpr int32_t kTrifoldType = 28;
constexpr int32_t kPhotoCategory = 15;
constexpr int32_t kPostCardCategory = 10;
constexpr int32_t kRoundLabelCategory = 16;

// The map is built on the first call, so a kind may be registered from another file's static
// initialiser without depending on initialisation order.
std::map<int32_t, YProjectFactory>& RegisteredKinds() {
  static std::map<int32_t, YProjectFactory> kinds;
  return kinds;
}

}  // namespace

// A second registration for a category replaces the first. Null erases the entry, which changes
// nothing when there was none.
void RegisterProjectKind(int32_t category, YProjectFactory factory) {
  if (factory != nullptr)
    RegisteredKinds()[category] = factory;
  else
    RegisteredKinds().erase(category);
}

RProject* CreateProjectOfKind(RProjectDocument* document, const RProjectParams& params, bool loading) {
  // The registered factory's answer is returned as it is, even null; the switch is not tried after
  // it.
  if (const auto kind = RegisteredKinds().find(params.fProjInfo.fCategory); kind != RegisteredKinds().end())
    return kind->second(document, params, loading);
  switch (params.fProjInfo.fCategory) {
    case kEnvelopeCategory:
    case kStatementCategory:
      return new REnvelopeProject(document, params);
    case kLabelCategory:
      return new RLabelProject(document, params);
    case kBusinessCardCategory:
    case kBusinessCardSheetCategory:
      // A stored project keeps its orientation; a new one takes the other.
      return new RBusinessCardProject(document, params, loading);
    case kRoundLabelCategory:
      return new RRoundLabelProject(document, params);
    case kNotepadCategory:
      return new RNotepadProject(document, params);
    case kPostCardCategory:
      return new RPostCardProject(document, params, loading);
    case kPhotoCategory:
      return new RPhotoProject(document, params);
    case kTrifoldCategory:
      return new RTrifoldBrochureProject(document, params);
    case kBannerCategory:
      return new RBannerProject(document, params);
    case kCalendarCategory:
      return new RCalendarProject(document, params);
    case kGreetingCardCategory:
      // The trifold class is reached in two ways: category 12 with whatever type, and category 4
      // with type 28 alone. Other types of category 4 are greeting cards.
      if (params.fProjectType == kTrifoldType) return new RTrifoldBrochureProject(document, params);
      return new RGreetingCardProject(document, params, loading);
    default:
      return new RProject(document, params);
  }
}
