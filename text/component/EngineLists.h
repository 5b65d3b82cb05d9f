// The framework's font list, URL list and storage as the engine's spec manager
// reads and writes them.
#pragma once

#include <cstdint>

#include "RFontList.h"
#include "RStorage.h"
#include "RURLList.h"
#include "TextEngine.h"

class REngineFontList : public stFontList {
 public:
  explicit REngineFontList(RFontList& fonts) : fFonts(fonts) {}
  // The face names handed out stay valid for the whole process (specs keep them).
  const char* GetFaceName(uint32_t index) override;
  RFont* GetRFont(uint32_t index) override;
  uint32_t FindFontFamily(const char* faceName) override;

 private:
  RFontList& fFonts;
};

class REngineURLList : public stURLList {
 public:
  explicit REngineURLList(RURLList& urls) : fURLs(urls) {}
  RURL* FindURL(uint32_t id) override { return fURLs.FindURL(id); }
  uint32_t GetID(const RURL* url) override { return url ? url->GetID() : 0; }

 private:
  RURLList& fURLs;
};

class RStorageArchive : public stArchive {
 public:
  explicit RStorageArchive(RArchive& archive) : fArchive(archive) {}
  void Read(uint32_t length, uint8_t* bytes) override { fArchive.Read(length, bytes); }
  void Write(uint32_t length, const uint8_t* bytes) override { fArchive.Write(length, bytes); }

 private:
  RArchive& fArchive;
};

// A face name with the lifetime of the process; null for null.
const char* InternFaceName(const char* face);
