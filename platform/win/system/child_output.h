// Running a helper program for what it prints.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace win::system {

// Runs `program` (a full Linux path) with `arguments`, no shell, standard input and
// error on /dev/null, and gives what it wrote on standard output. Nothing when it
// cannot start, exits other than 0 or by a signal, writes more than `limit` bytes or
// takes longer than `timeout`; then it is killed with the processes it started.
std::optional<std::string> ChildOutput(const std::string& program, const std::vector<std::string>& arguments,
                                       size_t limit, std::chrono::milliseconds timeout);

}  // namespace win::system
