/*
 * Runs the style dialog on a grid that it changes directly: each handler edits the fonts or line
 * colours of the grid and then calls UpdatePreview, which renders that grid into a new bitmap. The
 * derived class chooses the items through virtual queries, so the handlers contain no item
 * numbers. Edits reach the grid at once, even if the dialog is cancelled later, so the caller must
 * ask IsConfirmed before using the result.
 */
#include "RGridAttributesGenericDialog.h"

#include <cmath>
#include <memory>
#include <new>
#include <string>

#include "RBitmapImage.h"
#include "RFont.h"
#include "ROffscreenDrawingSurface.h"
#include "RWinColorDlg.h"

BEGIN_MESSAGE_MAP(RGridAttributesGenericDialog, RBitmapBackDlg)
  ON_CBN_SELCHANGE(kFace, &RGridAttributesGenericDialog::OnFace)
  ON_BN_CLICKED(kBold, &RGridAttributesGenericDialog::OnBold)
  ON_BN_CLICKED(kItalic, &RGridAttributesGenericDialog::OnItalic)
  ON_BN_CLICKED(kTextColor, &RGridAttributesGenericDialog::OnTextColor)
  ON_BN_CLICKED(kLineColor, &RGridAttributesGenericDialog::OnLineColor)
  ON_BN_CLICKED(kSundayColor, &RGridAttributesGenericDialog::OnSundayColor)
END_MESSAGE_MAP()

RGridAttributesGenericDialog::RGridAttributesGenericDialog(UINT templateId, RCalendarGrid& grid,
                                                           const RRealSize& referenceSize)
    : RBitmapBackDlg(templateId, 10004, nullptr),
      m_Grid(grid),
      m_ReferenceWidth(RoundReference(referenceSize.width)),
      m_ReferenceHeight(RoundReference(referenceSize.height)) {}

int32_t RGridAttributesGenericDialog::RoundReference(float value) {
  // Adds an offset and cuts off the fraction: 2.5 becomes 3.0001 and gives 3, while -2.5 becomes
  // -2.9999 and gives -2.
  return static_cast<int32_t>(value >= 0 ? std::trunc(value + 0.5001f) : std::trunc(value - 0.4999f));
}

BOOL RGridAttributesGenericDialog::OnInitDialog() {
  // The base class comes first, and each member is then bound to its control before it is used;
  // FillFaceBox, for example, needs m_FaceBox attached.
  RBitmapBackDlg::OnInitDialog();
  m_OK.SubclassDlgItem(IDOK, this);
  m_OK.LoadBitmaps(22206, 22204, 22205);
  m_Cancel.SubclassDlgItem(IDCANCEL, this);
  m_Cancel.LoadBitmaps(22212, 22210, 22211);
  m_TextColorButton.SubclassDlgItem(kTextColor, this);
  m_TextColorButton.LoadBitmaps(23118, 23116, 23117, 23119);
  m_LineColorButton.SubclassDlgItem(kLineColor, this);
  m_LineColorButton.LoadBitmaps(23118, 23116, 23117, 23119);
  m_BoldButton.SubclassDlgItem(kBold, this);
  m_ItalicButton.SubclassDlgItem(kItalic, this);
  m_Preview.SubclassDlgItem(kPreview, this);
  m_FaceBox.SubclassDlgItem(kFace, this);
  FillFaceBox();

  YFont reference;
  // One item speaks for the whole group when the controls are set. If it has no font, the face box
  // stays unselected and bold and italic stay off.
  if (m_Grid.GetItemFont(GetReferenceItem(), reference) >= 0) {
    // The exact search starts from the top of the list, so a face whose name merely begins the
    // same is not picked. This needs the box to be filled already.
    const int found = m_FaceBox.FindStringExact(-1, reference.info.sbName);
    if (found >= 0) m_FaceBox.SetCurSel(found);
    m_Bold = (reference.info.attributes & kFontBold) != 0;
    m_Italic = (reference.info.attributes & kFontItalic) != 0;
    m_TextColorButton.SetColor(RColor(reference.color));
  }
  m_BoldButton.SetCheck(m_Bold ? BST_CHECKED : BST_UNCHECKED);
  m_ItalicButton.SetCheck(m_Italic ? BST_CHECKED : BST_UNCHECKED);
  m_LineColorButton.SetColor(m_Grid.GetLineColor(2));
  // Kinds without Sunday pairs have no such box, so it is not touched for them.
  if (!GetSundayPairs().empty()) SetChecked(kSundayColor, IsSundayColored());
  InitOptions();
  UpdatePreview();
  return TRUE;
}

