// The drive roots as a list: what GetLogicalDriveStringsA packs into one buffer of
// strings ended by an empty one, unpacked for C++ callers.
#pragma once

#include <string>
#include <vector>

namespace win {

// Every drive root GetLogicalDriveStringsA lists, in its order ("/" first), each with
// its trailing '/'; empty when it lists none.
std::vector<std::string> LogicalDriveRoots();

}  // namespace win
