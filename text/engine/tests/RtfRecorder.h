// A receiver of RTF reading that keeps the events as lines and each text
// run with the spec it arrived in, and a helper that reads bytes through
// the reader's entry function.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestHost.h"
#include "RTF/clRTFCallback.h"
#include "RTF/stRTFTransporter.h"
#include "SPECMGR/ATOMMGR.h"
#include "SPECMGR/SPECMGR.h"

namespace rtftest {

// The record has no default constructor, so it starts from a placeholder face and size, which
// resolving the current spec then fills.
struct Run {
  std::string text;
  stSpecRecord record{"Times New Roman", 200};
};

class Recorder : public clRTFCallback {
 public:
  // Does nothing, because the recorder is a plain member of its owner and must not be deleted
  // through the callback.
  void Release() override {}
  void BeginDocument() override { events.push_back("begin"); }
  void EndDocument() override { events.push_back("end"); }
  void Version(int32_t n) override { events.push_back("version " + std::to_string(n)); }
  void CharacterSet(int32_t c) override { events.push_back("charset " + std::to_string(c)); }
  void BeginFontTable() override { events.push_back("fonts"); }
  // Missing names show as "-", and an alternative name is added only when present: font 2 of
  // family 1 without a name gives "font 2 1 -".
  void FontEntry(const rtfFont& f) override {
    events.push_back("font " + std::to_string(f.Number()) + " " + std::to_string(f.Family()) + " " +
                     (f.Name() ? f.Name() : "-") + (f.AltName() ? std::string(" alt ") + f.AltName() : ""));
  }
  void EndFontTable() override { events.push_back("/fonts"); }
  void BeginColorTable() override { events.push_back("colors"); }
  void ColorEntry(const rtfColor& c) override {
    events.push_back("color " + std::to_string(c.Number()) + " " + std::to_string(c.Red()) + " " +
                     std::to_string(c.Green()) + " " + std::to_string(c.Blue()));
  }
  void EndColorTable() override { events.push_back("/colors"); }
  void BeginStyleSheet() override { events.push_back("styles"); }
  void StyleEntry(const rtfStyle& s) override {
    events.push_back("style " + std::to_string(s.Number()) + " " + std::to_string(s.Kind()) + " " +
                     (s.Name() ? s.Name() : "-"));
  }
  void EndStyleSheet() override { events.push_back("/styles"); }
  void StyleReference(const rtfStyle&) override { events.push_back("reference"); }
  // Keeps its own reference to the spec and logs no event, so a change of spec shows only in the
  // records of the runs that follow.
  void SetSpec(const RefCountPtr<stSpec>* spec) override { current = *spec; }
  // A spec must have been set before the first text, as the current one is dereferenced here. It
  // is resolved at once, so a later change of spec leaves this run's record alone.
  void Text(const char* text) override {
    events.push_back(std::string("text ") + text);
    Run run;
    run.text = text;
    current->Resolve(run.record);
    runs.push_back(run);
    all += text;
  }
  void SpecialCharacter(const int32_t* code) override {
    events.push_back("special " + std::to_string(*code));
    // Only codes 11 and 13 add to the plain text, as a line end and a tab; other codes appear in
    // the events alone.
    if (*code == 11) all += '\n';
    if (*code == 13) all += '\t';
  }

  // The first run whose text contains the part.
  const Run* Find(const std::string& part) const {
    // Looks inside single runs, so a phrase that the reader delivered in two pieces is not found.
    // Search the joined text for that.
    for (const Run& run : runs)
      if (run.text.find(part) != std::string::npos) return &run;
    return nullptr;
  }
  // Compares whole event lines, not parts of them.
  bool Has(const std::string& event) const {
    for (const std::string& e : events)
      if (e == event) return true;
    return false;
  }

  std::vector<std::string> events;
  std::vector<Run> runs;
  std::string all;  // the text, paragraphs ended by '\n'
  RefCountPtr<stSpec> current;
};

// A reader over its own managers; the managers outlive every spec kept.
struct Reading {
  std::unique_ptr<stSpecMgr> specs{stSpecMgr::create()};
  std::unique_ptr<stAtomMgr> atoms{stAtomMgr::create()};
  Recorder recorder;
  status result = 0;
  int32_t rtfError = 0;

  // Drops the specs held by the recorder while the managers still exist. The managers are also
  // declared before the recorder, so they are destroyed after it.
  ~Reading() {
    recorder.current.release();
    recorder.runs.clear();
  }
  // Passes a null base spec. Nothing recorded is cleared first, so a second call adds its events
  // and runs to those of the first, while the status is replaced.
  void Read(const std::string& rtf) {
    enginetest::ByteStream stream;
    stream.bytes.assign(rtf.begin(), rtf.end());
    result = SCRTFRead(specs.get(), RefCountPtr<stSpec>(), atoms.get(), &recorder, &stream,
                       &enginetest::ByteStream::Read, &rtfError);
  }
};

}  // namespace rtftest
