// The proxy settings that the installed web browsers keep, read from their registry
// keys under HKEY_CURRENT_USER.
#pragma once

namespace netcore {

enum BrowserKind { kNetscapeNavigator = 0, kInternetExplorer = 1 };

}  // namespace netcore

// Writes the browser's proxies into `text` as zero-terminated entries ended by an
// empty one: "ftp=<host>:21", "http=<host>:80" (the browser's own ports are not used)
// and "no proxies=<list>"; an entry whose host is empty is left out. `*enabled`
// (when given) receives whether the browser has its proxies switched on.
// Returns 0 when entries were written, 1 when there are none, 2 when they do not fit
// in `*size` bytes (`*size` then receives the size needed), 3 for an unknown browser
// or a null `size`.
int commGetBrowserProxies(int browser, char* text, int* size, int* enabled);

// Fills `list` with the browsers that have proxies switched on and at least one
// entry, at most `*count` of them, and returns how many there are; when `*count` is
// smaller, `*count` receives that number and `*count`'s old value is returned.
int commListBrowserProxySources(int* list, int* count);
