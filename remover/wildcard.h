// File-name patterns as Windows matches them: '*' any run of characters, '?' any one,
// letters without regard to case (Windows-1252); "*.*" matches every name.
#pragma once

#include <string_view>

namespace sweepor {

bool matchesPattern(std::string_view name, std::string_view pattern);

}  // namespace sweepor
