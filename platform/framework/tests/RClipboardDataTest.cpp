#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "ClipboardFormats.h"
#include "DataTransferReading.h"
#include "FrameworkErrors.h"
#include "RClipboardDataSource.h"
#include "RClipboardDataTarget.h"
#include "win/window.h"

namespace {

// Holds the clipboard open on another thread until released.
class OtherThreadHolds {
 public:
  OtherThreadHolds() {
    std::promise<void> opened;
    auto ready = opened.get_future();
    thread_ = std::thread([this, &opened] {
      OpenClipboard(nullptr);
      opened.set_value();
      release_.get_future().wait();
      CloseClipboard();
    });
    ready.wait();
  }
  ~OtherThreadHolds() {
    release_.set_value();
    thread_.join();
  }

 private:
  std::promise<void> release_;
  std::thread thread_;
};

}  // namespace

// Catches blocks cut at a zero or changed on the way, a copy that keeps what an earlier
// copy left, or formats offered out of order.
TEST(RClipboardDataTest, TargetThenSourceRoundTripsEveryFormat) {
  const YDataFormat cell = RegisterClipboardFormatA(kCalendarCellClipboardFormat);
  const YDataFormat rtf = RegisterClipboardFormatA(kRichTextClipboardFormat);
  {
    RClipboardDataTarget earlier;
    earlier.SetData(rtf, "{\\rtf1 vecchio}", 16);
  }
  const std::string chunk("CCCC\0\0\x01\x02 Natale \x80", 17);
  {
    RClipboardDataTarget target;
    target.SetData(cell, chunk.data(), static_cast<YDataLength>(chunk.size()));
    target.SetData(CF_TEXT, "Perch\xE9 \xE8 cos\xEC: 5 \x80", 19);
  }
  RClipboardDataSource source;
  EXPECT_EQ(Formats(source), (std::vector<YDataFormat>{cell, CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT, CF_LOCALE}));
  EXPECT_FALSE(source.IsFormatAvailable(rtf));
  RBuffer data;
  ASSERT_TRUE(source.GetData(cell, data));
  EXPECT_EQ(AsString(data), chunk);
  ASSERT_TRUE(source.GetData(CF_UNICODETEXT, data));
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(data.GetBuffer())), u"Perché è così: 5 €");
  EXPECT_FALSE(source.GetData(rtf, data));
  EXPECT_EQ(data.GetBufferSize(), 0u);
}

// Catches a busy clipboard read as "nothing there" on paste, or a copy that reports
// success (or empties the clipboard) while another thread holds it.
TEST(RClipboardDataTest, ClipboardHeldElsewhereIsAnError) {
  {
    RClipboardDataTarget target;
    target.SetData(CF_TEXT, "resta", 6);
  }
  OtherThreadHolds busy;
  RClipboardDataSource source;
  RBuffer data;
  EXPECT_THROW(source.GetData(CF_TEXT, data), YException);
  EXPECT_TRUE(Formats(source).empty());
  RClipboardDataTarget target;
  try {
    target.SetData(CF_TEXT, "nuovo", 6);
    ADD_FAILURE() << "no error";
  } catch (YException e) {
    EXPECT_EQ(e, kErrUnknownException);
  }
  EXPECT_TRUE(source.IsFormatAvailable(CF_TEXT));
}
