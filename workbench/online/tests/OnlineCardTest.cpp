// The online card end to end: made through the document, the send dialog answered
// as the user would, the mail received by a server of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CommandIds.h"
#include "HeldReplyMailServer.h"
#include "OnlineTestSupport.h"
#include "RAlert.h"
#include "RCalimorDocument.h"
#include "RCharacter.h"
#include "RComponentView.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "REGreetingProject.h"
#include "RMFCCommandUI.h"
#include "ROnlineGreetingsDialog.h"
#include "zyl_testing/temporary_folder.h"
#include "RProject.h"
#include "mfc/CCmdUI.h"
#include "mfc/CWnd.h"
#include "mfc/FrameIds.h"
#include "win/controls/control_messages.h"
#include "win/controls/dialogs.h"
#include "win/window.h"
#include "zyl_testing/netpbm.h"
#include "zyl_testing/smtp_sink.h"
#include "zyl_testing/recording_cmd_ui.h"

namespace online_test {
namespace {

namespace fs = std::filesystem;
namespace headless = win::headless;

using zyl::testing::SmtpSink;

using zyl::testing::RecordingCmdUI;

// The temporary folder's files whose names the platform's temporary files take.
std::set<std::string> TemporaryFiles() {
  std::set<std::string> names;
  char folder[MAX_PATH] = {};
  ::GetTempPathA(sizeof folder, folder);
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("zyl", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".TMP") names.insert(name);
  }
  return names;
}

// The send progress's line under the message.
constexpr int kStatus = 1014;

std::vector<uint32_t> Pixels(HWND control) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  headless::ReadPixels(control, pixels, width, height);
  return pixels;
}

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The bounds of a picture's dark pixels.
struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Found() const { return right >= left; }
};

InkBox Ink(const zyl::testing::NetpbmPicture& picture) {
  InkBox box;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      if (!picture.Dark(x, y, 128)) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  return box;
}

// The share of cells of a 24 x 8 grid laid on each ink box in which both pictures
// have ink or both have none.
double GridAgreement(const zyl::testing::NetpbmPicture& a, const InkBox& boxA, const zyl::testing::NetpbmPicture& b,
                     const InkBox& boxB) {
  constexpr int kColumns = 24, kRows = 8;
  const auto inked = [](const zyl::testing::NetpbmPicture& picture, const InkBox& box, int column, int row) {
    const int x0 = box.left + (box.right - box.left + 1) * column / kColumns;
    const int x1 = box.left + (box.right - box.left + 1) * (column + 1) / kColumns;
    const int y0 = box.top + (box.bottom - box.top + 1) * row / kRows;
    const int y1 = box.top + (box.bottom - box.top + 1) * (row + 1) / kRows;
    for (int y = y0; y < std::max(y1, y0 + 1); ++y)
      for (int x = x0; x < std::max(x1, x0 + 1); ++x)
        if (picture.Dark(x, y, 128)) return true;
    return false;
  };
  int same = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      same += inked(a, boxA, column, row) == inked(b, boxB, column, row) ? 1 : 0;
  return double(same) / (kColumns * kRows);
}

std::string ItemText(HWND list, int row) {
  char text[256] = {};
  ::SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
  return text;
}

