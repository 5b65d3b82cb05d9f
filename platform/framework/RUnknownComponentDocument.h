// The stand-in for a stored component whose plug-in is not there: it keeps the
// component's stored chunk (the 'CMPN' chunk with everything below it) as bytes and
// writes it back unchanged, so that saving without the plug-in loses nothing.
#pragma once

#include "RBuffer.h"
#include "RComponentDocument.h"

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
