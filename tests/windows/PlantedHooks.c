/* A library that pretends to be the system's password services. Its marker
   export tells a test that this file, not the system's, was loaded. */
__declspec(dllexport) int PlantedMarker(void) { return 1; }
__declspec(dllexport) int __stdcall VerifyScreenSavePwd(void* window) { return window != 0; }
