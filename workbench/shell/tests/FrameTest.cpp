// The main frame with its bars: where they dock, what their buttons and the status
// bar's zoom menu reach, the help and status-bar menu items, the label navigator.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "RAlert.h"
#include "RCalimorDocument.h"
#include "RCalimorMainframe.h"
#include "RCalimorView.h"
#include "RDialogBar.h"
#include "RFontSizeInfo.h"
#include "RShellViewTarget.h"
#include "RComponentView.h"
#include "RComponentActions.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RBitmapImage.h"
#include "RSolidColor.h"
#include "mfc/CCmdUI.h"
#include "mfc/CMDIFrameWnd.h"
#include "mfc/CView.h"
#include "mfc/CMenu.h"
#include "win/detail/headless.h"
#include "win/detail/modal.h"
#include "zyl_testing/recording_cmd_ui.h"

namespace shell_test {
namespace {

namespace headless = win::headless;

// The navigator's questions: counted, answered with gAnswer.
int gQuestions = 0;
int gAnswer = IDYES;
int AnswerQuestion(const char*, const char*, UINT) {
  ++gQuestions;
  return gAnswer;
}

using zyl::testing::RecordingCmdUI;

class FrameTest : public ApplicationTest {
 protected:
  RCalimorMainframe& Frame() { return *dynamic_cast<RCalimorMainframe*>(app->m_pMainWnd); }
  // `window`'s rectangle in the frame's client coordinates.
  CRect InFrame(HWND window) {
    CRect rect;
    ::GetWindowRect(window, &rect);
    Frame().ScreenToClient(&rect);
    return rect;
  }
  CRect FrameClient() {
    CRect client;
    Frame().GetClientRect(&client);
    return client;
  }
  void ClickControl(CWnd& bar, UINT id) {
    CWnd* control = bar.GetDlgItem(static_cast<int>(id));
    ASSERT_NE(control, nullptr) << id;
    CRect rect;
    control->GetClientRect(&rect);
    headless::Click(control->GetSafeHwnd(), rect.Width() / 2, rect.Height() / 2);
    headless::PumpMessages();
    headless::AdvanceInputClock(1000);  // the next click is no double click
  }
  void IdleUpdate() {
    Frame().SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    headless::PumpMessages();
  }
  bool Enabled(CWnd& bar, UINT id) { return ::IsWindowEnabled(bar.GetDlgItem(static_cast<int>(id))->GetSafeHwnd()); }
  RCalimorView* ActiveView() {
    CMDIChildWnd* child = Frame().MDIGetActive();
    return child ? dynamic_cast<RCalimorView*>(child->GetActiveView()) : nullptr;
  }
  RProject* ActiveProject() {
    auto* document = dynamic_cast<RCalimorDocument*>(Frame().GetActiveStandaloneDocument());
    return document ? document->GetProject() : nullptr;
  }
  CString Text(CWnd& bar, UINT id) {
    CString text;
    bar.GetDlgItem(static_cast<int>(id))->GetWindowText(text);
    return text;
  }
  static std::string OutputFile(const char* name) {
    std::filesystem::create_directories(TEST_OUTPUT_DIR);
    return std::string(TEST_OUTPUT_DIR) + "/" + name;
  }
};

// Catches a bar not made or left floating, bars laid out over each other or over the
// documents, or a bar without its background.
TEST_F(FrameTest, BarsDockAtTheirEdgesAroundTheDocuments) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorMainframe& frame = Frame();
  const CRect client = FrameClient();
  ASSERT_NE(frame.GetMainDialogBar().GetSafeHwnd(), nullptr);
  ASSERT_NE(frame.GetComponentDialogBar().GetSafeHwnd(), nullptr);
  const CRect status = InFrame(frame.GetStatusBar().GetSafeHwnd());
  const CRect main = InFrame(frame.GetMainDialogBar().GetSafeHwnd());
  const CRect component = InFrame(frame.GetComponentDialogBar().GetSafeHwnd());
  const CRect documents = InFrame(frame.m_hWndMDIClient);
  EXPECT_EQ(status.bottom, client.bottom);
  EXPECT_EQ(status.Width(), client.Width());
  EXPECT_EQ(main.top, client.top);
  EXPECT_EQ(main.Width(), client.Width());
  EXPECT_GT(main.Height(), 0);
  EXPECT_EQ(component.left, client.left);
  EXPECT_EQ(component.top, main.bottom);
  EXPECT_EQ(component.bottom, status.top);
  EXPECT_GT(component.Width(), 0);
  EXPECT_EQ(documents, CRect(component.right, main.bottom, client.right, status.top));
  EXPECT_TRUE(frame.GetMainDialogBar().HasBackground());
  EXPECT_TRUE(frame.GetComponentDialogBar().HasBackground());
  // The balloon button of the template stays hidden.
  EXPECT_FALSE(::IsWindowVisible(frame.GetMainDialogBar().GetDlgItem(kCmdTextWordBalloons)->GetSafeHwnd()));
  // A sign has no labels to navigate.
  EXPECT_EQ(frame.GetLabelNavigatorDialogBar().GetSafeHwnd(), nullptr);
  IdleUpdate();
  EXPECT_TRUE(headless::SavePng(frame.GetSafeHwnd(), OutputFile("frame-sign.png").c_str(), true));
}

// Catches marks on the main bar that belong to none of its controls: a background
// drawn with a pattern that stretching over the bar turns into dashes, or edges of
// hidden controls. Outside its visible controls the bar is its background alone.
TEST_F(FrameTest, MainBarShowsOnlyItsControlsOnItsBackground) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  IdleUpdate();
  RMainDialogBar& bar = Frame().GetMainDialogBar();
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(headless::ReadPixels(bar.GetSafeHwnd(), pixels, width, height));
  std::vector<CRect> controls;
  int rightmost = 0;
  for (HWND child = ::GetWindow(bar.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(child)) continue;
    CRect rect;
    ::GetWindowRect(child, &rect);
    bar.ScreenToClient(&rect);
    controls.push_back(rect);
    rightmost = std::max(rightmost, static_cast<int>(rect.right));
  }
  ASSERT_LT(rightmost + 20, width) << "no free bar to the right of the controls";
  const uint32_t background = pixels[static_cast<size_t>(height / 2) * width + width - 1];
  int stray = 0;
  CPoint first(-1, -1);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool onControl = false;
      for (const CRect& rect : controls) onControl = onControl || rect.PtInRect(CPoint(x, y));
      if (onControl || pixels[static_cast<size_t>(y) * width + x] == background) continue;
      if (stray++ == 0) first = CPoint(x, y);
    }
  EXPECT_EQ(stray, 0) << "the first at " << first.x << "," << first.y;
}

