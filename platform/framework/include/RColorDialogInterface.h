// The colour dialog as the framework and every plug-in reach it: an interface object
// made by the application globals' factory (the program's dialog), or the framework's
// own when the program gives none. Reference counted from zero: each holder (the one
// QueryInterface answered, or the maker's AddRef) releases once; the last Release deletes. Its virtual table is a contract with the program: keep the
// order.
#pragma once

#include <atomic>
#include <cstdint>

#include "RColor.h"
#include "RRect.h"
#include "RSolidColor.h"

class CWnd;

// The id the factory is asked for.
inline constexpr uint32_t kColorDialogInterfaceId = 1;
// DoModal flags: 1 offers the palette option, 4 asks for the program's own dialog.
inline constexpr uint32_t kColorDialogPaletteOption = 1;
inline constexpr uint32_t kColorDialogProgramDialog = 4;

class RIUnknown {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // True, with one more reference in `result`, for an id the object serves.
  virtual bool QueryInterface(uint32_t interfaceId, void** result) = 0;

 protected:
  ~RIUnknown() = default;
};

class RColorDialogInterface : public RIUnknown {
 public:
  virtual bool IsSelectedColorSolid() const = 0;
  virtual RSolidColor SelectedSolidColor() const = 0;
  // The colour as it fills `rect` (a gradient is laid over it).
  virtual RColor SelectedColor(const RRealRect& rect) const = 0;
  virtual RColor SelectedColor() const = 0;
  virtual void SetColor(const RColor& color) = 0;
  // 1 when a colour was chosen, 2 when cancelled.
  virtual int DoModal(CWnd* parent, uint32_t flags) = 0;
  virtual ~RColorDialogInterface() = default;
};

class RColorDialogInterfaceImp : public RColorDialogInterface {
 public:
  uint32_t AddRef() override;
  uint32_t Release() override;
  bool QueryInterface(uint32_t interfaceId, void** result) override;
  bool IsSelectedColorSolid() const override;
  RSolidColor SelectedSolidColor() const override;
  RColor SelectedColor(const RRealRect& rect) const override;
  RColor SelectedColor() const override;
  void SetColor(const RColor& color) override;
  // The framework's palette dialog (RWinColorPaletteDlgEx), whatever the flags ask.
  int DoModal(CWnd* parent, uint32_t flags) override;

 protected:
  RColor m_Color;

 private:
  std::atomic<uint32_t> m_References{0};
};

namespace framework {

// The globals' factory when the program set one, else the framework's own interface.
// Null only when the program's factory refuses the id. The caller releases it.
RColorDialogInterface* CreateColorDialogInterface();

}  // namespace framework
