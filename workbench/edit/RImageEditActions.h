// The image editor's undoable actions, sent to the crop page's document: a clipping
// path set on or taken off the picture being edited, and the working picture turned
// (its clipping path with it). Their menu texts are string 5808.
#pragma once

#include "RPath.h"
#include "RUndoableAction.h"
#include "RVectorRect.h"

class RComponentDocument;
class RTabbedEditImage;

class RApplyClipPathAction : public RUndoableAction {
 public:
  // `path` (picture pixels of the whole picture, y upwards) is copied; null removes
  // the clipping path. The picture component is not owned.
  RApplyClipPathAction(RComponentDocument* picture, const RPath* path);
  ~RApplyClipPathAction() override;
  // False when the picture has no view or refuses the change, or on a framework error.
  bool Do() override;
  void Undo() override;

 private:
  RComponentDocument* m_pPicture;
  RRealVectorRect m_SavedBounds;
  RClippingPath m_NewPath;
  RClippingPath m_OldPath;
};

class RRotateImageAction : public RUndoableAction {
 public:
  // Radians, counterclockwise on screen; the editor is not owned.
  RRotateImageAction(RTabbedEditImage* editor, float angle);
  ~RRotateImageAction() override;
  bool Do() override;
  void Undo() override;
  // Turns the working picture and its clipping path, gives it to the editor's new
  // component and sizes that to it; false on a framework error.
  bool RotateWorkingImage(float angle);

 private:
  RTabbedEditImage* m_pEditor;
  RRealVectorRect m_SavedBounds;
  float m_Angle;
};
