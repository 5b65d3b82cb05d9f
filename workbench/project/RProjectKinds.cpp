#include "RProjectKinds.h"

#include "RBannerProject.h"

namespace {

constexpr int32_t kBannerCategory = 11;

}  // namespace

RProject* CreateProjectOfKind(RProjectDocument* document, const RProjectParams& params) {
  switch (params.fProjInfo.fCategory) {
    case kBannerCategory:
      return new RBannerProject(document, params);
    default:
      return new RProject(document, params);
  }
}
