// The XDG documents folder.
#include "printer_internal.h"
#include "win/detail/user_folders.h"

namespace win::printers {

std::string DocumentsFolder() { return win::detail::XdgUserFolder("DOCUMENTS", "Documents"); }

}  // namespace win::printers