// Catches bar buttons whose commands miss the frame's routing, a style button whose
// command comes back to its own bar without end, and enabling rules the idle update
// never reaches.
TEST_F(FrameTest, BarButtonsReachTheFrameAndFollowTheirRules) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorMainframe& frame = Frame();
  RComponentDialogBar& component = frame.GetComponentDialogBar();
  RMainDialogBar& main = frame.GetMainDialogBar();

  bool picker = false;  // "Nuovo": File > New opens the project picker
  headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) {
    picker = request.kind == win::detail::ModalKind::Dialog;
    return INT_PTR{IDCANCEL};
  });
  ClickControl(main, kCmdFileNew);
  EXPECT_TRUE(picker);

  ClickControl(main, kCmdTextBold);  // bold goes to the main window, and once only
  EXPECT_FALSE(main.FindButton(kCmdTextBold)->GetButtonStatus());

  IdleUpdate();
  EXPECT_TRUE(Enabled(component, kCmdInsertTextBlock));
  EXPECT_TRUE(Enabled(component, kCmdBarPage));
  EXPECT_FALSE(Enabled(main, kCmdTextBold));  // nothing being edited gives character settings
  app->GetGlobals().m_f32BitEditing = false;
  IdleUpdate();
  EXPECT_FALSE(Enabled(component, kCmdInsertTextBlock));
  EXPECT_FALSE(Enabled(component, kCmdBarImage));
  app->GetGlobals().m_f32BitEditing = true;

  // Each bar hides and shows by its id; the documents take the space.
  Command(RComponentDialogBar::kTemplateId);
  EXPECT_FALSE(::IsWindowVisible(component.GetSafeHwnd()));
  EXPECT_EQ(InFrame(frame.m_hWndMDIClient).left, FrameClient().left);
  Command(RComponentDialogBar::kTemplateId);
  EXPECT_TRUE(::IsWindowVisible(component.GetSafeHwnd()));
  EXPECT_EQ(InFrame(frame.m_hWndMDIClient).left, InFrame(component.GetSafeHwnd()).right);

  // Losing activation lets every held main-bar button go.
  main.FindButton(kCmdTextAlignLeft)->SetButtonStatus(true);
  frame.SendMessage(WM_ACTIVATETOPLEVEL, MAKEWPARAM(WA_INACTIVE, 0), 0);
  EXPECT_FALSE(main.FindButton(kCmdTextAlignLeft)->GetButtonStatus());
}

