// Test helper started as the program on a stand-in disc: writes its working folder and
// then each argument on a line of its own to the file named by ZYL_ARGV_OUT (whole, by
// a rename).
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* target = std::getenv("ZYL_ARGV_OUT");
  if (!target) return 2;
  const std::string temp = std::string(target) + ".part";
  FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) return 3;
  char cwd[PATH_MAX] = {};
  std::fprintf(out, "%s\n", getcwd(cwd, sizeof cwd) ? cwd : "?");
  for (int i = 0; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  std::fclose(out);
  return std::rename(temp.c_str(), target) == 0 ? 0 : 4;
}
