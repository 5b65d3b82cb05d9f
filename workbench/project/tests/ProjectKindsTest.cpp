// Which project kind each category gets, and the print job each kind prints with.
#include <gtest/gtest.h>

#include <typeinfo>

#include "ProjectKindFixtures.h"
#include "ProjectTestSupport.h"
#include "RBannerProject.h"
#include "RBitmapImage.h"
#include "RCalendarProject.h"
#include "REnvelopeProject.h"
#include "RGreetingCardProject.h"
#include "RLabelProject.h"
#include "RPhotoProject.h"
#include "RPostCardProject.h"
#include "RRoundLabelProject.h"
#include "RTrifoldProject.h"

namespace {

// Holds for T itself and for any class derived from it, since the cast yields null only when the
// object is not a T.
template <class T>
bool Is(RProject& project) {
  return dynamic_cast<T*>(&project) != nullptr;
}

}  // namespace

TEST(ProjectKindsTest, KindAndPrintJobByType) {
  project_test::UseResourceLibrary();
  using Check = bool (*)(RProject&);
  struct Case {
    EProjType type;
    // A plain function pointer takes both an Is instantiation and a lambda without captures. The
    // row for type 0 needs the lambda: a cast to RProject would succeed for every kind, so it
    // compares typeid for the exact class.
    Check kind;
    RProject::EPrintJobKind job;
  } cases[] = {
      {3, Is<RCalendarProject>, RProject::kPlainPrintJob},
      {7, Is<RGreetingCardProject>, RProject::kNonPosterizablePrintJob},
      {28, Is<RTrifoldBrochureProject>, RProject::kNonPosterizablePrintJob},
      {23, Is<REnvelopeProject>, RProject::kPlainPrintJob},
      {43, Is<RLabelProject>, RProject::kLabelPrintJob},
      {22, Is<RBusinessCardProject>, RProject::kLabelPrintJob},
      {19, Is<RNotepadProject>, RProject::kNonPosterizablePrintJob},
      {20, Is<RPostCardProject>, RProject::kNonPosterizablePrintJob},
      {21, Is<RBannerProject>, RProject::kBannerPrintJob},
      {119, Is<RPhotoProject>, RProject::kNonPosterizablePrintJob},
      {51, Is<RRoundLabelProject>, RProject::kLabelPrintJob},
      {0, [](RProject& p) { return typeid(p) == typeid(RProject); }, RProject::kPlainPrintJob},
  };
  for (const Case& c : cases) {
    // A new document for each row keeps one project from affecting the next.
    project_test::RKindTestDocument document;
    RProject& project = document.CreateProject(c.type, 0, 0);
    // A mismatch is reported with its type number and the remaining rows still run.
    EXPECT_TRUE(c.kind(project)) << c.type;
    EXPECT_EQ(project.GetPrintJobKind(), c.job) << c.type;
  }
}

// A preview lays the envelope out for previews and puts the feed layout back after.
TEST(ProjectKindsTest, EnvelopePreviewRestoresTheFeedLayout) {
  project_test::UseResourceLibrary();
  project_test::RKindTestDocument document;
  // The reference cast throws if type 23 makes another kind, so the test fails here.
  auto& project = dynamic_cast<REnvelopeProject&>(document.CreateProject(23, 0, 0));
  // Only the effect on the project matters, so the bitmap is deleted at once.
  delete project.CreatePreviewBitmap(RIntSize(50, 50), RColor(kWhite), 24);
  EXPECT_EQ(project.GetEnvelopeOption(), 1);
}