void RGridAttributesGenericDialog::FillFaceBox() {
  std::vector<std::string> names;
  try {
    names = GetFontNames();
    SortFontNames(names);
  } catch (const std::bad_alloc&) {
    return;  // the face box stays empty
  }
  for (const std::string& name : names) m_FaceBox.AddString(name.c_str());
}

bool RGridAttributesGenericDialog::IsSundayColored() const {
  const auto pairs = GetSundayPairs();
  if (pairs.empty()) return false;
  YFont sunday;
  // The first pair stands for the others: the box counts as checked when its Sunday item has a
  // font in exactly this red.
  return m_Grid.GetItemFont(pairs.front().first, sunday) >= 0 && sunday.color == RSolidColor(kRed);
}

bool RGridAttributesGenericDialog::IsChecked(UINT id) const {
  return ::IsDlgButtonChecked(GetSafeHwnd(), static_cast<int>(id)) == BST_CHECKED;
}

void RGridAttributesGenericDialog::SetChecked(UINT id, bool checked) {
  ::CheckDlgButton(GetSafeHwnd(), static_cast<int>(id), checked ? BST_CHECKED : BST_UNCHECKED);
}

void RGridAttributesGenericDialog::OnFace() {
  const int selected = m_FaceBox.GetCurSel();
  if (selected < 0) return;
  CString face;
  m_FaceBox.GetLBText(selected, face);
  for (int32_t item : GetStyledItems()) {
    YFont font;
    // An item without a font is skipped, so a change of face does not give it one.
    if (m_Grid.GetItemFont(item, font) < 0) continue;
    font.info.SetName(face);
    m_Grid.SetItemFont(item, &font);
  }
  UpdatePreview();
}

void RGridAttributesGenericDialog::SetStyleBit(uint32_t bit, bool on) {
  for (int32_t item : GetStyledItems()) {
    YFont font;
    if (m_Grid.GetItemFont(item, font) < 0) continue;
    // Touches a single attribute bit, so setting bold leaves an item's italic as it was, and the
    // reverse.
    font.info.attributes = on ? (font.info.attributes | bit) : (font.info.attributes & ~bit);
    m_Grid.SetItemFont(item, &font);
  }
  UpdatePreview();
}

void RGridAttributesGenericDialog::OnBold() {
  // The state kept here is flipped and then forced on each styled item, so items that differed
  // before end up alike.
  m_Bold = m_Bold ? 0 : 1;
  m_BoldButton.SetCheck(m_Bold ? BST_CHECKED : BST_UNCHECKED);
  SetStyleBit(kFontBold, m_Bold != 0);
}

void RGridAttributesGenericDialog::OnItalic() {
  m_Italic = m_Italic ? 0 : 1;
  m_ItalicButton.SetCheck(m_Italic ? BST_CHECKED : BST_UNCHECKED);
  SetStyleBit(kFontItalic, m_Italic != 0);
}

