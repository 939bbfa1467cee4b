/*
 * Carries a static Java call from any native thread: ScopedEnv finds or attaches the thread's
 * environment, the class and method are looked up by name, and a Java exception at any stage is
 * cleared and turned into a false or null result. Strings take their own path through a UTF-8
 * decoder. The VM pointer is the one piece of shared state, and until setJavaVM has stored it
 * every call gives up early.
 */
#include "platform/jni/jni_helper.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace platform::jni {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};

// Decodes UTF-8 into UTF-16; a malformed byte becomes U+FFFD.
std::vector<jchar> toUtf16(const std::string& s) {
    std::vector<jchar> out;
    // The byte count is enough room: four bytes give at most two units, and a malformed byte gives
    // one.
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        unsigned c = p[i];
        unsigned cp = 0xFFFD;
        // Stays 1 for a bad lead byte or a cut sequence, so decoding resumes at the very next
        // byte. A well-shaped but overlong or out-of-range sequence is skipped whole and gives a
        // single U+FFFD.
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            cp = ((c & 0x1F) << 6) | (p[i + 1] & 0x3F);
            len = 2;
            if (cp < 0x80) cp = 0xFFFD;
        } else if ((c >> 4) == 0xE && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80) {
            cp = ((c & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
            len = 3;
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if ((c >> 3) == 0x1E && i + 3 < n && (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80 &&
                   (p[i + 3] & 0xC0) == 0x80) {
            cp = ((c & 0x07) << 18) | ((p[i + 1] & 0x3F) << 12) | ((p[i + 2] & 0x3F) << 6) | (p[i + 3] & 0x3F);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        }
        // Beyond 16 bits a surrogate pair is needed: U+1F600 leaves 0xF600, whose top bits 0x3D
        // give D83D and low bits 0x200 give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(cp));
        }
        i += len;
    }
    return out;
}
}  // namespace

void setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* javaVM() { return g_vm.load(); }

ScopedEnv::ScopedEnv() {
    JavaVM* vm = javaVM();
    if (!vm) return;
    void* env = nullptr;
    const jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
        return;
    }
    if (got != JNI_EDETACHED) return;
    JNIEnv* attachedEnv = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attachedEnv), nullptr) != JNI_OK) return;
    env_ = attachedEnv;
    attached_ = true;
}

ScopedEnv::~ScopedEnv() {
    // A ScopedEnv nested in another finds the thread attached and leaves it so. Detaching there
    // would free the outer one's local references.
    if (attached_) javaVM()->DetachCurrentThread();
}

bool clearPendingException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
    const std::vector<jchar> chars = toUtf16(utf8);
    jstring s = env->NewString(chars.data(), static_cast<jsize>(chars.size()));
    if (clearPendingException(env)) return nullptr;
    return s;
}

bool callStaticVoid(const char* className, const char* method, const char* signature, ...) {
    ScopedEnv scoped;
    JNIEnv* env = scoped.env();
    if (!env) return false;
    jclass cls = env->FindClass(className);
    if (clearPendingException(env) || !cls) {
        std::fprintf(stderr, "JNI: class %s not found\n", className);
        return false;
    }
    // The lookup of the class must have left no exception pending, since JNI forbids this call
    // with one.
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (clearPendingException(env) || !id) {
        std::fprintf(stderr, "JNI: method %s.%s%s not found\n", className, method, signature);
        env->DeleteLocalRef(cls);
        return false;
    }
    // Java reads the arguments by the signature alone; nothing checks that their number and types
    // match it.
    va_list args;
    va_start(args, signature);
    env->CallStaticVoidMethodV(cls, id, args);
    va_end(args);
    const bool threw = clearPendingException(env);
    env->DeleteLocalRef(cls);
    return !threw;
}

}  // namespace platform::jni
