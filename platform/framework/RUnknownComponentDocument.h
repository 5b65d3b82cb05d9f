// The stand-in for a stored component whose plug-in is not there: it keeps the
// component's stored chunk (the 'CMPN' chunk with everything below it) as bytes and
// writes it back unchanged, so that saving without the plug-in loses nothing.
#pragma once

#include "RBuffer.h"
#include "RChunkStorage.h"
#include "RComponentDocument.h"
#include "RComponentView.h"

// Its view keeps its stored view chunk ('CVEW') the same way; a pane writes it back
// with the component's index and the view's rectangle brought up to date.
class RUnknownComponentView : public RComponentView {
 public:
  using RComponentView::RComponentView;
  // Keeps the image of the storage's selected chunk.
  void KeepStoredChunk(RChunkStorage& storage) { m_StoredChunk = storage.GetCurrentChunkBuffer(); }
  const RBuffer& GetStoredChunk() const { return m_StoredChunk; }

 private:
  RBuffer m_StoredChunk;
};

class RUnknownComponentDocument : public RComponentDocument {
 public:
  // Keeps the image of the storage's selected chunk.
  RUnknownComponentDocument(const RMBCString& type, RChunkStorage& storage);

  // Adds the kept chunk as a child of the selected chunk and selects the parent again.
  void WriteStoredChunk(RChunkStorage& storage) const;

  // Draws nothing and answers to nothing; a view keeps its place in the parent.
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;
  bool IsFrameable() override;

 private:
  RBuffer m_StoredChunk;
};
