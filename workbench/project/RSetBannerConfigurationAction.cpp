/*
 * Swaps a banner panel between two stored configurations, so that Do and Undo can be repeated
 * without working out any difference.
 */
#include "RSetBannerConfigurationAction.h"

#include "RBannerPanel.h"
#include "StringIds.h"

namespace {

constexpr YStringID kUndoBannerLength = kStrUndoBannerLength;
constexpr YStringID kRedoBannerLength = kStrRedoBannerLength;

}  // namespace

// The old configuration is read from the panel here, so the action has to be built before the
// panel is changed. The panel must outlive the action.
RSetBannerConfigurationAction::RSetBannerConfigurationAction(RBannerPanel* panel,
                                                             const RBannerConfiguration& newConfig)
    : RUndoableAction("RSetBannerConfigurationAction", kUndoBannerLength, kRedoBannerLength),
      m_pPanel(panel),
      m_NewConfiguration(newConfig),
      m_OldConfiguration(panel->GetBannerConfiguration()) {}

bool RSetBannerConfigurationAction::Do() {
  RUndoableAction::Do();
  m_pPanel->SetBannerConfiguration(m_NewConfiguration, true);
  return true;
}

void RSetBannerConfigurationAction::Undo() {
  RUndoableAction::Undo();
  m_pPanel->SetBannerConfiguration(m_OldConfiguration, true);
}
