// Windows command lines as argument lists and back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win::system {

// The first argument ends at the first blank outside quotes and takes no escapes; for
// the rest, 2n backslashes before a quote give n and the quote groups, 2n + 1 give n and
// a literal quote, other backslashes stay, and "" inside quotes is a literal quote.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
// One argument quoted so that SplitCommandLine gives it back.
std::string QuoteArgument(std::string_view argument);

}  // namespace win::system
