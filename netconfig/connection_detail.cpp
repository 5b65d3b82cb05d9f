/*
 * Turns the chosen kind of connection into connection parameters. Dial-up and other dialer ask
 * through a dialog, the online services are looked up with commDetectDialer, and direct needs no
 * input. Each successful path goes through setDialer. The dialogs keep the selection in their own
 * members, and the record and parameters are written only once a dialog has ended with kPageNext,
 * so Back and Cancel change nothing here.
 */
#include "connection_detail.h"

#include <cstring>
#include <string>
#include <vector>

#include "auto_dial.h"
#include "comm.h"
#include "program_choice.h"
#include "win/controls.h"

namespace netweave {
namespace {

constexpr int kDialUpDialog = 105;
constexpr int kAutoDialDialog = 106;
constexpr int kDialerDialog = 107;
constexpr int kConnectionList = 209;
constexpr int kBrowse = 210;
constexpr int kPathText = 211;
constexpr int kAutoDialText = 1006;
constexpr UINT kDialerTitleString = 2;

// Dialer kinds of commDetectDialer.
constexpr int32_t kDialUpConnections = 2;
constexpr int32_t kAmericaOnlineDialer = 3;
constexpr int32_t kCompuServeDialer = 4;

// Sets the four values together so that nothing of the previous kind survives; an empty string
// clears its field. The thunk layer is not touched here: the connection page derives it afterwards
// from winsockName.
void setDialer(ConnectionParams& params, netcore::ConnectionType type, bool startDialer, const std::string& command,
               const std::string& winsock) {
  params.IPConnectionType = type;
  params.startDialer = startDialer ? 1 : 0;
  setField(params.IPConnectionString, command);
  setField(params.winsockName, winsock);
}

// The dial-up connections' names; empty when there are none.
std::vector<std::string> dialUpConnections() {
  // The names arrive one after another, each with its zero, and an empty name ends the list. The
  // buffer starts zeroed, so the unused rest also reads as that end.
  std::vector<char> names(8192, '\0');
  int32_t size = static_cast<int32_t>(names.size());
  std::vector<std::string> list;
  if (commDetectDialer(kDialUpConnections, names.data(), &size, nullptr, nullptr) != 0) return list;
  const char* end = names.data() + names.size();
  // The step runs after the body, so list.back() is the name just added. For "Home" and "Work" the
  // offsets are 0, 5 and 10, where the empty name stops the loop.
  for (const char* name = names.data(); name < end && *name; name += list.back().size() + 1)
    list.emplace_back(name, strnlen(name, static_cast<size_t>(end - name)));
  return list;
}

// An online service's program and sockets library; false when it is not installed.
bool findOnlineService(int32_t kind, std::string& program, std::string& winsock) {
  char first[MAX_PATH] = {};
  char second[MAX_PATH] = {};
  int32_t firstSize = sizeof first;
  int32_t secondSize = sizeof second;
  // The output strings are assigned only on success; a failed search leaves them as they were.
  if (commDetectDialer(kind, first, &firstSize, second, &secondSize) != 0) return false;
  program = first;
  winsock = second;
  return true;
}

// Dialog 106: auto-dial will make the connection.
class AutoDialNotice : public WizardDialog {
 public:
  explicit AutoDialNotice(const std::string& connection) : mConnection(connection) {}

 protected:
  void onInit() override { fillArgument(kAutoDialText, mConnection); }
  bool onCommand(int id, int) override {
    if (id != kPageNext && id != kPageBack) return false;
    end(id);
    return true;
  }

 private:
  std::string mConnection;
};

// Dialog 105: one of the dial-up connections.
class DialUpChoice : public WizardDialog {
 public:
  // The connections are collected here, before the dialog exists; onInit only copies them into the
  // list box.
  explicit DialUpChoice(const std::string& last) : mConnections(dialUpConnections()), mChosen(last) {}
  const std::string& chosen() const { return mChosen; }

 protected:
  void onInit() override {
    for (const std::string& name : mConnections) {
      // A sorted list box may insert anywhere, so the row it returns is used for the selection. If
      // the remembered name is no longer listed, no row is preselected.
      const LRESULT row = SendDlgItemMessageA(window(), kConnectionList, LB_ADDSTRING, 0,
                                              reinterpret_cast<LPARAM>(name.c_str()));
      if (name == mChosen) SendDlgItemMessageA(window(), kConnectionList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    }
  }

  bool onCommand(int id, int code) override {
    if (id == kPageBack) {
      end(kPageBack);
      return true;
    }
    // A double click on a row counts as Next.
    const bool confirmed = id == kPageNext || (id == kConnectionList && code == LBN_DBLCLK);
    if (!confirmed) return false;
    const LRESULT row = SendDlgItemMessageA(window(), kConnectionList, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR) {
      show(Notice::kSelectionRequired);
      return true;
    }
    char name[MAX_PATH] = {};
    // LB_GETTEXT takes no buffer size, so the length is asked for first. It must be below MAX_PATH
    // to leave room for the zero, and an error is negative.
    const LRESULT length = SendDlgItemMessageA(window(), kConnectionList, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length >= 0 && length < static_cast<LRESULT>(sizeof name))
      SendDlgItemMessageA(window(), kConnectionList, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(name));
    mChosen = name;
    end(kPageNext);
    return true;
  }

 private:
  std::vector<std::string> mConnections;
  std::string mChosen;
};

// Dialog 107: the dialer program, found through the file dialog.
class DialerChoice : public WizardDialog {
 public:
  explicit DialerChoice(const std::string& last) : mPath(last) {}
  const std::string& path() const { return mPath; }

