// The readable table of built-in project types (project_types.txt): one row per type,
// the type number and key=value fields over the sign record.
#pragma once

#include <string>
#include <vector>

#include "RProjectParams.h"

namespace zyl::tools {

// The rows in file order. Throws std::runtime_error naming the line of a row that does
// not parse or whose record is not valid.
std::vector<RProjectParams> ReadProjectTypeTable(const std::string& path);

// The project-type list file of those rows.
void WriteProjectTypeList(const std::vector<RProjectParams>& rows, const std::string& path);

}  // namespace zyl::tools
