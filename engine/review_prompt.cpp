/*
 * Keeps the prompt's whole state in one process-wide object that the static methods read and
 * change. A displayed prompt either goes out as a message box or arms a flag that lets one
 * simulated choice through. Rating or declining then marks the prompt settled, which makes later
 * unforced calls return false. Calls that set up, show or answer the prompt also append a line to
 * the records.
 */
#include "engine/review_prompt.h"

#include <cstdio>

#include "engine/device.h"

namespace engine {

namespace {

// Field order matters: setTexts() fills this struct by position.
struct Texts {
    std::string title = "Rate this game";
    std::string message = "If you enjoy playing, would you mind taking a moment to rate it?";
    std::string rate = "Rate it now";
    std::string remind = "Remind me later";
    std::string decline = "No, thanks";
};

struct State {
    bool initialized = false;
    bool usesMessageBox = false;
    bool awaitingChoice = false;
    bool settled = false;  // rated or declined
    bool reportedNoInit = false;
    Texts texts;
    ReviewPromptListener* listener = nullptr;
    std::vector<std::string> records;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void ReviewPrompt::init() {
    state().initialized = true;
    state().records.push_back("init");
}

bool ReviewPrompt::isInitialized() { return state().initialized; }

void ReviewPrompt::setTexts(const std::string& title, const std::string& message, const std::string& rateButton,
                            const std::string& remindButton, const std::string& declineButton) {
    state().texts = {title, message, rateButton, remindButton, declineButton};
    state().records.push_back("texts " + title + " | " + message + " | " + rateButton + " | " + remindButton +
                              " | " + declineButton);
}

void ReviewPrompt::setListener(ReviewPromptListener* listener) { state().listener = listener; }

bool ReviewPrompt::show(bool forced) {
    State& s = state();
    // After a decline, show(false) gives true && (false || false) = false, while show(true) still
    // displays. Force never overrides a missing init().
    bool displayed = s.initialized && (forced || !s.settled);
    if (!s.initialized && !s.reportedNoInit) {
        s.reportedNoInit = true;
        std::fprintf(stderr, "review prompt: show() before init(), nothing shown\n");
    }
    s.records.push_back(std::string("show forced=") + (forced ? "1" : "0") + " displayed=" + (displayed ? "1" : "0"));
    if (!displayed) return false;
    if (s.usesMessageBox) {
        Device::showMessageBox(s.texts.message, s.texts.title);
    } else {
        // A flag, not a count: two shows before an answer accept just one choice.
        s.awaitingChoice = true;
    }
    if (s.listener) s.listener->onDisplayed();
    return true;
}

void ReviewPrompt::setUsesMessageBox(bool on) { state().usesMessageBox = on; }

bool ReviewPrompt::simulateChoiceForTesting(ReviewChoice choice) {
    State& s = state();
    if (!s.awaitingChoice) return false;
    // Cleared before the callbacks run, so a listener that calls show() again leaves its new
    // prompt waiting.
    s.awaitingChoice = false;
    // Indexed by the enum's value, so the order must follow ReviewChoice: Decline is 2, giving
    // "decline".
    static const char* const names[] = {"rate", "remindLater", "decline"};
    s.records.push_back(std::string("choice ") + names[static_cast<int>(choice)]);
    ReviewPromptListener* l = s.listener;
    switch (choice) {
    case ReviewChoice::Rate:
        s.settled = true;
        if (l) l->onRate();
        break;
    case ReviewChoice::Decline:
        s.settled = true;
        if (l) l->onDecline();
        break;
    case ReviewChoice::RemindLater:
        if (l) l->onRemindLater();
        break;
    }
    return true;
}

const std::vector<std::string>& ReviewPrompt::records() { return state().records; }

void ReviewPrompt::clearRecords() { state().records.clear(); }

// Assigning a fresh State also resets fields added later; references from records() stay valid and
// see an empty list.
void ReviewPrompt::resetForTesting() { state() = State(); }

}  // namespace engine
