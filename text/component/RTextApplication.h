// The application object of the text plug-in: it serves "Text" and "Return Address",
// starts and stops the text engine, keeps the sentence-end table, the more-text arrow
// and a hidden scratch document that saving and copying work in.
#pragma once

#include <cstdint>
#include <memory>

#include "RComponentApplication.h"

class RPath;
class RTextDocument;

class RTextApplication : public RComponentApplication {
 public:
  // Starts the engine with its host callbacks installed.
  RTextApplication();
  // Empties and deletes the scratch document, then stops the engine.
  ~RTextApplication() override;

  RCommandMapBase* GetRCommandMap() override;
  // False when the base refuses the globals or the engine did not start; the
  // sentence-end table is loaded otherwise.
  bool Initialize(RApplicationGlobals* globals) override;
  void AppendComponentTypes(RArray<RMBCString>& types) override;
  bool CanPasteDataFormat(YDataFormat format, RMBCString& type) const override;
  RComponentDocument* CreateNewDocument(const RComponentAttributes& attributes, const RMBCString& type,
                                        uint8_t flag) override;
  // The arrow of warp path 15299, loaded on first use; null when it cannot be loaded
  // (the next call tries again).
  virtual RPath* GetScrollArrowPath();

  // The hidden work document, made with its view on first use.
  RTextDocument* GetScratchDocument();
  bool IsScratchDocument(const RTextDocument* document) const { return document == m_pScratchDocument; }

  // The one application object of the plug-in.
  static RTextApplication& GetApplication();

 private:
  void LoadSentenceEndCharacters();

  int32_t m_EngineStatus = 0;
  RPath* m_pArrowPath = nullptr;
  RTextDocument* m_pScratchDocument = nullptr;
};

// Clipboard formats of text, registered with the system by name.
YDataFormat TextComponentFormat();
YDataFormat RichTextFormat();
inline constexpr YDataFormat kPlainTextFormat = 1;