// Catches a zoom button that opens no menu, a chosen zoom that misses the view, and a
// zoom text that does not follow the view.
TEST_F(FrameTest, ZoomMenuOfTheStatusBarZoomsTheView) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  CPictureStatusBar& status = Frame().GetStatusBar();
  IdleUpdate();
  CPictureTextButton& zoom = status.GetZoomButton();
  EXPECT_TRUE(::IsWindowVisible(zoom.GetSafeHwnd()));
  ASSERT_NE(ActiveView(), nullptr);
  EXPECT_EQ(zoom.GetText(), CPictureStatusBar::FormatZoom(ActiveView()->GetZoomLevel()));

  bool asked = false;
  headless::QueueModalAnswer([&](const win::detail::ModalRequest&) {
    asked = true;
    return INT_PTR{kCmdViewZoom200};  // "200%"
  });
  CRect rect;
  zoom.GetClientRect(&rect);
  headless::Click(zoom.GetSafeHwnd(), rect.Width() / 2, rect.Height() / 2);
  headless::PumpMessages();
  EXPECT_TRUE(asked);
  EXPECT_FLOAT_EQ(ActiveView()->GetZoomLevel(), 2.0f);
  EXPECT_EQ(zoom.GetText(), "200%");
  // The menu is the resource's, built once.
  EXPECT_EQ(status.GetZoomMenu().GetMenuItemCount(), 9);

  Command(kCmdFileCloseAll);  // close all: no document, no zoom button
  IdleUpdate();
  EXPECT_FALSE(::IsWindowVisible(zoom.GetSafeHwnd()));
}

// Catches page buttons not shown for a two-sided card, a page button whose command misses
// the project, or pushed states that do not follow the current panel.
TEST_F(FrameTest, PageButtonsOfTheStatusBarSwitchPanels) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/PostCard"));
  CPictureStatusBar& status = Frame().GetStatusBar();
  RProject* project = ActiveProject();
  ASSERT_NE(project, nullptr);
  IdleUpdate();
  CPictureButton* front = status.GetPageButton(0);
  CPictureButton* back = status.GetPageButton(1);
  ASSERT_TRUE(::IsWindowVisible(front->GetSafeHwnd()));
  ASSERT_TRUE(::IsWindowVisible(back->GetSafeHwnd()));
  EXPECT_FALSE(::IsWindowVisible(status.GetPageButton(2)->GetSafeHwnd()));  // two sides: no inside
  auto pushed = [](CWnd* button) { return (button->SendMessage(BM_GETSTATE) & BST_PUSHED) != 0; };
  EXPECT_TRUE(pushed(front));
  EXPECT_FALSE(pushed(back));
  CRect rect;
  back->GetClientRect(&rect);
  headless::Click(back->GetSafeHwnd(), rect.Width() / 2, rect.Height() / 2);
  headless::PumpMessages();
  EXPECT_EQ(project->GetCurrentPanelIndex(), 1);
  EXPECT_TRUE(pushed(back));
  EXPECT_FALSE(pushed(front));
}

