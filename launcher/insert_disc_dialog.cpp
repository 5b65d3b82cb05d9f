#include "insert_disc_dialog.h"

namespace ostrel {

InsertDiscAnswer showInsertDiscDialog(HINSTANCE, const std::string&, const std::string&,
                                      const std::function<bool()>&) {
  return InsertDiscAnswer::cancelled;
}

}  // namespace ostrel
