#include "missing_file_notice.h"

namespace netweave {

// Dialogs and message boxes are not part of this build yet: the notice ends as if the
// user had closed it, and the caller goes on with its failure path.
void reportMissingFile(HINSTANCE, const char*) {}

}  // namespace netweave
