// The resource library carries no behaviour: its resources are linked in as one blob.
// The single export exists so that the library has a named entry a loader can check.

extern "C" __attribute__((visibility("default"))) void InitializeResources() {}