class OnlineCardTest : public OnlineTest {
 protected:
  // The attachment checks list the temporary folder: one of the test's own, so files of
  // tests running beside it are never counted.
  void SetUp() override {
    if (const char* tmpdir = getenv("TMPDIR")) savedTmpdir_ = tmpdir;
    setenv("TMPDIR", temporary_.Path().c_str(), 1);
    OnlineTest::SetUp();
    RAlert::SetPresenter([](const char* text, const char*, UINT) {
      Alerts().push_back(text);
      return IDYES;
    });
  }
  void TearDown() override {
    OnlineTest::TearDown();
    if (savedTmpdir_) setenv("TMPDIR", savedTmpdir_->c_str(), 1);
    else unsetenv("TMPDIR");
  }
  // The File pop-up of the menu the main window shows now.
  HMENU FileMenu() { return ::GetSubMenu(::GetMenu(app->m_pMainWnd->GetSafeHwnd()), 0); }
  static int Position(HMENU menu, UINT command) {
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
      if (::GetMenuItemID(menu, i) == command) return i;
    return -1;
  }
  static int Occurrences(HMENU menu, UINT command) {
    int count = 0;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) count += ::GetMenuItemID(menu, i) == command ? 1 : 0;
    return count;
  }
  // Clicks a control at its middle.
  static void Press(HWND dialog, int id) {
    RECT box{};
    HWND control = ::GetDlgItem(dialog, id);
    ::GetClientRect(control, &box);
    headless::Click(control, box.right / 2, box.bottom / 2);
  }
  // Pumps as the dialog's modal loop does: the dialog sees each message first.
  static void PumpDialog(HWND dialog) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      if (CWnd::WalkPreTranslateTree(dialog, &msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  // Types into a field as the user does: the field takes the focus, then the keys.
  static void Type(HWND dialog, int id, const std::string& text) {
    PumpDialog(dialog);
    ::SetFocus(::GetDlgItem(dialog, id));
    headless::TypeText(text);
  }
  static void AddRecipient(HWND dialog, const std::string& address) {
    ::SetDlgItemTextA(dialog, ROnlineGreetingsDialog::kAddressEdit, "");
    Type(dialog, ROnlineGreetingsDialog::kAddressEdit, address);
    headless::Key(VK_RETURN);
  }
  // Inserts a text block through the document's command, as the menu does.
  void AddText() {
    Command(kCmdInsertTextBlock);
    ASSERT_EQ(ActiveDocument()->GetNumComponents(), 1);
  }
  // A new text block being edited, `words` typed into it.
  RComponentView* EditedText(const std::string& words) {
    Command(kCmdInsertTextBlock);
    RPanelView* panel = ActiveDocument()->GetProject()->GetCurrentPanel()->GetPanelView();
    RComponentView* text = panel != nullptr ? panel->GetSelection().GetSelectedView() : nullptr;
    if (text == nullptr) return nullptr;
    text->OnEditComponent(kKeyboard, RRealPoint(0, 0));
    for (char c : words) text->OnXCharacter(RCharacter(static_cast<uint16_t>(static_cast<unsigned char>(c))), 0);
    return text;
  }

 private:
  zyl::testing::TemporaryFolder temporary_;
  std::optional<std::string> savedTmpdir_;
};

// Catches Send missing, doubled or misplaced in the File menu while a card is active,
// left behind after it, and merge fields offered in a card.
TEST_F(OnlineCardTest, ActiveCardCarriesSendOnceAfterPrint) {
  ASSERT_NE(dynamic_cast<REGreetingProject*>(ActiveProject()), nullptr);
  HMENU file = FileMenu();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Occurrences(file, kCmdFileSend), 1);
  EXPECT_EQ(Position(file, kCmdFileSend), Position(file, kCmdFilePrint) + 1);
  char text[64] = {};
  ::GetMenuStringA(file, kCmdFileSend, text, sizeof text, MF_BYCOMMAND);
  EXPECT_EQ(std::string(text), ResourceString(19500));

  ActiveProject()->Deactivate();
  EXPECT_EQ(Occurrences(FileMenu(), kCmdFileSend), 0);
  ActiveProject()->Activate();
  ActiveProject()->Activate();
  EXPECT_EQ(Occurrences(FileMenu(), kCmdFileSend), 1);

  RecordingCmdUI mergeField(kCmdInsertMergeField);
  app->m_pMainWnd->OnCmdMsg(mergeField.m_nID, CN_UPDATE_COMMAND_UI, &mergeField, nullptr);
  EXPECT_EQ(mergeField.enabled, 0);

  // Nor from the text being edited, whose own command asks the card.
  ASSERT_NE(EditedText(""), nullptr);
  RecordingCmdUI textField(kCmdTextInsertMergeField);
  app->m_pMainWnd->OnCmdMsg(textField.m_nID, CN_UPDATE_COMMAND_UI, &textField, nullptr);
  EXPECT_EQ(textField.enabled, 0);
  const size_t modals = headless::ModalRequests().size();
  Command(kCmdTextInsertMergeField);
  EXPECT_EQ(headless::ModalRequests().size(), modals);  // no list kind asked for
  EXPECT_EQ(ActiveDocument()->GetMergeData(false), nullptr);
}

