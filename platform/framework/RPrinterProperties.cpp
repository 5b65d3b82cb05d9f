// The printer's own properties window: paper and orientation, and colour and two-sided
// printing where the printer offers them.
#include <string>
#include <vector>

#include "DialogTemplateBuilder.h"
#include "RPrinter.h"
#include "mfc/CDialog.h"
#include "win/printer_choices.h"

namespace {

constexpr int kPaperComboId = 1100;
constexpr int kOrientationComboId = 1101;
constexpr int kColorComboId = 1102;
constexpr int kDuplexComboId = 1103;
constexpr int kPaperSizes = 6;

// Any value other than monochrome is shown as colour.
const char* ColorName(int color) { return color == DMCOLOR_MONOCHROME ? "Bianco e nero" : "A colori"; }

const char* DuplexName(int duplex) {
  switch (duplex) {
    case DMDUP_VERTICAL: return "Fronte e retro, lato lungo";
    case DMDUP_HORIZONTAL: return "Fronte e retro, lato corto";
    default: return "Solo fronte";
  }
}

// One row of the window: its label, its names and the value each stands for.
struct RChoiceRow {
  // names and values run in parallel: entry i of the combo box shows names[i] and stands for
  // values[i].
  int id;
  const char* label;
  std::vector<std::string> names;
  std::vector<int> values;
  int shown = 0;  // the value the row opens on

  int Chosen(const CDialog& dialog) const {
    // CB_GETCURSEL gives a negative index when nothing is selected. The row then reports the value
    // it opened on, which ShowPropertiesWindow takes as no change.
    const LRESULT index = dialog.SendDlgItemMessage(id, CB_GETCURSEL);
    return index >= 0 && size_t(index) < values.size() ? values[size_t(index)] : shown;
  }
};

class RPrinterPropertiesDialog : public CDialog {
 public:
  RPrinterPropertiesDialog(CWnd* parent, std::vector<RChoiceRow> rows) : fRows(std::move(rows)) { m_pParentWnd = parent; }

  // Builds the dialog template in memory, because the number of rows depends on the printer.
  // Returns -1 if the dialog can't be set up, which the caller treats like a cancellation.
  INT_PTR DoModal() override {
    const short width = 220;
    // Has to follow the layout below. With four rows the height is 24 + 72 + 22 = 118; the buttons
    // start at 10 + 72 + 6 = 88 and end at 102.
    const short height = static_cast<short>(24 + 18 * fRows.size() + 22);
    framework::detail::DialogTemplateBuilder builder("Propriet\xE0" " della stampante",
                                                     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, width, height,
                                                     "DejaVu Sans");
    short y = 10;
    for (const RChoiceRow& row : fRows) {
      builder.AddControl(builder.kStatic, row.label, static_cast<WORD>(IDC_STATIC), SS_LEFT, 8, static_cast<short>(y + 2),
                         62, 10);
      // The 80 units include the dropped list. CBS_SORT must stay out: sorted entries would no
      // longer match their places in values.
      builder.AddControl(builder.kComboBox, "", static_cast<WORD>(row.id), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 72,
                         y, 140, 80);
      y = static_cast<short>(y + 18);
    }
    y = static_cast<short>(y + 6);
    builder.AddControl(builder.kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 104, y, 50, 14);
    builder.AddControl(builder.kButton, "Annulla", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 162, y, 50, 14);
    if (!InitModalIndirect(builder.GetTemplate(), m_pParentWnd)) return -1;
    return CDialog::DoModal();
  }

  // Stays empty unless the dialog is closed with OK; otherwise it has one value for each row, in
  // the order of the rows.
  const std::vector<int>& Chosen() const { return fChosen; }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    for (const RChoiceRow& row : fRows) {
      for (size_t i = 0; i < row.names.size(); ++i) {
        SendDlgItemMessage(row.id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.names[i].c_str()));
        // If the shown value is not among the values, the row opens with nothing selected.
        if (row.values[i] == row.shown) SendDlgItemMessage(row.id, CB_SETCURSEL, i);
      }
    }
    return TRUE;
  }

  void OnOK() override {
    fChosen.clear();
    // Read while the combo boxes still exist, since the caller asks for the choices after the
    // window has gone.
    for (const RChoiceRow& row : fRows) fChosen.push_back(row.Chosen(*this));
    CDialog::OnOK();
  }

 private:
  std::vector<RChoiceRow> fRows;
  std::vector<int> fChosen;
};

}  // namespace

// Returns true only if the user's choices changed the job settings. It works on a copy, so
// cancelling leaves the printer as it was.
bool RPrinter::ShowPropertiesWindow(HWND owner) {
  if (IsTemplate()) return false;
  RJobSettings settings = fJobSettings;
  win::printers::PrinterChoices offered;
  // If the printer's choices can't be had, both lists are emptied and the window shows just paper
  // and orientation.
  if (!win::printers::DescribePrinterChoices(fName.GetBuffer(), offered)) offered = {};
  std::vector<RChoiceRow> rows;
  RChoiceRow paper{kPaperComboId, "Carta:", {}, {}, fPaperSize};
  for (int size = 0; size < kPaperSizes; ++size) {
    if (!IsPaperSupported(size)) continue;
    paper.names.push_back(GetPaperName(size).GetBuffer());
    paper.values.push_back(size);
  }
  rows.push_back(paper);
  rows.push_back({kOrientationComboId, "Orientamento:", {"Verticale", "Orizzontale"}, {kTall, kWide}, fOrientation});
  if (!offered.colors.empty()) {
    // With no colour set the row opens on the first one offered. If the user leaves it there, the
    // setting stays 0 and DeviceModeOf still requests no colour; the two-sided row works the same
    // way.
    RChoiceRow color{kColorComboId, "Colore:", {}, {}, settings.color != 0 ? settings.color : offered.colors.front()};
    for (int16_t value : offered.colors) {
      color.names.push_back(ColorName(value));
      color.values.push_back(value);
    }
    rows.push_back(color);
  }
  if (!offered.duplexes.empty()) {
    RChoiceRow duplex{kDuplexComboId, "Stampa:", {}, {},
                      settings.duplex != 0 ? settings.duplex : offered.duplexes.front()};
    for (int16_t value : offered.duplexes) {
      duplex.names.push_back(DuplexName(value));
      duplex.values.push_back(value);
    }
    rows.push_back(duplex);
  }
  RPrinterPropertiesDialog dialog(CWnd::FromHandle(owner), rows);
  // The size check guards the loop below, which uses one index for both rows and choices.
  if (dialog.DoModal() != IDOK || dialog.Chosen().size() != rows.size()) return false;
  // A row left on what it showed keeps what was set before.
  for (size_t i = 0; i < rows.size(); ++i) {
    const int chosen = dialog.Chosen()[i];
    if (chosen == rows[i].shown) continue;
    // Only the changed setting is written, so changing the orientation, for example, does not also
    // fix the paper for later jobs.
    switch (rows[i].id) {
      case kPaperComboId: settings.paperSize = chosen; break;
      case kOrientationComboId: settings.orientation = chosen; break;
      case kColorComboId: settings.color = chosen; break;
      default: settings.duplex = chosen; break;
    }
  }
  if (settings == fJobSettings) return false;
  // Goes through SetJobSettings rather than assigning the field, so that a new paper or
  // orientation takes effect immediately.
  SetJobSettings(settings);
  return true;
}
