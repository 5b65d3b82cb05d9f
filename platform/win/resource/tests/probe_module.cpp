// A loadable module with resources of its own, for the per-module lookup tests.
extern "C" __attribute__((visibility("default"))) int zyl_probe_answer() { return 42; }