// Catches a status-bar menu item whose text does not follow the bar, a bar command
// that does not hide it, and a manual item enabled without the manual.
TEST_F(FrameTest, StatusBarAndManualMenuItems) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorMainframe& frame = Frame();
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, ID_VIEW_STATUS_BAR, "?");
  menu.AppendMenu(MF_STRING, kCmdUserManual, "&Manuale utente");
  auto initMenu = [&] { frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.m_hMenu), 0); };
  auto itemText = [&] {
    CString text;
    menu.GetMenuString(ID_VIEW_STATUS_BAR, text, MF_BYCOMMAND);
    return std::string(text);
  };
  initMenu();
  EXPECT_EQ(itemText(), "Nascondi &Barra di stato ");
  EXPECT_NE(menu.GetMenuState(kCmdUserManual, MF_BYCOMMAND) & MF_GRAYED, 0u);

  const int documentsHeight = InFrame(frame.m_hWndMDIClient).Height();
  Command(ID_VIEW_STATUS_BAR);
  EXPECT_FALSE(::IsWindowVisible(frame.GetStatusBar().GetSafeHwnd()));
  EXPECT_GT(InFrame(frame.m_hWndMDIClient).Height(), documentsHeight);
  std::ofstream(std::filesystem::path(folder) / "KXMANUAL.PDF") << "%PDF-1.4\n";
  initMenu();
  EXPECT_EQ(itemText(), "Mostra &Barra di stato ");
  EXPECT_EQ(menu.GetMenuState(kCmdUserManual, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

// Catches an Inserisci item offered without anything it could do: "Non standard" has
// no work and stays disabled while its neighbours are offered.
TEST_F(FrameTest, InsertMenuOffersOnlyItemsThatDoSomething) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/PostCard"));
  HMENU insert = ::GetSubMenu(::GetMenu(Frame().GetSafeHwnd()), 3);
  ASSERT_NE(insert, nullptr);
  Frame().SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(insert), 3);
  EXPECT_NE(::GetMenuState(insert, kCmdInsertCustom, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(::GetMenuState(insert, kCmdInsertTextBlock, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

// Catches a prompt shown while the program is busy, or an answer lost on the way back
// to the print job.
TEST_F(FrameTest, TurnPaperPromptAsksUnlessBusy) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  Alerts().clear();
  app->GetGlobals().m_fBusy = true;
  EXPECT_EQ(Frame().SendMessage(WM_APP), 0);
  EXPECT_TRUE(Alerts().empty());
  app->GetGlobals().m_fBusy = false;
  EXPECT_EQ(Frame().SendMessage(WM_APP), kAlertOk);
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0], ResourceString(7942));
}

// Catches a navigator not shown for a label project or docked elsewhere, counters that
// do not follow the current label, wrapping that misses either end, a picked label that
// does not become current, and an undone switch the navigator does not show.
TEST_F(FrameTest, LabelNavigatorMovesBetweenLabels) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Label5160"));
  RCalimorMainframe& frame = Frame();
  RLabelNavigatorDialogBar& navigator = frame.GetLabelNavigatorDialogBar();
  ASSERT_NE(navigator.GetSafeHwnd(), nullptr);
  EXPECT_TRUE(::IsWindowVisible(navigator.GetSafeHwnd()));
  EXPECT_EQ(navigator.GetBackgroundBitmapId(), RLabelNavigatorDialogBar::kBackgroundBitmap);
  const CRect bar = InFrame(navigator.GetSafeHwnd());
  const CRect main = InFrame(frame.GetMainDialogBar().GetSafeHwnd());
  EXPECT_EQ(bar.right, FrameClient().right);
  EXPECT_EQ(bar.top, main.bottom);
  EXPECT_EQ(InFrame(frame.m_hWndMDIClient).right, bar.left);

  RProject* project = ActiveProject();
  ASSERT_NE(project, nullptr);
  const int32_t count = project->GetPanelCount();
  ASSERT_GE(count, 3);
  EXPECT_EQ(Text(navigator, 1255), "1");
  EXPECT_EQ(std::string(Text(navigator, 1260)), std::to_string(count));

  ClickControl(navigator, 1115);  // next
  EXPECT_EQ(project->GetCurrentPanelIndex(), 1);
  EXPECT_EQ(Text(navigator, 1255), "2");
  ClickControl(navigator, 1254);  // previous
  ClickControl(navigator, 1254);  // previous from the first goes to the last
  EXPECT_EQ(project->GetCurrentPanelIndex(), count - 1);
  EXPECT_EQ(navigator.GetCurrentPanelIndex(), count - 1);
  ClickControl(navigator, 1115);  // next from the last goes to the first
  EXPECT_EQ(project->GetCurrentPanelIndex(), 0);

  Command(kCmdEditUndo);  // undo the last switch: back to the last label
  EXPECT_EQ(project->GetCurrentPanelIndex(), count - 1);
  EXPECT_EQ(std::string(Text(navigator, 1255)), std::to_string(count));

  // A click on the third label's place on the sheet makes it current.
  IdleUpdate();
  RLabelPanelPreviewCtrl& preview = navigator.GetPreviewCtrl();
  ASSERT_NE(preview.GetPreviewBitmap(), nullptr);
  const RIntRect third = preview.GetLabelRect(2);
  ASSERT_GT(third.Width(), 0);
  CRect previewInBar;
  preview.GetWindowRect(&previewInBar);
  navigator.ScreenToClient(&previewInBar);
  headless::Click(navigator.GetSafeHwnd(), previewInBar.left + (third.left + third.right) / 2,
                  previewInBar.top + (third.top + third.bottom) / 2);
  headless::PumpMessages();
  EXPECT_EQ(project->GetCurrentPanelIndex(), 2);
  EXPECT_EQ(Text(navigator, 1255), "3");
  IdleUpdate();
  EXPECT_TRUE(headless::SavePng(frame.GetSafeHwnd(), OutputFile("frame-labels.png").c_str(), true));
}

// Catches a heading that runs out of its control at the bar's font, button pictures
// that leave part of their button bare or lose an edge, and a sheet preview drawn
// shrunk into its corner.
TEST_F(FrameTest, LabelNavigatorTextsPicturesAndPreviewFillTheirControls) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Label5160"));
  RLabelNavigatorDialogBar& navigator = Frame().GetLabelNavigatorDialogBar();
  ASSERT_NE(navigator.GetSafeHwnd(), nullptr);
  for (int id : {1256, 1255, 1259, 1260}) {
    SCOPED_TRACE(id);
    CWnd* text = navigator.GetDlgItem(id);
    ASSERT_NE(text, nullptr);
    CRect client;
    text->GetClientRect(&client);
    CString caption;
    text->GetWindowText(caption);
    CDC* dc = text->GetDC();
    CFont* font = text->GetFont();
    ASSERT_NE(font, nullptr);
    CFont* old = dc->SelectObject(font);
    CRect needed(0, 0, client.Width(), 0);
    dc->DrawText(caption, &needed, DT_WORDBREAK | DT_CALCRECT);
    dc->SelectObject(old);
    text->ReleaseDC(dc);
    EXPECT_LE(needed.Height(), client.Height()) << caption.GetString();
    EXPECT_LE(needed.Width(), client.Width()) << caption.GetString();
  }
  for (UINT id : {1254u, 1115u, 1116u, 1117u, 1257u, 1261u}) {
    SCOPED_TRACE(id);
    RFlyoverButton* button = navigator.FindButton(id);
    ASSERT_NE(button, nullptr);
    CRect client;
    button->GetClientRect(&client);
    for (CBitmap* picture :
         {&button->m_bitmap, &button->m_bitmapSel, &button->m_bitmapFocus, &button->m_bitmapDisabled}) {
      BITMAP info{};
      ASSERT_NE(picture->GetBitmap(&info), 0);
      EXPECT_EQ(info.bmWidth, client.Width());
      EXPECT_EQ(info.bmHeight, client.Height());
    }
  }
  // The labels' outlines reach across the sheet, from the first label's corner.
  IdleUpdate();
  RLabelPanelPreviewCtrl& preview = navigator.GetPreviewCtrl();
  const RBitmapImage* sheet = preview.GetPreviewBitmap();
  ASSERT_NE(sheet, nullptr);
  RIntRect inked(sheet->GetWidthInPixels(), sheet->GetHeightInPixels(), -1, -1);
  for (int32_t y = 0; y < sheet->GetHeightInPixels(); ++y)
    for (int32_t x = 0; x < sheet->GetWidthInPixels(); ++x)
      if (sheet->GetPixelColor(x, y) != RSolidColor(kWhite)) {
        inked.left = std::min(inked.left, x);
        inked.top = std::min(inked.top, y);
        inked.right = std::max(inked.right, x + 1);
        inked.bottom = std::max(inked.bottom, y + 1);
      }
  const RIntRect image = preview.GetPreviewImageRect();
  const RIntRect first = preview.GetLabelRect(0);
  EXPECT_NEAR(inked.left, first.left - image.left, 1);
  EXPECT_NEAR(inked.top, first.top - image.top, 1);
  EXPECT_GT(inked.Width(), sheet->GetWidthInPixels() * 9 / 10);
  EXPECT_GT(inked.Height(), sheet->GetHeightInPixels() * 8 / 10);
}

