// Test helper: writes each of its arguments after the first on a line of its own to
// the file named by the first, then exits with the status in ZYL_EXIT_CODE (or 0).
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 3;
  for (int i = 2; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  std::fclose(out);
  const char* code = std::getenv("ZYL_EXIT_CODE");
  return code ? std::atoi(code) : 0;
}