// Catches the dialog's checks out of order: an empty list before any question, the
// address check, the limit of 100, and the questions about a missing subject or message.
TEST_F(OnlineCardTest, DialogAlertsAndAsksInOrder) {
  Configure({});
  Answer([](HWND dialog) {
    AddRecipient(dialog, "bruno");                // 6543
    Press(dialog, ROnlineGreetingsDialog::kSendButton);  // 6540: the list is empty
    PumpDialog(dialog);
    HWND list = ::GetDlgItem(dialog, ROnlineGreetingsDialog::kRecipientList);
    for (int i = 0; i < 100; ++i) {
      const std::string address = "r" + std::to_string(i) + "@example.org";
      ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(address.c_str()));
    }
    AddRecipient(dialog, "carla@example.org");  // 6541: the 101st
    PumpDialog(dialog);
    EXPECT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 100);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    AddRecipient(dialog, "bruno@example.org");
    PumpDialog(dialog);
    EXPECT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(ItemText(list, 0), "bruno@example.org");
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  ROnlineGreetingsDialog dialog(ActiveProject(), nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const std::vector<std::string> expected = {ResourceString(6543), ResourceString(6540), ResourceString(6541)};
  EXPECT_EQ(Alerts(), expected);

  struct Case {
    const char* subject;
    const char* message;
    unsigned question;
  };
  const Case cases[] = {{"", "", 7830}, {"", "Ciao", 7831}, {"Auguri", "", 7832}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    Alerts().clear();
    RAlert::SetPresenter([](const char* text, const char*, UINT) {
      Alerts().push_back(text);
      return IDNO;
    });
    Answer([&](HWND dialog) {
      AddRecipient(dialog, "bruno@example.org");
      ::SetDlgItemTextA(dialog, ROnlineGreetingsDialog::kSubjectEdit, c.subject);
      ::SetDlgItemTextA(dialog, ROnlineGreetingsDialog::kMessageEdit, c.message);
      Press(dialog, ROnlineGreetingsDialog::kSendButton);
      PumpDialog(dialog);
      // Answered No: nothing was sent and the dialog is still there.
      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, ROnlineGreetingsDialog::kSendButton)));
      ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ROnlineGreetingsDialog asking(ActiveProject(), nullptr);
    EXPECT_EQ(asking.DoModal(), IDCANCEL);
    EXPECT_EQ(Alerts(), std::vector<std::string>{ResourceString(c.question)});
  }
}

