// Kill points: a test seam that ends the process with SIGKILL at a chosen durable-write step,
// so a test can prove the stores survive a kill at any instant of a write.
//
// Off unless the environment asks for it:
//   QUANDRIX_TEST_KILL_AT=N    the process kills itself at the Nth write step (1-based)
//   QUANDRIX_TEST_KILL_LOG=F   appends one line per step to F: "N KIND FILE SETTINGS-HASH", the
//                              hash being that of the settings file as it is on disk when the
//                              step is reached (what a kill there leaves behind)
//   QUANDRIX_TEST_NOW=SECONDS  fixes the wall clock (so two runs write the same bytes)
//
// The steps are every step of an atomic file write (open, write, sync, rename, sync of the
// directory) and every operation SQLite asks of its files: each write (killed before it, and
// again after half of its bytes), sync, truncate and delete (the journal's delete commits).
#pragma once

namespace platform {

/// Installs the kill points when the environment asks for them; does nothing otherwise.
void installKillPointsFromEnvironment();

}  // namespace platform
