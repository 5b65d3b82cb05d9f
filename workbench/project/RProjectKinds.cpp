#include "RProjectKinds.h"

#include "RBannerProject.h"
#include "RGreetingCardProject.h"

namespace {

constexpr int32_t kGreetingCardCategory = 4;
constexpr int32_t kBannerCategory = 11;
constexpr int32_t kTrifoldType = 28;

}  // namespace

RProject* CreateProjectOfKind(RProjectDocument* document, const RProjectParams& params) {
  switch (params.fProjInfo.fCategory) {
    case kBannerCategory:
      return new RBannerProject(document, params);
    case kGreetingCardCategory:
      if (params.fProjectType == kTrifoldType) return new RProject(document, params);
      return new RGreetingCardProject(document, params);
    default:
      return new RProject(document, params);
  }
}