void RGridAttributesGenericDialog::OnTextColor() {
  YFont reference;
  const bool known = m_Grid.GetItemFont(GetReferenceItem(), reference) >= 0;
  RWinColorDlg dialog(nullptr, 0);
  if (known) dialog.SetColor(RColor(reference.color));
  if (dialog.DoModal() != 1) return;
  const RSolidColor color = dialog.SelectedColor().GetSolidColor();
  std::vector<int32_t> items = GetTextColorItems();
  const auto pairs = GetSundayPairs();
  // While the Sunday box is unchecked, Sunday items share the colour of their weekday twins and
  // must follow the change. While it is checked they keep their red.
  if (!pairs.empty() && !IsChecked(kSundayColor))
    for (const auto& pair : pairs) items.push_back(pair.first);
  for (int32_t item : items) {
    YFont font;
    if (m_Grid.GetItemFont(item, font) < 0) continue;
    font.color = color;
    m_Grid.SetItemFont(item, &font);
  }
  m_TextColorButton.SetColor(RColor(color));
  UpdatePreview();
}

void RGridAttributesGenericDialog::OnLineColor() {
  RWinColorDlg dialog(nullptr, 0);
  dialog.SetColor(m_Grid.GetLineColor(1));
  if (dialog.DoModal() != 1) return;
  const RColor color = dialog.SelectedColor();
  for (int32_t line = 0; line < kGridLineCount; ++line)
    if (line != kGridReservedLine) m_Grid.SetLineColor(line, color);
  m_LineColorButton.SetColor(color);
  UpdatePreview();
}

void RGridAttributesGenericDialog::OnSundayColor() {
  const bool on = IsChecked(kSundayColor);
  for (const auto& [sunday, twin] : GetSundayPairs()) {
    YFont font;
    if (m_Grid.GetItemFont(sunday, font) < 0) continue;
    YFont weekday;
    // Switching on paints the Sunday item red. Switching off copies the twin's present colour, so
    // a text colour chosen in the meantime reaches Sunday too; if the twin has no font, Sunday
    // keeps its colour.
    if (on) {
      font.color = RSolidColor(kRed);
    } else if (m_Grid.GetItemFont(twin, weekday) >= 0) {
      font.color = weekday.color;
    }
    m_Grid.SetItemFont(sunday, &font);
  }
  UpdatePreview();
}

void RGridAttributesGenericDialog::RenderPreview(RDrawingSurface& surface, const R2dTransform& transform) {
  m_Grid.Render(surface, GetReferenceSize(), transform);
}

void RGridAttributesGenericDialog::DrawPreview(RBitmapImage& image) {
  const int32_t width = image.GetWidthInPixels(), height = image.GetHeightInPixels();
  // A reference size of 0 would make the scale below divide by zero, and an empty image has
  // nothing to draw on.
  if (width <= 0 || height <= 0 || m_ReferenceWidth <= 0 || m_ReferenceHeight <= 0) return;
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  surface.SetFillColor(RColor(RSolidColor(kWhite)));
  surface.FillRectangle(RIntRect(0, 0, width, height));
  R2dTransform transform;
  // The grid is drawn at reference size and shrunk by the transform: an image 300 wide for a
  // reference of 1200 gives a factor of 0.25. Each axis has its own factor, so the grid fills the
  // image.
  transform.PreScale(static_cast<float>(width) / static_cast<float>(m_ReferenceWidth),
                     static_cast<float>(height) / static_cast<float>(m_ReferenceHeight));
  RenderPreview(surface, transform);
  // Detaches the image, which belongs to the caller, before the surface is destroyed.
  surface.ReleaseImage();
}

void RGridAttributesGenericDialog::UpdatePreview() {
  HWND preview = m_Preview.GetSafeHwnd();
  // Without a preview window, or with one that has no area, there is nothing to build a bitmap
  // for.
  if (preview == nullptr) return;
  RECT client{};
  ::GetClientRect(preview, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  auto image = std::make_unique<RBitmapImage>();
  image->Initialize(client.right, client.bottom, 24);
  DrawPreview(*image);
  // Ownership of the bitmap passes to the preview control here, so it must not be used afterwards.
  m_Preview.SetPreviewBitmap(image.release(), true);
}

void RGridAttributesGenericDialog::OnOK() {
  // The one place that sets the flag, so closing the dialog any other way leaves IsConfirmed
  // false.
  m_fConfirmed = 1;
  EndDialog(IDOK);
}