// Catches label outlines that lose their right and bottom edges in the sheet preview,
// where each label is drawn clipped to its own pixels: every label shows its dotted
// edge along all four sides. The picture's scale rounds a little apart from the
// control's label rectangles, so each side is looked for a pixel either way, in
// pixels of no other label.
TEST_F(FrameTest, EachLabelOfTheSheetPreviewShowsItsFourEdges) {
  MakeProgramFolder();
  for (const char* sheetKind : {"/Label5160", "/Label5163"}) {
    SCOPED_TRACE(sheetKind);
    ASSERT_TRUE(Start(sheetKind));
    IdleUpdate();
    RLabelPanelPreviewCtrl& preview = Frame().GetLabelNavigatorDialogBar().GetPreviewCtrl();
    const RBitmapImage* sheet = preview.GetPreviewBitmap();
    ASSERT_NE(sheet, nullptr);
    ASSERT_GT(preview.GetPanelCount(), 1);
    std::vector<RIntRect> places;
    for (int32_t label = 0; label < preview.GetPanelCount(); ++label) {
      RIntRect place = preview.GetLabelRect(label);
      place.Offset(RIntPoint(-preview.GetPreviewImageRect().left, -preview.GetPreviewImageRect().top));
      places.push_back(place);
    }
    for (size_t label = 0; label < places.size(); ++label) {
      const RIntRect& place = places[label];
      SCOPED_TRACE(::testing::Message() << "label " << label << " at (" << place.left << ", " << place.top
                                        << ")-(" << place.right << ", " << place.bottom << ")");
      ASSERT_GE(place.Width(), 6);
      ASSERT_GE(place.Height(), 6);
      auto ownInk = [&](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= sheet->GetWidthInPixels() || y >= sheet->GetHeightInPixels()) return false;
        for (size_t other = 0; other < places.size(); ++other)
          if (other != label && places[other].PointInRect(RIntPoint(x, y))) return false;
        return sheet->GetPixelColor(x, y) != RSolidColor(kWhite);
      };
      // The most ink of one column (or row) from `from` to `to`, along the label's side.
      auto column = [&](int32_t from, int32_t to) {
        int32_t most = 0;
        for (int32_t x = from; x <= to; ++x) {
          int32_t ink = 0;
          for (int32_t y = place.top; y < place.bottom; ++y) ink += ownInk(x, y);
          most = std::max(most, ink);
        }
        return most;
      };
      auto row = [&](int32_t from, int32_t to) {
        int32_t most = 0;
        for (int32_t y = from; y <= to; ++y) {
          int32_t ink = 0;
          for (int32_t x = place.left; x < place.right; ++x) ink += ownInk(x, y);
          most = std::max(most, ink);
        }
        return most;
      };
      // A dotted pen inks about half of each side.
      EXPECT_GE(column(place.left - 1, place.left + 1) * 3, place.Height()) << "left";
      EXPECT_GE(column(place.right - 2, place.right) * 3, place.Height()) << "right";
      EXPECT_GE(row(place.top - 1, place.top + 1) * 3, place.Width()) << "top";
      EXPECT_GE(row(place.bottom - 2, place.bottom) * 3, place.Width()) << "bottom";
    }
    Stop();
  }
}

