// The online card: a project sent by e-mail rather than printed. While it is active
// the File menu carries Send (8007) after Print; merge fields (8551) are never offered.
#pragma once

#include "RProject.h"

class REGreetingProject : public RProject {
 public:
  REGreetingProject(RProjectDocument* document, const RProjectParams& params) : RProject(document, params) {}
  ~REGreetingProject() override;

  RCommandMapBase* GetRCommandMap() override;
  void Activate() override;
  void Deactivate() override;
  // The card's face as it prints, fitted into `size`: the card is sent as this
  // picture, without the sheet around it or the editor's outlines.
  RBitmapImage* CreatePreviewBitmap(const RIntSize& size, const RColor& fill, int bitDepth) override;

  static RCommandMap<REGreetingProject, RProject> m_CommandMap;

 private:
  static void BuildCommandMap(RCommandMap<REGreetingProject, RProject>& map);
  void OnSend();
  void OnUpdateInsertMergeField(RMFCCommandUI& commandUI);
};

// Online cards (project category 14) are made as REGreetingProject from then on.
void RegisterOnlineCards();
