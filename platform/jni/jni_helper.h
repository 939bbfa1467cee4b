// Calling static Java methods from native code, on any thread.
//
// - The environment of the calling thread is taken from the Java VM; a thread that is not
//   attached is attached for the call and detached afterwards. A thread that was attached
//   already (the Java side's own threads, or a thread that attached itself) is never detached.
// - A class or method that cannot be found makes the call do nothing. Every Java exception
//   raised by a lookup or by the call is cleared before returning, so the next JNI call works.
// - Local references made for the call (classes, strings) are deleted before returning.
// - Strings are passed to Java as UTF-16 (NewString), so any UTF-8 text arrives intact.
#pragma once

#include <jni.h>

#include <string>

namespace platform::jni {

/// Remembers the Java VM (JNI_OnLoad does this on a phone).
void setJavaVM(JavaVM* vm);
/// The remembered Java VM, or null.
JavaVM* javaVM();

/// The calling thread's environment for the lifetime of this object, attaching if needed.
class ScopedEnv {
public:
    ScopedEnv();
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    /// The environment, or null when there is no VM or attaching failed.
    JNIEnv* env() const { return env_; }
    /// True when this object attached the thread (and will detach it).
    bool attachedHere() const { return attached_; }

private:
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

/// Clears a pending Java exception; true when there was one.
bool clearPendingException(JNIEnv* env);

/// A UTF-8 text as a new Java string (UTF-16 inside), or null.
jstring newJavaString(JNIEnv* env, const std::string& utf8);

/// Calls a static void method; false when the VM, class or method is missing or the call threw.
/// Arguments follow the JNI signature.
bool callStaticVoid(const char* className, const char* method, const char* signature, ...);

}  // namespace platform::jni