// Catches a navigator left showing when another document becomes active, not coming
// back with its document, or still bound to a closed one.
TEST_F(FrameTest, LabelNavigatorFollowsTheActiveDocument) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Label5160"));
  RLabelNavigatorDialogBar& navigator = Frame().GetLabelNavigatorDialogBar();
  RProject* labels = ActiveProject();
  ASSERT_NE(labels, nullptr);
  ASSERT_EQ(navigator.GetProject(), labels);
  const RProjectParams banner(21, 0, 0, GetProjectTypeList().FindByType(21));
  ASSERT_NE(app->CreateProjectDocument(banner, false), nullptr);  // a banner becomes the active document
  headless::PumpMessages();
  EXPECT_NE(ActiveProject(), labels);
  EXPECT_FALSE(::IsWindowVisible(navigator.GetSafeHwnd()));
  EXPECT_EQ(navigator.GetProject(), nullptr);
  Command(kCmdFileClose);  // closing it brings the labels back
  EXPECT_EQ(ActiveProject(), labels);
  EXPECT_TRUE(::IsWindowVisible(navigator.GetSafeHwnd()));
  EXPECT_EQ(navigator.GetProject(), labels);
  Command(kCmdFileClose);
  EXPECT_EQ(navigator.GetProject(), nullptr);
  EXPECT_FALSE(::IsWindowVisible(navigator.GetSafeHwnd()));
  IdleUpdate();
}

