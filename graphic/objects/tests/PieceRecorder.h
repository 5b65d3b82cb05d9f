// Composite graphics whose pieces record each drawing: its size and transform.
#pragma once

#include <memory>
#include <vector>

#include "RGraphic.h"
#include "RZyl3SingleGraphic.h"

struct DrawnPiece {
  int piece;  // the order in which the piece was loaded
  RRealSize size;
  R2dTransform transform;
};

using DrawLog = std::vector<DrawnPiece>;

class RecordingPiece : public RZyl3SingleGraphic {
 public:
  RecordingPiece(DrawLog& log, int index) : fLog(log), fIndex(index) {}
  void Render(RDrawingSurface&, const RRealSize& size, const R2dTransform& transform, const RIntRect&,
              const RColor&, bool) override {
    fLog.push_back({fIndex, size, transform});
  }

 private:
  DrawLog& fLog;
  int fIndex;
};

template <class Graphic>
class Recorded : public Graphic {
 public:
  mutable DrawLog log;

 protected:
  std::unique_ptr<RZyl3SingleGraphic> NewPiece() const override {
    return std::make_unique<RecordingPiece>(log, fMade++);
  }

 private:
  mutable int fMade = 0;
};
