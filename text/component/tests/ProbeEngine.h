// The engine entries of the probe plug-in (TextProbe.cpp), looked up by their C names
// in the loaded module; the engine inside the module is the one the text components use.
#pragma once

#include <dlfcn.h>

#include <type_traits>

#include "TextEngine.h"

struct ProbeEngine {
  decltype(&SCSelectionInsertKeys) InsertKeys = nullptr;
  decltype(&SCSelectionMove) Move = nullptr;
  decltype(&SCSelectionExtend) Extend = nullptr;
  decltype(&SCSelectionGetLocations) GetLocations = nullptr;
  decltype(&SCSelectionDelete) Delete = nullptr;
  decltype(&SCSelectionSetCharSpec) SetCharSpec = nullptr;
  decltype(&SCSelectionInsertField) InsertField = nullptr;
  decltype(&SCColumnGetStream) GetStream = nullptr;
  decltype(&SCColumnSetSelection) SetSelection = nullptr;
  decltype(&SCColumnUpdate) Update = nullptr;
  decltype(&SCStreamWriteText) WriteText = nullptr;
  // The stream's characters, a line feed between paragraphs: their count, at most
  // `capacity` of them written.
  int32_t (*Characters)(scContUnit* stream, char16_t* out, int32_t capacity) = nullptr;

  explicit ProbeEngine(void* module) {
    auto find = [module](auto& entry, const char* name) {
      entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(module, name));
    };
    find(InsertKeys, "ProbeSelectionInsertKeys");
    find(Move, "ProbeSelectionMove");
    find(Extend, "ProbeSelectionExtend");
    find(GetLocations, "ProbeSelectionGetLocations");
    find(Delete, "ProbeSelectionDelete");
    find(SetCharSpec, "ProbeSelectionSetCharSpec");
    find(InsertField, "ProbeSelectionInsertField");
    find(GetStream, "ProbeColumnGetStream");
    find(SetSelection, "ProbeColumnSetSelection");
    find(Update, "ProbeColumnUpdate");
    find(WriteText, "ProbeStreamWriteText");
    find(Characters, "ProbeStreamCharacters");
  }
  bool Complete() const {
    return InsertKeys && Move && Extend && GetLocations && Delete && SetCharSpec && InsertField && GetStream &&
           SetSelection && Update && WriteText && Characters;
  }
};
