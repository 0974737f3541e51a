// AddressSanitizer's defaults for every fuzz target (ASAN_OPTIONS still overrides them).
//
// A 64 MB quarantine, as the large fuzzing services use, in place of 256 MB: freed memory still
// waits far longer than one input lives before it is reused, so a use after free is caught as
// before, but allocations keep landing on memory already mapped instead of faulting in fresh
// pages, which took a third of each run of the command-handler target.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=64";
}
