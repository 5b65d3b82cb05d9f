// Interface 59 of a text view: the hyperlinks of the selected text. Code outside the
// component calls it by its place in the virtual table, so the order is fixed.
#pragma once

#include "RInterface.h"
#include "RSolidColor.h"

class RTextView;
class RURL;
class RURLList;

class RTextHTMLLinkInterface : public RInterface {
 public:
  virtual bool HasLink() = 0;
  // Widens the selection to the linked run; its link, or null.
  virtual RURL* GetLink() = 0;
  virtual bool InsertLink(RURL& link, RSolidColor& colour) = 0;
  virtual void RemoveLink() = 0;
  virtual void GetURLList(RURLList& urls) = 0;
  virtual void GetSelectionURLList(RURLList& urls) = 0;
  virtual void ColourLinks(RSolidColor& colour) = 0;
};

class RTextHTMLLinkInterfaceImp : public RTextHTMLLinkInterface {
 public:
  explicit RTextHTMLLinkInterfaceImp(RTextView& view) : m_View(view) {}
  static RInterface* CreateInterface(RTextView& view) { return new RTextHTMLLinkInterfaceImp(view); }

  bool HasLink() override;
  RURL* GetLink() override;
  bool InsertLink(RURL& link, RSolidColor& colour) override;
  void RemoveLink() override;
  void GetURLList(RURLList& urls) override;
  void GetSelectionURLList(RURLList& urls) override { GetURLList(urls); }
  void ColourLinks(RSolidColor& colour) override;

 private:
  RTextView& m_View;
};