// Catches copy to all that acts though the user declined, misses a label or does not
// come back to the current one, and clear that leaves the label's colour.
TEST_F(FrameTest, CopyToAllAndClearChangeTheLabelsBackgrounds) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Label5160"));
  RLabelNavigatorDialogBar& navigator = Frame().GetLabelNavigatorDialogBar();
  RProject* project = ActiveProject();
  ASSERT_NE(project, nullptr);
  auto background = [&](int32_t i) { return project->GetPanel(i)->GetPanelView()->GetBackgroundColor(); };
  const RColor red(RSolidColor(255, 0, 0));
  ClickControl(navigator, 1115);  // the second label
  RPanelView* second = project->GetPanel(1)->GetPanelView();
  second->GetRDocument()->SendAction(new RChangePaneViewBackgroundColorAction(second, red));
  RAlert::SetPresenter(AnswerQuestion);
  gQuestions = 0;
  gAnswer = IDNO;
  ClickControl(navigator, 1257);
  EXPECT_EQ(gQuestions, 1);
  EXPECT_FALSE(background(0) == red);

  gAnswer = IDYES;
  ClickControl(navigator, 1257);
  for (int32_t i = 0; i < project->GetPanelCount(); ++i) EXPECT_TRUE(background(i) == red) << i;
  EXPECT_EQ(project->GetCurrentPanelIndex(), 1);
  EXPECT_EQ(navigator.GetCurrentPanelIndex(), 1);

  ClickControl(navigator, 1261);  // clear the current label
  EXPECT_TRUE(background(1) == RColor(kWhite));
  EXPECT_TRUE(background(0) == red);
}

// Catches character and paragraph controls that do not follow the text being edited:
// the bar asks the current panel's view, where the text is, not the main view.
TEST_F(FrameTest, MainBarFollowsTheEditedText) {
  MakeProgramFolder();
  std::filesystem::copy_file(std::filesystem::path(TEST_APP_DIR) / "Components" / "Quorline.so",
                             std::filesystem::path(folder) / "Components" / "Quorline.so");
  ASSERT_TRUE(Start("/Sign"));
  RMainDialogBar& main = Frame().GetMainDialogBar();
  IdleUpdate();
  EXPECT_FALSE(Enabled(main, kCmdTextBold));
  Command(kCmdInsertTextBlock);  // a text block
  Command(kCmdEditObject);  // edited in place
  RView* panel = RDialogBar::GetActiveView();
  ASSERT_NE(panel, nullptr);
  RComponentView* text = panel->GetActiveComponent();
  ASSERT_NE(text, nullptr);
  IdleUpdate();
  for (UINT id : {11052u, 11053u, 11054u, 11056u, 11057u, 11058u, 11059u, 16060u})
    EXPECT_TRUE(Enabled(main, id)) << id;
  // Leaving the text puts them out again.
  panel->DeactivateComponentView();
  IdleUpdate();
  EXPECT_FALSE(Enabled(main, kCmdTextBold));
  EXPECT_FALSE(Enabled(main, kCmdTextAlignLeft));
}

