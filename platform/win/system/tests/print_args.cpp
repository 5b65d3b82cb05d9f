// Test helper: writes each of its arguments after the first on a line of its own to
// the file named by the first (whole, by a rename), then exits with the status in
// ZYL_EXIT_CODE (or 0).
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string temp = std::string(argv[1]) + ".part";
  FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) return 3;
  for (int i = 2; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  std::fclose(out);
  if (std::rename(temp.c_str(), argv[1]) != 0) return 4;
  const char* code = std::getenv("ZYL_EXIT_CODE");
  return code ? std::atoi(code) : 0;
}
