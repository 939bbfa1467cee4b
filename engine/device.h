// Device: what the game asks of the machine it runs on — the user's language and message boxes.
//
// The language: a code given on the command line wins, else the player's own choice, else the
// environment, read once per process: the first entry of $LANGUAGE the game has texts for, else
// the first set of $LC_ALL, $LC_MESSAGES, $LANG, else the system's preferred locales. Only the
// language part counts ("es_ES.UTF-8" is "es"); "sp" is accepted for Spanish because older
// builds of the game used it.
//
// A message box never blocks its caller: showMessageBox() only queues the box, logs it and
// writes it as one line to stderr. The desktop runtime takes the queue between frames and
// shows each box through the presenter it installed. Posting is thread-safe, since the
// platform side may report errors from its own threads.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The languages the game has texts for; Other falls back to English texts.
enum class Language { English, Spanish, French, German, Russian, Korean, Other };

/// One message box as it was posted.
struct MessageBoxRecord {
    std::string title;    ///< The box's title.
    std::string message;  ///< The box's text.
};

/// Language detection and the message box service (static functions; process-wide state).
class Device {
public:
    /// Overrides the detected language (from a command-line option); "" returns to detection.
    static void setLanguageCode(const std::string& code);
    /// The player's own choice, below the command line's code; "" for none.
    static void setPreferredLanguageCode(const std::string& code);
    /// Reads the environment again at the next question (tests change it).
    static void forgetDetectedLanguage();
    /// The user's language (see the header comment for the order).
    static Language language();
    /// The language code in use, lower case, without country or encoding (e.g. "it").
    static std::string languageCode();
    /// Maps a code or locale name to a language: en, es/sp, fr, de, ru, ko; anything else is Other.
    static Language languageFromCode(const std::string& code);

    /// Queues a message box (message first, then title); never blocks.
    static void showMessageBox(const std::string& message, const std::string& title);
    /// Installs the function that shows a box on screen; empty removes it.
    static void setMessageBoxPresenter(std::function<void(const std::string& message, const std::string& title)> presenter);
    /// Removes and returns the boxes not yet shown, oldest first.
    static std::vector<MessageBoxRecord> takePendingMessageBoxes();
    /// Shows every queued box through the presenter (called between frames); false if none is set.
    static bool presentPendingMessageBoxes();
    /// Every box posted since the log was last cleared, oldest first (read it from one thread).
    static const std::vector<MessageBoxRecord>& messageBoxLog();
    /// Clears the message box log (the pending queue is left alone).
    static void clearMessageBoxLog();
};

}  // namespace engine
