// The creation of a new project as a scriptable action: recorded when the application
// makes a project document, and played back by making the same project again.
#pragma once

#include "RAction.h"
#include "RProjectParams.h"

class RFileNewAction : public RAction {
 public:
  static constexpr const char* kActionName = "RFileNewAction";

  explicit RFileNewAction(const RProjectParams& params);
  // Reads the record from the script.
  explicit RFileNewAction(RScript& script);
  ~RFileNewAction() override;

  // Makes the project document of the record; false when that failed.
  bool Do() override;
  bool WriteScript(RScript& script) const override;

  const RProjectParams& GetProjectParams() const { return m_Params; }

 private:
  RProjectParams m_Params;
};
