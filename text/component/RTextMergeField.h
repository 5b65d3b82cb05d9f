// Merge fields: the engine's field object and the component's, which shows an
// address-list entry's value while the view is drawn for that entry and the list's
// caption of the field otherwise.
#pragma once

#include <cstdint>
#include <string>

class RTextView;

class clField {
 public:
  virtual uint8_t GetId() const = 0;
  // Frees the text and the object itself.
  virtual void Release() = 0;
  // The content for the view; `unused` is not read. The pointer stays the object's.
  virtual void GetContent(const uint16_t*& characters, int32_t& count, RTextView& view, void* unused) = 0;

 protected:
  virtual ~clField() = default;
};

class clFieldImp : public clField {
 public:
  explicit clFieldImp(uint8_t id) : m_Id(id) {}
  uint8_t GetId() const override { return m_Id; }
  void Release() override;
  void GetContent(const uint16_t*& characters, int32_t& count, RTextView& view, void* unused) override;

 private:
  ~clFieldImp() override;

  uint8_t m_Id;
  uint16_t* m_pText = nullptr;
  int32_t m_Length = 0;
};

// A new field object for the id; null when memory runs out.
clField* HostNewField(void* context, uint8_t id);

// The text views alive, so that a column's host context is known to be one.
void RegisterFieldView(RTextView* view);
void UnregisterFieldView(RTextView* view);

// Registers a view for its lifetime.
class RFieldViewRegistration {
 public:
  explicit RFieldViewRegistration(RTextView* view) : m_pView(view) { RegisterFieldView(view); }
  ~RFieldViewRegistration() { UnregisterFieldView(m_pView); }
  RFieldViewRegistration(const RFieldViewRegistration&) = delete;
  RFieldViewRegistration& operator=(const RFieldViewRegistration&) = delete;

 private:
  RTextView* m_pView;
};
// The field's content for the column whose host context is given; false for none.
bool GetFieldText(void* hostContext, uint8_t id, std::u16string& text);
