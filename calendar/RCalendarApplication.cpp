#include "RCalendarApplication.h"

#include <new>

#include "ComponentTypes.h"
#include "RCalendarDocuments.h"

RCalendarApplication::~RCalendarApplication() = default;

RCommandMapBase* RCalendarApplication::GetRCommandMap() { return nullptr; }

void RCalendarApplication::AppendComponentTypes(RArray<RMBCString>& types) {
  for (const char* type :
       {kYearlyCalendarComponent, kMonthlyCalendarComponent, kWeeklyCalendarComponent, kDailyCalendarComponent})
    types.InsertAtEnd(type);
}

RComponentDocument* RCalendarApplication::CreateNewDocument(const RComponentAttributes& attributes,
                                                            const RMBCString& type, uint8_t flag) {
  if (type == kYearlyCalendarComponent) return new (std::nothrow) RYearlyCalendarDocument(this, attributes, type, flag);
  if (type == kMonthlyCalendarComponent)
    return new (std::nothrow) RMonthlyCalendarDocument(this, attributes, type, flag);
  if (type == kWeeklyCalendarComponent) return new (std::nothrow) RWeeklyCalendarDocument(this, attributes, type, flag);
  if (type == kDailyCalendarComponent) return new (std::nothrow) RDailyCalendarDocument(this, attributes, type, flag);
  return nullptr;
}
