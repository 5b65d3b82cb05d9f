#include "RProjectEntry.h"

namespace {

constexpr RProjectEntry kEntries[kProjectEntryCount] = {
    {"Greeting Card", 1, 25092, 25090, 25091, 27735, 25303, 1},
    {"Sign", 2, 25095, 25093, 25094, 27736, 25308, 1},
    {"Birthday Kit", 3, 25131, 25129, 25130, 27737, 25074, 1},
    {"Banner", 4, 25098, 25096, 25097, 27738, 25075, 1},
    {"Photo Fun", 5, 25122, 25120, 25121, 27894, 25306, 1},
    {"Stationary", 6, 25128, 25126, 25127, 27739, 25309, 1},
    {"Trading Card", 7, 25134, 25132, 25133, 27740, 25310, 1},
    {"Envelope", 8, 25101, 25099, 25100, 27741, 25302, 1},
    {"Calendar", 9, 25104, 25102, 25103, 27743, 25078, 1},
    {"Post Card", 10, 25107, 25105, 25106, 27745, 25305, 1},
    {"Craft", 11, 25119, 25117, 25118, 27742, 25077, 1},
    {"Online Greeting", 12, 25110, 25108, 25109, 27747, 25304, 1},
    {"Certificate", 13, 25113, 25111, 25112, 27744, 25079, 1},
    {"Sticker", 14, 25125, 25123, 25124, 27746, 25307, 1},
    {"Blank Page", 15, 25116, 25114, 25115, 27893, 25076, 1},
    {"File Open", 17, 25082, 25080, 25081, 27749, 0, 1},
    {"Exit/Cancel", 18, 25085, 25083, 25084, 27748, 0, 1},
};

}  // namespace

const RProjectEntry& GetProjectEntry(int position) { return kEntries[position]; }

const RProjectEntry* FindProjectEntry(int id) {
  for (const RProjectEntry& entry : kEntries)
    if (entry.fId == id) return &entry;
  return nullptr;
}
