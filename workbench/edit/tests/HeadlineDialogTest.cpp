// The headline dialog headless over the headline plug-in: its text box's limits, the
// text timer, the preview's rectangles, a colour, OK and the headline it makes; a
// program without the headline plug-in; a headline edited again.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "EditTestFixture.h"
#include "InterfaceIds.h"
#include "RAlert.h"
#include "RColorDialogInterface.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RHeadlineDlg.h"
#include "RHeadlineEdit.h"
#include "RHeadlineInterface.h"
#include "RHeadlinePreviewDocument.h"
#include "RResourceManager.h"
#include "RUIContextData.h"
#include "win/clipboard.h"
#include "win/detail/headless.h"
#include "win/system/memory.h"
#include "zyl_testing/dialog_driving.h"

namespace edit_test {
namespace {

namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;

const RSolidColor kChosen(200, 20, 40);


void PutOnClipboard(HWND owner, const std::string& text) {
  ASSERT_TRUE(::OpenClipboard(owner));
  ::EmptyClipboard();
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
  ::GlobalUnlock(block);
  ::SetClipboardData(CF_TEXT, block);
  ::CloseClipboard();
}

std::string WindowText(HWND window) {
  std::string text(static_cast<size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(::GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

void ClickItem(HWND dialog, int id) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
  headless::PumpMessages();
}

std::unique_ptr<RHeadlineInterface> HeadlineOf(RComponentDocument* component) {
  auto* view = component != nullptr ? dynamic_cast<RComponentView*>(component->GetActiveView()) : nullptr;
  if (view == nullptr) return nullptr;
  std::unique_ptr<RInterface> found(view->GetInterface(kHeadlineInterfaceId));
  return std::unique_ptr<RHeadlineInterface>(dynamic_cast<RHeadlineInterface*>(found.release()));
}

class HeadlineDialogTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    UseResourceLibrary();
    m_Globals.m_pColorDialogFactory = &zyl::testing::ChosenColorDialog<kChosen>::Factory;
  }
  void TearDown() override {
    headless::SetModalHandler(nullptr);
    EditTest::TearDown();
  }
  // Runs `act` on the dialog once it is up; a dialog `act` leaves open is cancelled.
  static void OnDialog(const std::function<void(HWND)>& act) {
    headless::SetModalHandler([act](const ModalRequest& request) -> INT_PTR {
      if (request.kind != ModalKind::Dialog) return IDOK;
      headless::PumpMessages();
      act(request.window);
      if (::IsWindow(request.window) && ::IsWindowVisible(request.window)) ClickItem(request.window, IDCANCEL);
      return 0;
    });
  }
};

// Catches a fourth line or a 101st character let in, a paste measured in 16 bits or
// without its line feeds, and control keys refused at the limit.
TEST_F(HeadlineDialogTest, TextBoxKeepsItsLineAndLengthLimits) {
  HWND host = MakeHost(100, 100);
  RHeadlineEdit box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL, CRect(0, 0, 400, 80),
                         CWnd::FromHandle(::GetParent(host)), 1234));
  struct Case {
    const char* name;
    int maxLines;
    std::string text;  // the caret at its end
    bool paste;
    std::string input;  // one character typed, or the clipboard's text
    bool accepted;
  };
  const std::string line99(99, 'a'), line100(100, 'a');
  const Case cases[] = {
      {"third line", 3, "a\r\nb", false, "\r", true},
      {"fourth line", 3, "a\r\nb\r\nc", false, "\r", false},
      {"second line of a vertical one", 1, "a", false, "\r", false},
      {"100th character", 3, line99, false, "x", true},
      {"101st character", 3, line100, false, "x", false},
      {"backspace at 100", 3, line100, false, "\b", true},
      {"paste to 100", 3, std::string(97, 'a'), true, "abc", true},
      {"paste to 101", 3, std::string(98, 'a'), true, "abc", false},
      {"paste of 65539", 3, "", true, std::string(65539, 'x'), false},
      {"paste of a third line", 3, "a\r\nb", true, "\r\nc", true},
      {"paste of a fourth line", 3, "a\r\nb", true, "\r\nc\r\nd", false},
  };
  for (const Case& c : cases) {
    box.SetMaxLines(c.maxLines);
    box.SetWindowText(c.text.c_str());
    box.SetSel(static_cast<int>(c.text.size()), static_cast<int>(c.text.size()));
    const int beeps = headless::BeepCount();
    if (c.paste) {
      PutOnClipboard(box.GetSafeHwnd(), c.input);
      box.SendMessage(WM_PASTE, 0, 0);
    } else {
      box.SendMessage(WM_CHAR, static_cast<unsigned char>(c.input[0]), 1);
    }
    EXPECT_EQ(WindowText(box.GetSafeHwnd()) != c.text, c.accepted) << c.name;
    EXPECT_EQ(headless::BeepCount() - beeps, c.accepted ? 0 : 1) << c.name;
  }
  box.DestroyWindow();
}