 protected:
  void onInit() override {
    if (!mPath.empty()) setText(kPathText, mPath);
  }

  bool onCommand(int id, int) override {
    if (id == kBrowse) {
      // An empty result keeps the path already shown.
      const std::string chosen = chooseProgram(window(), loadString(instance(), kDialerTitleString), mPath);
      if (!chosen.empty()) {
        mPath = chosen;
        setText(kPathText, mPath);
      }
      return true;
    }
    if (id == kPageBack) {
      end(kPageBack);
      return true;
    }
    if (id != kPageNext) return false;
    // The check waits for Next so that a path remembered from the record is tested as well as one
    // just browsed for.
    if (mPath.empty()) {
      show(Notice::kSelectionRequired);
    } else if (!isProgram(mPath)) {
      show(Notice::kExecutableRequired);
    } else {
      end(kPageNext);
    }
    return true;
  }

 private:
  std::string mPath;
};

// With auto-dial in force there is nothing to pick: the parameters become direct and weSetAutoDial
// becomes "1", the pair that choiceFor later shows as dial-up again. Otherwise the picked
// connection becomes the dialer's command and the mark is cleared.
INT_PTR runDialUp(const WizardContext& context, CommCfgRecord& record, ConnectionParams& params) {
  std::string connection;
  if (autoDialInForce(&connection)) {
    AutoDialNotice notice(connection);
    const INT_PTR result = notice.run(context.instance, kAutoDialDialog, context.parent);
    if (result == kPageNext) {
      setDialer(params, netcore::kDirect, false, "", "");
      setField(record.weSetAutoDial, "1");
    }
    return result;
  }
  DialUpChoice choice(fieldText(record.lastDUNConnection));
  const INT_PTR result = choice.run(context.instance, kDialUpDialog, context.parent);
  if (result == kPageNext) {
    setField(record.lastDUNConnection, choice.chosen());
    setDialer(params, netcore::kDialUpNetworking, true, choice.chosen(), "");
    setField(record.weSetAutoDial, "");
  }
  return result;
}

// The path is stored twice: in the record as the next visit's proposal and in the parameters as
// the command to start. weSetAutoDial is left alone, since choiceFor reads it only for the direct
// type.
INT_PTR runOtherDialer(const WizardContext& context, CommCfgRecord& record, ConnectionParams& params) {
  DialerChoice choice(fieldText(record.lastDialerOther));
  const INT_PTR result = choice.run(context.instance, kDialerDialog, context.parent);
  if (result == kPageNext) {
    setField(record.lastDialerOther, choice.path());
    setDialer(params, netcore::kOtherDialer, true, choice.path(), "");
  }
  return result;
}

}  // namespace

bool hasDetailDialog(ConnectionChoice choice) { return choice == kChooseDialUp || choice == kChooseOtherDialer; }

INT_PTR runConnectionDetail(const WizardContext& context, ConnectionChoice choice, CommCfgRecord& record,
                            ConnectionParams& params) {
  std::string program, winsock;
  switch (choice) {
    case kChooseDialUp: return runDialUp(context, record, params);
    case kChooseOtherDialer: return runOtherDialer(context, record, params);
    case kChooseAmericaOnline:
      // Returning before setDialer leaves the earlier parameters intact when the service is not
      // found.
      if (!findOnlineService(kAmericaOnlineDialer, program, winsock)) return kPageFailed;
      setDialer(params, netcore::kAmericaOnline, true, program, winsock);
      return kPageNext;
    case kChooseCompuServe:
      if (!findOnlineService(kCompuServeDialer, program, winsock)) return kPageFailed;
      // Only the sockets library is kept. The program found is not used, and with startDialer at 0
      // the connection check accepts the empty command.
      setDialer(params, netcore::kCompuServe16, false, "", winsock);
      return kPageNext;
    case kChooseDirect:
      break;
  }
  setDialer(params, netcore::kDirect, false, "", "");
  // Direct is not the system's auto-dial: the record no longer says the wizard chose it.
  setField(record.weSetAutoDial, "");
  return kPageNext;
}

}  // namespace netweave
