// The app's Java side as the native game sees it: interstitial ads, screenshot sharing and
// local notifications, reached through static Java methods.
//
// On a phone the JNI bridge (platform/jni) is installed at load time. On the desktop there is
// no Java side: the default bridge only records each request (and logs it in the analytics log
// under the category "JAVA_BRIDGE"), so the game and its tests see the same sequence of calls.
//
// Bridge calls come from the main thread; the recorder is thread-safe all the same.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

/// The class path of the app's main activity, which receives the notification calls.
constexpr const char* kMainActivityClass = "com/velmora/quandrix/Quandrix";

class JavaBridge {
public:
    virtual ~JavaBridge();
    /// com/velmora/tools/AdsActvity.showIntersitial()
    virtual void showIntersitial() = 0;
    /// com/velmora/tools/AdsActvity.cacheIntersitial()
    virtual void cacheIntersitial() = 0;
    /// com/velmora/quandrix/Quandrix.shareAmigos(String path)
    virtual void shareAmigos(const std::string& path) = 0;
    /// The main activity's showLocalNotification(String message, int seconds, int id)
    virtual void showLocalNotification(const std::string& message, int seconds, int id) = 0;
    /// The main activity's cancelLocalNotification(int id)
    virtual void cancelLocalNotification(int id) = 0;

    /// The bridge in use (the desktop recorder unless another was installed).
    static JavaBridge& current();
    /// Installs a bridge (null goes back to a fresh desktop recorder); returns the old one.
    static std::unique_ptr<JavaBridge> install(std::unique_ptr<JavaBridge> bridge);
};

/// The desktop stand-in: remembers each call as one line, oldest first, e.g.
/// "cacheIntersitial", "showLocalNotification 518400 20 <message>", "cancelLocalNotification 10".
class RecordingJavaBridge : public JavaBridge {
public:
    void showIntersitial() override;
    void cacheIntersitial() override;
    void shareAmigos(const std::string& path) override;
    void showLocalNotification(const std::string& message, int seconds, int id) override;
    void cancelLocalNotification(int id) override;

    /// The calls so far.
    std::vector<std::string> calls() const;
    /// Forgets them.
    void clear();
    /// How many calls equal line exactly.
    int count(const std::string& line) const;

private:
    void record(const std::string& method, const std::string& args, long value);
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

/// The installed bridge if it is the desktop recorder, else null.
RecordingJavaBridge* recordingJavaBridge();
