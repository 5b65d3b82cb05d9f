// A library in the components folder that is no plug-in: it lacks the export.
extern "C" __attribute__((visibility("default"))) int TestBoxNoExportAnswer() { return 7; }
