#include "platform/jni/jni_java_bridge.h"

#include "platform/jni/jni_helper.h"

namespace platform::jni {

namespace {
constexpr const char* kAdsClass = "com/velmora/tools/AdsActvity";
constexpr const char* kShareClass = "com/velmora/quandrix/Quandrix";

// Calls a static method taking one string first; the string is made (and deleted) on the
// same thread and environment as the call.
void callWithString(const char* cls, const char* method, const char* sig, const std::string& text, jint a, jint b,
                    bool withInts) {
    ScopedEnv scoped;  // keeps the thread attached across the string and the call
    JNIEnv* env = scoped.env();
    if (!env) return;
    jstring s = newJavaString(env, text);
    if (!s) return;
    if (withInts)
        callStaticVoid(cls, method, sig, s, a, b);
    else
        callStaticVoid(cls, method, sig, s);
    env->DeleteLocalRef(s);
}
}  // namespace

void JniJavaBridge::showIntersitial() { callStaticVoid(kAdsClass, "showIntersitial", "()V"); }

void JniJavaBridge::cacheIntersitial() { callStaticVoid(kAdsClass, "cacheIntersitial", "()V"); }

void JniJavaBridge::shareAmigos(const std::string& path) {
    callWithString(kShareClass, "shareAmigos", "(Ljava/lang/String;)V", path, 0, 0, false);
}

void JniJavaBridge::showLocalNotification(const std::string& message, int seconds, int id) {
    callWithString(kMainActivityClass, "showLocalNotification", "(Ljava/lang/String;II)V", message,
                   static_cast<jint>(seconds), static_cast<jint>(id), true);
}

void JniJavaBridge::cancelLocalNotification(int id) {
    callStaticVoid(kMainActivityClass, "cancelLocalNotification", "(I)V", static_cast<jint>(id));
}

}  // namespace platform::jni
