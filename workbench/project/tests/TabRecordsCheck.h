// Reads a tab-delimited file with Python's csv module and compares its rows.
#pragma once

#include <string>
#include <vector>

namespace project_test {

// Empty when the file's rows are `expected` (Windows-1252 text); else what differed.
std::string CheckTabRecords(const std::string& path, const std::vector<std::vector<std::string>>& expected);

}  // namespace project_test
