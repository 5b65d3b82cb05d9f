/*
 * Captures a component's chunk as bytes on construction and replays those bytes into another
 * storage when saving, without parsing them in between.
 */
#include "RUnknownComponentDocument.h"

#include "RChunkStorage.h"
#include "RComponentView.h"

RUnknownComponentDocument::RUnknownComponentDocument(const RMBCString& type, RChunkStorage& storage)
    : RComponentDocument(nullptr, RComponentAttributes(), type, 1), m_StoredChunk(storage.GetCurrentChunkBuffer()) {}

void RUnknownComponentDocument::WriteStoredChunk(RChunkStorage& storage) const {
  // The kept bytes are only read here, so the same document can be saved repeatedly.
  RChunkStorage kept(m_StoredChunk.GetBuffer(), m_StoredChunk.GetBufferSize());
  storage.CreateSubtreeFromStorage(kept);
  storage.SelectParentChunk();
}

RComponentView* RUnknownComponentDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  return new RUnknownComponentView(bounds, this, parent);
}

bool RUnknownComponentDocument::IsFrameable() { return false; }