// The whole road: a card with a text, sent to two recipients through a real server:
// one To field names both, and the picture is the card's face as it prints.
TEST_F(OnlineCardTest, CardArrivesByMailWithItsPicture) {
  if (!SmtpSink::Available()) GTEST_SKIP() << "python3-aiosmtpd is not installed";
  SmtpSink sink;
  ASSERT_TRUE(sink.Start());
  StoredConfiguration configuration;
  configuration.server = "127.0.0.1:" + std::to_string(sink.Port());
  Configure(configuration);
  RComponentView* text = EditedText("Tanti auguri");
  ASSERT_NE(text, nullptr);
  text->DeactivateComponent();
  const std::set<std::string> before = TemporaryFiles();

  std::vector<std::string> statuses;
  Answer([&](HWND dialog) {
    AddRecipient(dialog, "bruno@example.org");
    AddRecipient(dialog, "carla@example.org");
    Type(dialog, ROnlineGreetingsDialog::kSubjectEdit, "Una cartolina");
    Type(dialog, ROnlineGreetingsDialog::kMessageEdit, "Tanti auguri!");
    Press(dialog, ROnlineGreetingsDialog::kSendButton);
  });
  Command(kCmdFileSend);
  EXPECT_TRUE(Alerts().empty()) << Alerts().front();

  const std::string saved = sink.Folder() + "/saved";
  fs::create_directory(saved);
  const std::string facts = sink.Facts(1, saved);
  EXPECT_NE(facts.find("from=Anna Bianchi <anna@example.org>\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("to=bruno@example.org, carla@example.org\nto_count=1\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("subject=Una cartolina\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("type=multipart/mixed\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("text=Tanti auguri!"), std::string::npos) << facts;
  EXPECT_NE(facts.find("attachment=image/jpeg Attached.jpg"), std::string::npos) << facts;

  // The picture decodes to 640 x 469 and shows the text's ink on the white card.
  const std::string picture = saved + "/Attached.jpg";
  const std::string pnm = saved + "/Attached.pnm";
  ASSERT_EQ(std::system(("djpeg -pnm " + picture + " > " + pnm).c_str()), 0);
  const zyl::testing::NetpbmPicture decoded = zyl::testing::ReadNetpbm(pnm);
  ASSERT_EQ(decoded.channels, 3);
  EXPECT_EQ(decoded.width, 640);
  EXPECT_EQ(decoded.height, 469);
  const int64_t dark = zyl::testing::CountPixels(decoded, [](const uint8_t* p) { return p[0] + p[1] + p[2] < 200; });
  EXPECT_GT(dark, 50);
  EXPECT_EQ(TemporaryFiles(), before);  // the attachment's file is gone

  // The picture is the card's face as it prints: the printed page's ink and the
  // picture's, each cut to its own bounds and laid on the same grid, mostly agree;
  // the picture has no dotted outline along its edges, and its ink is not small.
  if (!HaveTool("pdftoppm")) return;
  const std::string documents = saved + "/Documenti";
  fs::create_directory(documents);
  setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  ActiveDocument()->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
  std::vector<fs::path> pdfs;
  for (const auto& entry : fs::directory_iterator(documents)) pdfs.push_back(entry.path());
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string page = saved + "/pagina";
  ASSERT_EQ(std::system(("pdftoppm -r 100 -gray -singlefile '" + pdfs[0].string() + "' '" + page + "'").c_str()), 0);
  const zyl::testing::NetpbmPicture printed = zyl::testing::ReadNetpbm(page + ".pgm");
  ASSERT_FALSE(printed.Empty());
  for (int x = 0; x < decoded.width; ++x) {
    EXPECT_FALSE(decoded.Dark(x, 0, 200) || decoded.Dark(x, decoded.height - 1, 200)) << x;
  }
  const InkBox printedInk = Ink(printed), sentInk = Ink(decoded);
  ASSERT_TRUE(printedInk.Found() && sentInk.Found());
  // The ink takes the same share of the face's width in both: the face printed at 100
  // dots per inch, and fitted into the picture.
  const RIntRect face = ActiveProject()->GetPanel(0)->GetFrameRect();
  const double printedFace = face.Width() * 100.0 / 1440.0;
  const double sentFace = face.Width() * std::min(double(decoded.width) / face.Width(), double(decoded.height) / face.Height());
  EXPECT_NEAR(((sentInk.right - sentInk.left) / sentFace) / ((printedInk.right - printedInk.left) / printedFace), 1.0, 0.1);
  const double printedAspect = double(printedInk.right - printedInk.left) / (printedInk.bottom - printedInk.top + 1);
  const double sentAspect = double(sentInk.right - sentInk.left) / (sentInk.bottom - sentInk.top + 1);
  EXPECT_NEAR(sentAspect / printedAspect, 1.0, 0.15);
  EXPECT_GT(GridAgreement(printed, printedInk, decoded, sentInk), 0.8);
}

// Catches a refusal shown more than once, a dialog that closes on a failed send or
// keeps telling of it, and the attachment's file left behind.
TEST_F(OnlineCardTest, RefusedSendShowsOneAlertAndKeepsTheDialog) {
  StoredConfiguration configuration;
  configuration.server = "127.0.0.1:" + std::to_string(SmtpSink::FreePort());
  Configure(configuration);
  AddText();
  const std::set<std::string> before = TemporaryFiles();
  Answer([&](HWND dialog) {
    AddRecipient(dialog, "bruno@example.org");
    Type(dialog, ROnlineGreetingsDialog::kSubjectEdit, "Auguri");
    Type(dialog, ROnlineGreetingsDialog::kMessageEdit, "Ciao");
    headless::PumpMessages();
    const std::vector<uint32_t> idle = Pixels(::GetDlgItem(dialog, kStatus));
    Press(dialog, ROnlineGreetingsDialog::kSendButton);
    PumpDialog(dialog);
    headless::PumpMessages();
    EXPECT_EQ(Pixels(::GetDlgItem(dialog, kStatus)), idle) << "the status still tells of the send";
    char subject[64] = {};
    ::GetDlgItemTextA(dialog, ROnlineGreetingsDialog::kSubjectEdit, subject, sizeof subject);
    EXPECT_EQ(std::string(subject), "Auguri");
    HWND list = ::GetDlgItem(dialog, ROnlineGreetingsDialog::kRecipientList);
    EXPECT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, ROnlineGreetingsDialog::kSendButton)));
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  ROnlineGreetingsDialog dialog(ActiveProject(), nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  headless::PumpMessages();
  EXPECT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(TemporaryFiles(), before);
}

// Catches a Cancel that waits for the server's reply or is lost while the server is
// reached, a dialog that ends under a running send, and the user's own cancel told as
// an error.
TEST_F(OnlineCardTest, CancelDuringASendEndsTheDialogAfterIt) {
  enum When { kWhileTheServerHolds, kRightBehindSend };
  for (const When when : {kWhileTheServerHolds, kRightBehindSend}) {
    SCOPED_TRACE(when);
    Alerts().clear();
    std::atomic<HWND> cancel{nullptr};
    std::atomic<int> x{0}, y{0};
    // The user cancels while the server holds its reply, as a person would: the input
    // arrives while the program waits.
    HeldReplyMailServer server([&] {
      if (when == kWhileTheServerHolds) headless::Click(cancel.load(), x.load(), y.load());
    });
    ASSERT_NE(server.Port(), 0);
    StoredConfiguration configuration;
    configuration.server = "127.0.0.1:" + std::to_string(server.Port());
    Configure(configuration);
    if (ActiveDocument()->GetNumComponents() == 0) AddText();
    const std::set<std::string> before = TemporaryFiles();
    Answer([&](HWND dialog) {
      AddRecipient(dialog, "bruno@example.org");
      Type(dialog, ROnlineGreetingsDialog::kSubjectEdit, "Auguri");
      Type(dialog, ROnlineGreetingsDialog::kMessageEdit, "Ciao");
      PumpDialog(dialog);
      RECT box{};
      HWND button = ::GetDlgItem(dialog, IDCANCEL);
      ::GetClientRect(button, &box);
      x = box.right / 2;
      y = box.bottom / 2;
      cancel = button;
      Press(dialog, ROnlineGreetingsDialog::kSendButton);
      if (when == kRightBehindSend) Press(dialog, IDCANCEL);
    });
    ROnlineGreetingsDialog dialog(ActiveProject(), nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    headless::PumpMessages();
    EXPECT_TRUE(Alerts().empty()) << Alerts().front();
    EXPECT_EQ(TemporaryFiles(), before);
    // Nothing went out past the sender, and a dialogue that reached the sender was
    // cancelled there (a lost cancel leaves it waiting for the held reply).
    const std::vector<std::string> lines = server.Join();
    const auto sender = std::find(lines.begin(), lines.end(), "MAIL FROM:<anna@example.org>");
    if (sender != lines.end())
      EXPECT_EQ(std::vector<std::string>(sender + 1, lines.end()), (std::vector<std::string>{"RSET", "QUIT"}));
    if (when == kWhileTheServerHolds) {
      ASSERT_EQ(lines.size(), 4u);
      EXPECT_EQ(lines[0].rfind("HELO ", 0), 0u) << lines[0];
      EXPECT_EQ(sender, lines.begin() + 1);
    }
  }
}

}  // namespace
}  // namespace online_test
