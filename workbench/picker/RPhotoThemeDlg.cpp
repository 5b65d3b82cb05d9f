/*
 * Sets up the shared theme page for photo projects: OK leads to the customize step, Cancel back to
 * the groups.
 */
#include "RPhotoThemeDlg.h"

#include "PickerRules.h"

namespace {
constexpr ThemePageLayout kLayout{214, 1, 1171, 1172, 25338, 25341, 2};
}

RPhotoThemeDlg::RPhotoThemeDlg() : RThemePage(143, kLayout) {}

void RPhotoThemeDlg::FillGrid() { FillSection(0, picker::kAnyTheme); }

void RPhotoThemeDlg::OnOK() { SendStep(picker::kStepCustomize, 0); }

void RPhotoThemeDlg::OnCancel() { SendStep(picker::kStepGroups, 1); }
