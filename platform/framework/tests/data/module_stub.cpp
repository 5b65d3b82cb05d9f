// A module that holds resources only.
int FrameworkTestModuleStub() { return 0; }
