// The few things about the player's progress that the player must be told on screen, each once
// per run: progress that cannot be saved, a level database another program holds, and settings
// that were damaged and rebuilt from what the level database knows.
#pragma once

namespace ProgressNotices {
/// A save of the settings or the level database failed (read-only, full or missing folder).
void cannotSave();
/// The level database is locked or unreadable for a reason other than damage; it is kept.
void databaseInUse();
/// The settings file could not be read and was set aside; what could be rebuilt was.
void settingsRebuilt();
/// Forgets which notices were shown (tests).
void resetForTesting();
}  // namespace ProgressNotices
