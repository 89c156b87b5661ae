// Modules the loader must not use: one that claims another version of
// Kordex; with KORDEX_SAYS_NO_VERSION one that does not say its version; with
// KORDEX_PLANTED one planted where no module belongs, whose constructor
// leaves a mark in the file $KORDEX_TEST_PLANTED_MARK when it is loaded.
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int kordex_test_entry() {
  return 1;
}

#ifndef KORDEX_SAYS_NO_VERSION
extern "C" __attribute__((visibility("default"))) const char* kordex_module_version() {
  return "0.9";
}
#endif

#ifdef KORDEX_PLANTED
__attribute__((constructor)) static void LeaveMark() {
  const char* mark = std::getenv("KORDEX_TEST_PLANTED_MARK");
  if (mark == nullptr) return;
  if (FILE* file = std::fopen(mark, "w")) std::fclose(file);
}
#endif
