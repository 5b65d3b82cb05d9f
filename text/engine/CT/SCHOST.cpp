#include "CT/SCHOST.h"

#include "CT/SCTYPES.h"

namespace {
scHostCallbacks* gHost = nullptr;
const char kPath[] = "CT\\SCHOST";

scHostCallbacks& Host() {
  scAssert(gHost != nullptr, "host", kPath, 20);
  return *gHost;
}
}  // namespace

void SCSetHostCallbacks(scHostCallbacks* host) { gHost = host; }
scHostCallbacks* SCGetHostCallbacks() { return gHost; }

int32_t HostTicksAllowed(int32_t mode) { return Host().TicksAllowed(mode); }
int32_t HostCanRecompose(void* hostContext) { return Host().CanRecompose(hostContext); }
int32_t HostObjectToFileId(void* fileContext, void* object, int32_t kind) {
  return Host().ObjectToFileId(fileContext, object, kind);
}
void* HostFileIdToObject(void* fileContext, int32_t id, int32_t kind) {
  return Host().FileIdToObject(fileContext, id, kind);
}
int32_t HostGetCharEscapement(const scFontRender* render, char16_t ch) { return Host().GetCharEscapement(render, ch); }
