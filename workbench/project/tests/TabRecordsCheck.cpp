/*
 * Compares a tab-separated file with expected rows by running a Python script on it. The rows
 * travel as one JSON argument, quoted for the shell, and the result is empty on agreement or else
 * describes the failure, so tests compare it with "".
 */
#include "TabRecordsCheck.h"

#include <array>
#include <cstdio>

namespace project_test {

namespace {

// JSON text of a Windows-1252 string, every byte outside ASCII as its code point.
std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (unsigned char c : text) {
    char escaped[8];
    if (c == '"' || c == '\\') {
      json += '\\';
      json += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c == 0x80 ? 0x20AC : c);
      json += escaped;
    } else {
      json += static_cast<char>(c);
    }
  }
  return json + "\"";
}

// A quote inside closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string CheckTabRecords(const std::string& path, const std::vector<std::vector<std::string>>& expected) {
  std::string json = "[";
  for (const auto& row : expected) {
    // A length above 1 means a row already follows the opening bracket.
    json += json.size() > 1 ? ",[" : "[";
    for (size_t i = 0; i < row.size(); ++i) json += (i ? "," : "") + JsonString(row[i]);
    json += "]";
  }
  json += "]";
  const std::string command = "python3 " + ShellQuoted(std::string(PROJECT_TEST_DATA) + "/check_tab_records.py") + " " +
                              ShellQuoted(path) + " " + ShellQuoted(json) + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "python3 did not start";
  std::string output;
  std::array<char, 256> chunk;
  while (size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), n);
  // This is a wait status, in which exit code 1 reads as 256.
  const int status = pclose(pipe);
  return status == 0 ? std::string() : "exit " + std::to_string(status) + ": " + output;
}

}  // namespace project_test
