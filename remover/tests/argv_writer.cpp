// Test helper started by the remover: writes its working folder and then each argument
// on a line of its own to <ZYL_ARGV_DIR>/<its own file name>.argv (whole, by a
// rename), so that several started programs leave separate records.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* folder = std::getenv("ZYL_ARGV_DIR");
  if (!folder || argc < 1) return 2;
  std::string self = argv[0];
  self = self.substr(self.find_last_of('/') + 1);
  const std::string target = std::string(folder) + "/" + self + ".argv";
  const std::string temp = target + ".part";
  FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) return 3;
  char cwd[PATH_MAX] = {};
  std::fprintf(out, "%s\n", getcwd(cwd, sizeof cwd) ? cwd : "?");
  for (int i = 0; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  std::fclose(out);
  return std::rename(temp.c_str(), target.c_str()) == 0 ? 0 : 4;
}
