// A test host on the FreeType metrics of a real face, found through
// fontconfig: advances in font units scaled to the engine's em of 2048.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <string>

#include "EngineTestHost.h"

namespace enginetest {

inline std::string FindFontFile(const char* family) {
  std::string command = std::string("fc-match -f '%{file}' '") + family + "'";
  std::string path;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) path += buffer;
    pclose(pipe);
  }
  return path;
}

class FreeTypeHost : public FixedHost {
 public:
  explicit FreeTypeHost(stSpecMgr* manager) : FixedHost(manager) {
    std::string path = FindFontFile("DejaVu Sans");
    if (FT_Init_FreeType(&library_) == 0 && !path.empty() && FT_New_Face(library_, path.c_str(), 0, &face_) == 0)
      ok_ = true;
  }
  ~FreeTypeHost() override {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  bool ok() const { return ok_; }

  // Advance in 2048ths of the em.
  int32_t GetCharEscapement(const scFontRender*, char16_t ch) override {
    if (FT_Load_Char(face_, ch, FT_LOAD_NO_SCALE) != 0) return 0;
    return static_cast<int32_t>(face_->glyph->advance.x * 2048 / face_->units_per_EM);
  }
  int32_t GetRawCharWidth(const scFontRender* render, char16_t ch) override {
    int64_t size = render ? -render->font.lfHeight : 200;
    if (FT_Load_Char(face_, ch, FT_LOAD_NO_SCALE) != 0) return 0;
    return static_cast<int32_t>((face_->glyph->advance.x * size + face_->units_per_EM / 2) / face_->units_per_EM);
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

}  // namespace enginetest