// Catches typed text that does not wait for the timer or is lost, the preview's
// rectangles (0.37 of the width first, the whole area for two lines, 0.37 of the
// height back on one line), a colour not reaching the preview, and a headline made
// without the dialog's text, colour or record.
TEST_F(HeadlineDialogTest, NewHeadlineTypedColouredAndMade) {
  RHeadlineDlg dialog(nullptr);
  RRealRect area, first, twoLines, oneLine, upright;
  bool opened = false;
  OnDialog([&](HWND window) {
    opened = true;
    ASSERT_NE(dialog.GetPreviewInterface(), nullptr);
    EXPECT_EQ(WindowText(window), "Crea un Titolo");
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(window, RHeadlineDlg::kInformation)));
    EXPECT_TRUE(::IsWindowVisible(dialog.GetFontChooser().GetSafeHwnd()));
    area = dialog.GetPreviewView()->GetUseableArea(true);
    first = dialog.GetPreviewComponentView()->GetBoundingRect().GetBoundingRect();
    HWND text = ::GetDlgItem(window, RHeadlineDlg::kText);
    ::SetFocus(text);
    ::SendMessageA(text, EM_SETSEL, 0, -1);
    headless::TypeText("Buon");
    headless::PumpMessages();
    ::SendMessageA(text, WM_CHAR, '\r', 1);
    headless::TypeText("Compleanno");
    headless::PumpMessages();
    EXPECT_NE(dialog.GetTextTimer(), 0u);
    EXPECT_NE(dialog.GetPreviewInterface()->GetHeadlineText(), RMBCString("Buon\r\nCompleanno"));
    ::SendMessageA(window, WM_TIMER, RHeadlineDlg::kTextTimer, 0);
    EXPECT_EQ(dialog.GetTextTimer(), 0u);
    EXPECT_EQ(dialog.GetPreviewInterface()->GetHeadlineText(), RMBCString("Buon\r\nCompleanno"));
    twoLines = dialog.GetPreviewComponentView()->GetBoundingRect().GetBoundingRect();

    ClickItem(window, RHeadlineDlg::kFaceButton);
    EXPECT_EQ(dialog.GetPreviewInterface()->GetFillColor(), RColor(kChosen));
    headless::PumpMessages();
    headless::SavePng(window, (std::string(EDIT_TEST_OUTPUT) + "/headline-dialog.png").c_str(), true);

    ::SetWindowTextA(text, "Auguri");
    ::SetFocus(::GetDlgItem(window, IDOK));  // leaving the box applies the text at once
    headless::PumpMessages();
    EXPECT_EQ(dialog.GetPreviewInterface()->GetHeadlineText(), RMBCString("Auguri"));
    oneLine = dialog.GetPreviewComponentView()->GetBoundingRect().GetBoundingRect();
    // Stood upright the one line is exchanged and scaled down into the area.
    dialog.GetPreviewInterface()->SetOrientation(4);
    ::SendMessageA(window, RHeadlineFont::kFontChangedMessage, RHeadlineFont::kTemplateId, 0);
    upright = dialog.GetPreviewComponentView()->GetBoundingRect().GetBoundingRect();
    dialog.GetPreviewInterface()->SetOrientation(0);
    ::SendMessageA(window, RHeadlineFont::kFontChangedMessage, RHeadlineFont::kTemplateId, 0);
    ClickItem(window, IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_TRUE(opened);
  const float width = area.Width(), height = area.Height();
  // At 0.37 of the width, made smaller where the area is shallower than that.
  const float firstScale = std::min(1.0f, height / (0.37f * width));
  EXPECT_NEAR(first.Width(), width * firstScale, 0.5f);
  EXPECT_NEAR(first.Height(), 0.37f * width * firstScale, 0.5f);
  EXPECT_LE(first.Height(), height + 0.5f);
  EXPECT_NEAR(twoLines.Width(), width - 1, 0.5f);
  EXPECT_NEAR(twoLines.Height(), height - 1, 0.5f);
  EXPECT_NEAR(oneLine.Height(), 0.37f * height, 0.5f);
  EXPECT_NEAR(oneLine.GetCenterPoint().y, area.GetCenterPoint().y, 0.5f);
  ASSERT_GT(width, height);
  EXPECT_NEAR(upright.Height(), height, 0.5f);
  EXPECT_NEAR(upright.Width(), 0.37f * height * height / width, 0.5f);

  std::unique_ptr<RComponentDocument> made(dialog.CreateNewHeadline(nullptr));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetComponentType(), RMBCString("Headline"));
  const RRealRect bounds = dynamic_cast<RComponentView*>(made->GetActiveView())->GetBoundingRect().GetBoundingRect();
  EXPECT_FLOAT_EQ(bounds.Width(), 1000.0f);
  EXPECT_FLOAT_EQ(bounds.Height(), 500.0f);
  auto headline = HeadlineOf(made.get());
  ASSERT_NE(headline, nullptr);
  EXPECT_EQ(headline->GetHeadlineText(), RMBCString("Auguri"));
  EXPECT_EQ(headline->GetFillColor(), RColor(kChosen));
  RHeadlineDlg::RHeadlineContextData stored;
  stored.fReadyMadeName = "x";
  made->GetUIContextData().Rewind();
  stored.Read(made->GetUIContextData());
  EXPECT_EQ(stored.fReadyMadeName, RMBCString(""));  // a colour change cleared the choice
}