// Catches a frame that keeps its own menu while a document is open, page items added
// to a menu not shown or left behind, and a document menu kept after the last close.
TEST_F(FrameTest, DocumentMenuReplacesTheFramesWhileADocumentIsOpen) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/PostCard"));
  auto bar = [&] { return ::GetMenu(Frame().GetSafeHwnd()); };
  auto popupText = [&](int position) {
    char text[64] = {};
    ::GetMenuStringA(bar(), static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return std::string(text);
  };
  auto pageItems = [](HMENU menu) {
    HMENU view = ::GetSubMenu(menu, 2);
    int count = 0;
    for (int i = 0; i < ::GetMenuItemCount(view); ++i) {
      const UINT id = ::GetMenuItemID(view, i);
      count += id == kCmdPageFront || id == kCmdPageBack;  // front, back
    }
    return count;
  };
  HMENU documentMenu = bar();
  ASSERT_NE(documentMenu, nullptr);
  EXPECT_EQ(popupText(1), "&Modifica");
  EXPECT_EQ(popupText(2), "&Visualizza");
  EXPECT_EQ(pageItems(documentMenu), 2);

  const int32_t type = ActiveProject()->GetProjectType();
  const RProjectParams card(type, 0, 0, GetProjectTypeList().FindByType(type));
  ASSERT_NE(app->CreateProjectDocument(card, false), nullptr);  // a second card: the same menu, its items once
  headless::PumpMessages();
  EXPECT_EQ(bar(), documentMenu);
  EXPECT_EQ(pageItems(documentMenu), 2);

  Command(kCmdFileCloseAll);  // close all: the frame's own menu again, the document menu without page items
  ASSERT_EQ(Documents().size(), 0u);
  EXPECT_NE(bar(), documentMenu);
  EXPECT_EQ(::GetMenuItemCount(bar()), 3);
  EXPECT_EQ(popupText(1), "&Informazioni");
  EXPECT_EQ(pageItems(documentMenu), 0);
}

// Catches a main view the size combo cannot reach: the list and the limits must be the
// active document's, and follow the document that becomes active.
TEST_F(FrameTest, SizeComboOffersTheActiveDocumentsSizes) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RSizeComboBox& combo = Frame().GetMainDialogBar().GetSizeCombo();
  auto expectSizesOf = [&](RProject* project) {
    ASSERT_NE(project, nullptr);
    const RFontSizeInfo& sizes = project->GetProjInfo().fFontSizes;
    const RArray<int32_t> list = sizes.GetFontSizes();
    ASSERT_EQ(combo.GetCount(), static_cast<int>(list.Count()));
    int index = 0;
    for (auto it = list.Start(); it != list.End(); ++it, ++index) {
      CString text;
      combo.GetLBText(index, text);
      EXPECT_EQ(text, CString(std::to_string(*it).c_str())) << index;
    }
    EXPECT_EQ(combo.GetMinSize(), sizes.GetMinFontSize());
    EXPECT_EQ(combo.GetMaxSize(), sizes.GetMaxFontSize());
  };
  ASSERT_NE(ActiveView(), nullptr);
  EXPECT_EQ(static_cast<RShellViewTarget*>(ActiveView())->GetFontSizeInfo(),
            &ActiveProject()->GetProjInfo().fFontSizes);
  expectSizesOf(ActiveProject());
  const RProjectParams banner(21, 0, 0, GetProjectTypeList().FindByType(21));
  ASSERT_NE(app->CreateProjectDocument(banner, false), nullptr);
  headless::PumpMessages();
  expectSizesOf(ActiveProject());
}

}  // namespace
}  // namespace shell_test
