// A plain loadable module for the loader tests.
extern "C" __attribute__((visibility("default"))) int zyl_probe_answer() { return 42; }