// Catches a missing headline plug-in that crashes or makes a dialog, instead of the
// low-memory alert, Cancel and no headline.
TEST_F(HeadlineDialogTest, WithoutTheHeadlinePlugInTheDialogAlertsAndMakesNothing) {
  RComponentManager empty(&m_Globals);
  m_Globals.m_pComponentManager = &empty;
  static std::string alerted;
  alerted.clear();
  RAlert::SetPresenter([](const char* text, const char*, UINT) {
    alerted = text;
    return IDOK;
  });
  RHeadlineDlg dialog(nullptr);
  OnDialog([](HWND) {});
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(alerted, RResourceManager::GetResourceManager().GetResourceString(RHeadlineDlg::kLowMemoryAlert).GetStdString());
  EXPECT_EQ(dialog.GetPreviewInterface(), nullptr);
  EXPECT_EQ(dialog.CreateNewHeadline(nullptr), nullptr);
  m_Globals.m_pComponentManager = &m_Manager;
}

// Catches an edit that changes the edited headline on Cancel, loses its type or data
// on OK, or a record that cannot be read back, read twice or read without one.
TEST_F(HeadlineDialogTest, EditedHeadlineKeepsTypeAndCancelChangesNothing) {
  RHeadlinePreviewDocument owner;
  RComponentDocument* special =
      m_Manager.CreateNewComponent("SpecialHeadline", &owner, nullptr, MakeDefaultComponentAttributes("SpecialHeadline"),
                                   RRealVectorRect(RRealRect(0, 0, 2000, 500)), false);
  ASSERT_NE(special, nullptr);
  owner.AddComponent(special);
  {
    auto headline = HeadlineOf(special);
    ASSERT_NE(headline, nullptr);
    headline->SetHeadlineText("Saldi");
    headline->CommitAttributes();
  }
  for (int run = 0; run < 2; ++run) {
    RHeadlineDlg dialog(special);
    OnDialog([&](HWND window) {
      EXPECT_EQ(WindowText(::GetDlgItem(window, RHeadlineDlg::kText)), "Saldi");
      ::SetWindowTextA(::GetDlgItem(window, RHeadlineDlg::kText), "Cambiato");
      ::SendMessageA(window, WM_TIMER, RHeadlineDlg::kTextTimer, 0);
      ClickItem(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(HeadlineOf(special)->GetHeadlineText(), RMBCString("Saldi"));
  }
  RHeadlineDlg dialog(special);
  OnDialog([&](HWND window) { ClickItem(window, IDOK); });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  std::unique_ptr<RComponentDocument> made(dialog.CreateNewHeadline(nullptr));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetComponentType(), RMBCString("SpecialHeadline"));
  EXPECT_EQ(HeadlineOf(made.get())->GetHeadlineText(), RMBCString("Saldi"));
  // The record made, read by the next dialog on it.
  RHeadlineDlg again(made.get());
  OnDialog([&](HWND window) { ClickItem(window, IDCANCEL); });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(again.GetContextData().fSecond, 0);
}

void ChooseReadyMade(HWND window, RHeadlineDlg& dialog, int index) {
  dialog.GetReadyMades().SetCurSel(index);
  ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(RHeadlineDlg::kReadyMades, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(::GetDlgItem(window, RHeadlineDlg::kReadyMades)));
  headless::PumpMessages();
}

// Catches a first ready-made that is applied without being chosen or not stored on OK,
// a chosen one that takes the user's text away or is not the one stored, a double
// click that does not end the dialog as OK, a dialog on
// the headline it made that does not select the stored name, and kinds of headline
// offered the other kind's ready-mades.
TEST_F(HeadlineDialogTest, ReadyMadesAreOfferedChosenStoredAndFoundAgain) {
  RMBCString firstName;
  RMBCString untouched;
  {
    RHeadlineDlg dialog(nullptr);
    OnDialog([&](HWND window) {
      EXPECT_EQ(dialog.GetReadyMades().GetCount(), 92);
      EXPECT_EQ(dialog.GetReadyMades().GetCurSel(), 0);
      firstName = dialog.GetReadyMades().GetReadyMadeName(0);
      untouched = dialog.GetPreviewInterface()->GetHeadlineText();
      ClickItem(window, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetContextData().fReadyMadeName, firstName);
    EXPECT_EQ(firstName, RMBCString("HeadH00"));
    std::unique_ptr<RComponentDocument> made(dialog.CreateNewHeadline(nullptr));
    EXPECT_EQ(HeadlineOf(made.get())->GetHeadlineText(), untouched);  // never applied
  }
  std::unique_ptr<RComponentDocument> made;
  {
    RHeadlineDlg dialog(nullptr);
    OnDialog([&](HWND window) {
      ::SetDlgItemTextA(window, RHeadlineDlg::kText, "Festa");
      ::SendMessageA(window, WM_TIMER, RHeadlineDlg::kTextTimer, 0);
      ChooseReadyMade(window, dialog, 40);
      EXPECT_EQ(dialog.GetPreviewInterface()->GetHeadlineText(), RMBCString("Festa"));
      EXPECT_EQ(dialog.GetReadyMades().GetReadyMadeName(40), RMBCString("HeadH40"));
      // A double click on it ends the dialog as OK.
      ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(RHeadlineDlg::kReadyMades, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(::GetDlgItem(window, RHeadlineDlg::kReadyMades)));
      headless::PumpMessages();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetContextData().fReadyMadeName, RMBCString("HeadH40"));
    made.reset(dialog.CreateNewHeadline(nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(HeadlineOf(made.get())->GetHeadlineText(), RMBCString("Festa"));
  }
  {
    RHeadlineDlg dialog(made.get());
    OnDialog([&](HWND window) {
      EXPECT_EQ(dialog.GetReadyMades().GetCurSel(), 39);  // the first that bears the name
      ClickItem(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  RHeadlinePreviewDocument owner;
  const struct {
    const char* type;
    int count, firstVertical;
  } kinds[] = {{"SpecialHeadline", 68, 68}, {"VerticalSpecialHeadline", 24, 0}};
  for (const auto& kind : kinds) {
    RComponentDocument* component =
        m_Manager.CreateNewComponent(kind.type, &owner, nullptr, MakeDefaultComponentAttributes(kind.type),
                                     RRealVectorRect(RRealRect(0, 0, 2000, 500)), false);
    ASSERT_NE(component, nullptr);
    owner.AddComponent(component);
    RHeadlineDlg dialog(component);
    OnDialog([&](HWND window) {
      EXPECT_EQ(dialog.GetReadyMades().GetCount(), kind.count) << kind.type;
      EXPECT_EQ(dialog.GetReadyMades().GetFirstVerticalIndex(), kind.firstVertical) << kind.type;
      ClickItem(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
}

}  // namespace
}  // namespace edit_test

namespace edit_test {

// Catches a first preview taller than its control: the arched ready-made (a band that
// fills its rectangle) ran past the control's top and bottom edges and showed cut.
TEST_F(HeadlineDialogTest, AnArchedReadyMadeStandsInsideThePreview) {
  constexpr int kArch = 17;
  RHeadlineDlg dialog(nullptr);
  RRealRect area, arch;
  OnDialog([&](HWND window) {
    ChooseReadyMade(window, dialog, kArch);
    headless::PumpMessages();
    headless::SavePng(::GetDlgItem(window, RHeadlineDlg::kPreview),
                      (std::string(EDIT_TEST_OUTPUT) + "/headline-arch.png").c_str());
    area = dialog.GetPreviewView()->GetUseableArea(true);
    arch = dialog.GetPreviewComponentView()->GetBoundingRect().GetBoundingRect();
  });
  dialog.DoModal();
  ASSERT_GT(area.Height(), 0.0f);
  EXPECT_GE(arch.top, area.top - 0.5f);
  EXPECT_LE(arch.bottom, area.bottom + 0.5f);
  EXPECT_GE(arch.left, area.left - 0.5f);
  EXPECT_LE(arch.right, area.right + 0.5f);
}

}  // namespace edit_test
