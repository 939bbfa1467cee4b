/*
 * Turns each notice into a message box guarded by its own flag, which stays set until
 * resetForTesting clears it.
 */
#include "source/app/progress_notices.h"

#include "engine/device.h"
#include "source/app/language_manager.h"

namespace {
bool g_cannotSave = false;
bool g_databaseInUse = false;
bool g_settingsRebuilt = false;

void showOnce(bool& shown, const char* key) {
    if (shown) return;
    // Set before the box is opened, so the same notice raised again in the meantime returns at
    // once.
    shown = true;
    LanguageManager* texts = LanguageManager::getInstance();
    engine::Device::showMessageBox(texts->getStringForKey(key), texts->getStringForKey("PROGRESS_NOTICE_TITLE"));
}
}  // namespace

namespace ProgressNotices {
void cannotSave() { showOnce(g_cannotSave, "PROGRESS_NOT_SAVED"); }
void databaseInUse() { showOnce(g_databaseInUse, "PROGRESS_DATABASE_IN_USE"); }
void settingsRebuilt() { showOnce(g_settingsRebuilt, "PROGRESS_SETTINGS_REBUILT"); }
void resetForTesting() { g_cannotSave = g_databaseInUse = g_settingsRebuilt = false; }
}  // namespace ProgressNotices
