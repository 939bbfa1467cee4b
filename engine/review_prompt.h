// ReviewPrompt: the "rate this game" prompt of the app stores.
//
// - show(forced) displays the prompt unless the player already rated or declined in this
//   process; forced displays it anyway (a menu's "rate us" button). Remind-later blocks nothing.
//   show() before init() displays nothing and says so once on stderr.
// - On the desktop the prompt is a message box posted through Device::showMessageBox (queued,
//   never blocking). That box has only an OK button, so no choice comes back from it and
//   nothing is remembered. Elsewhere (headless runs, tests) the prompt is only recorded; a test
//   drives the player's answer with simulateChoiceForTesting().
// - Either way a displayed prompt calls the listener's onDisplayed at once, so the game behaves
//   the same with and without a window.
// - A choice is accepted only while a displayed prompt waits for one; it calls the matching
//   listener callback.
// - The listener is not owned; the game clears it before destroying it.
// - Main thread only.
#pragma once

#include <string>
#include <vector>

namespace engine {

/// What the game hears from the prompt; every callback does nothing by default.
class ReviewPromptListener {
public:
    virtual ~ReviewPromptListener() = default;
    /// The prompt was shown.
    virtual void onDisplayed() {}
    /// The player chose to rate the game.
    virtual void onRate() {}
    /// The player declined for good.
    virtual void onDecline() {}
    /// The player asked to be reminded later.
    virtual void onRemindLater() {}
};

/// The player's answer to the prompt.
enum class ReviewChoice { Rate, RemindLater, Decline };

/// The store-review prompt (static functions; process-wide state).
class ReviewPrompt {
public:
    /// Prepares the prompt (idempotent).
    static void init();
    /// True once init() ran.
    static bool isInitialized();
    /// Sets the prompt's texts.
    static void setTexts(const std::string& title, const std::string& message, const std::string& rateButton,
                         const std::string& remindButton, const std::string& declineButton);
    /// Sets the listener (not owned); null removes it.
    static void setListener(ReviewPromptListener* listener);
    /// Shows the prompt (see the header comment); true when it was displayed.
    static bool show(bool forced);
    /// Chooses message boxes (desktop) or recording only (the default).
    static void setUsesMessageBox(bool on);
    /// Answers the displayed prompt as the player would; false when no prompt waits for an answer.
    static bool simulateChoiceForTesting(ReviewChoice choice);
    /// Every call and outcome, one line each, oldest first ("init", "show forced=1 displayed=1", ...).
    static const std::vector<std::string>& records();
    /// Forgets the records.
    static void clearRecords();
    /// Back to the starting state: not initialised, default texts, no listener, nothing chosen.
    static void resetForTesting();
};

}  // namespace engine
