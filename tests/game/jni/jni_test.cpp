// The JNI glue against a real Java VM: small Java classes with the app's class and method names
// record what the native side calls, and call the exported native functions from Java threads.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <codecvt>
#include <filesystem>
#include <locale>
#include <string>
#include <thread>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "platform/jni/jni_helper.h"
#include "source/app/ad_helper.h"
#include "source/app/interface_jni.h"
#include "source/app/java_bridge.h"
#include "source/app/local_notification.h"
#include "source/app/logic_sql_helper.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;  // the main thread's; it created the VM

// Calls a static Java method returning void or String; fails the test on a Java exception.
std::string callJava(const char* cls, const char* method, const char* sig, ...) {
    jclass c = g_env->FindClass(cls);
    EXPECT_NE(c, nullptr) << cls;
    if (!c) {
        g_env->ExceptionClear();
        return {};
    }
    jmethodID m = g_env->GetStaticMethodID(c, method, sig);
    EXPECT_NE(m, nullptr) << method;
    std::string out;
    va_list args;
    va_start(args, sig);
    if (std::string(sig).back() == 'V') {
        g_env->CallStaticVoidMethodV(c, m, args);
    } else {
        auto s = static_cast<jstring>(g_env->CallStaticObjectMethodV(c, m, args));
        if (s && !g_env->ExceptionCheck()) {
            // Read as UTF-16 (what Java holds), not as JNI's modified UTF-8.
            std::u16string units(static_cast<std::size_t>(g_env->GetStringLength(s)), u'\0');
            g_env->GetStringRegion(s, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
            out = std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t>().to_bytes(units);
            g_env->DeleteLocalRef(s);
        }
    }
    va_end(args);
    EXPECT_FALSE(g_env->ExceptionCheck());
    g_env->ExceptionClear();
    g_env->DeleteLocalRef(c);
    return out;
}

std::string takeCalls() { return callJava("com/velmora/testing/Recorder", "take", "()Ljava/lang/String;"); }

void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.f / 60.f, false);
}

class JniTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("quandrix-jni-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::Files::setWritableDirectory(dir_.string());
        engine::Settings::instance().open((dir_ / "settings.txt").string());
        engine::Director::reset();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        frames(1);
        AdHelper::getInstance()->resetForTesting();
        takeCalls();
    }
    void TearDown() override {
        engine::Director::reset();
        engine::Settings::instance().close();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(JniTest, EachCallReachesJavaWithItsArguments) {
    InterfaceJNI::showIntersitial();
    InterfaceJNI::cacheIntersitial();
    JavaBridge::current().shareAmigos("/data/quandrix/screenshot.png");
    // Text beyond the basic plane arrives intact (it is handed over as UTF-16).
    LocalNotification::show("Come back \xC3\xA9 \xF0\x9F\x99\x82", 518400, 20);
    LocalNotification::cancel(10);
    EXPECT_EQ(takeCalls(),
              "showIntersitial\ncacheIntersitial\nshareAmigos /data/quandrix/screenshot.png\n"
              "showLocalNotification Come back \xC3\xA9 \xF0\x9F\x99\x82 518400 20\ncancelLocalNotification 10");
}

TEST_F(JniTest, MissingClassMethodOrAThrowingCallDoesNothingAndLeavesNoException) {
    struct Case {
        const char *cls, *method, *sig;
    };
    const Case cases[] = {
        {"com/velmora/tools/NoSuchClass", "showIntersitial", "()V"},
        {"com/velmora/tools/AdsActvity", "noSuchMethod", "()V"},
        {"com/velmora/tools/AdsActvity", "showIntersitial", "(I)V"},
        {"com/velmora/tools/AdsActvity", "failing", "()V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + "." + c.method + c.sig);
        EXPECT_FALSE(platform::jni::callStaticVoid(c.cls, c.method, c.sig));
        EXPECT_FALSE(g_env->ExceptionCheck());
        // And from a thread that is not attached.
        std::thread t([&] {
            EXPECT_FALSE(platform::jni::callStaticVoid(c.cls, c.method, c.sig));
            void* env = nullptr;
            EXPECT_EQ(g_vm->GetEnv(&env, JNI_VERSION_1_6), JNI_EDETACHED);
        });
        t.join();
    }
    // The next call works.
    EXPECT_TRUE(platform::jni::callStaticVoid("com/velmora/tools/AdsActvity", "cacheIntersitial", "()V"));
    EXPECT_EQ(takeCalls(), "cacheIntersitial");
}

TEST_F(JniTest, OnlyThreadsAttachedForTheCallAreDetached) {
    // Not attached: attached for the call and detached afterwards.
    std::thread plain([] {
        InterfaceJNI::showIntersitial();
        LocalNotification::show("x", 1, 2);
        void* env = nullptr;
        EXPECT_EQ(g_vm->GetEnv(&env, JNI_VERSION_1_6), JNI_EDETACHED);
    });
    plain.join();
    // Attached already: stays attached.
    std::thread attached([] {
        JNIEnv* env = nullptr;
        ASSERT_EQ(g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
        InterfaceJNI::cacheIntersitial();
        LocalNotification::cancel(20);
        void* again = nullptr;
        EXPECT_EQ(g_vm->GetEnv(&again, JNI_VERSION_1_6), JNI_OK);
        g_vm->DetachCurrentThread();
    });
    attached.join();
    // The VM's creator thread stays attached too.
    InterfaceJNI::showIntersitial();
    void* env = nullptr;
    EXPECT_EQ(g_vm->GetEnv(&env, JNI_VERSION_1_6), JNI_OK);
    EXPECT_EQ(takeCalls(), "showIntersitial\nshowLocalNotification x 1 2\ncacheIntersitial\ncancelLocalNotification 20\nshowIntersitial");
}

TEST_F(JniTest, ReportsFromJavaThreadsTakeEffectOnTheNextFrameOnce) {
    // Two game overs before any ad is loaded: one load.
    AdHelper::showIntersitial();
    AdHelper::showIntersitial();
    EXPECT_EQ(takeCalls(), "cacheIntersitial");
    callJava("com/velmora/tools/AdsActvity", "reportFromJavaThread", "(ZZ)V", JNI_TRUE, JNI_FALSE);
    EXPECT_EQ(takeCalls(), "") << "nothing runs on the Java thread";
    EXPECT_FALSE(AdHelper::getInstance()->getIntersitialCached());
    frames(1);
    EXPECT_EQ(takeCalls(), "showIntersitial");
    EXPECT_TRUE(AdHelper::getInstance()->getIntersitialCached());
    // It appeared: the next one is asked for at once.
    callJava("com/velmora/tools/AdsActvity", "reportFromJavaThread", "(ZZ)V", JNI_FALSE, JNI_TRUE);
    frames(1);
    EXPECT_EQ(takeCalls(), "cacheIntersitial");
    EXPECT_FALSE(AdHelper::getInstance()->getIntersitialAdWhenLoaded());
    // Cached with nothing asked: shown only at the next request.
    callJava("com/velmora/tools/AdsActvity", "reportFromJavaThread", "(ZZ)V", JNI_TRUE, JNI_FALSE);
    frames(2);
    EXPECT_EQ(takeCalls(), "");
    AdHelper::showIntersitial();
    EXPECT_EQ(takeCalls(), "showIntersitial");

    // The gift notification, reported twice at once: one hint.
    LogicSQLHelper* logic = LogicSQLHelper::getInstance();
    const int hints = logic->getHintsUsuario();
    callJava("com/velmora/tools/notifications/NotificationHelper", "openTwiceFromJavaThread", "()V");
    EXPECT_EQ(logic->getHintsUsuario(), hints);
    frames(1);
    EXPECT_EQ(logic->getHintsUsuario(), hints + 1);
    frames(1);
    EXPECT_EQ(logic->getHintsUsuario(), hints + 1);
}

// Binds the Java native methods to the exported functions, found by their exported names.
bool registerExports() {
    struct Native {
        const char* cls;
        const char* name;
        const char* sig;
        const char* symbol;
    };
    const Native natives[] = {
        {"com/velmora/tools/AdsActvity", "setIntersitialCached", "(Z)V", "Java_com_velmora_tools_AdsActvity_setIntersitialCached"},
        {"com/velmora/tools/AdsActvity", "interstitialDidAppear", "()V", "Java_com_velmora_tools_AdsActvity_interstitialDidAppear"},
        {"com/velmora/tools/notifications/NotificationHelper", "showGiftNotification", "()V",
         "Java_com_velmora_tools_notifications_NotificationHelper_showGiftNotification"},
    };
    for (const Native& n : natives) {
        void* fn = dlsym(RTLD_DEFAULT, n.symbol);
        jclass c = g_env->FindClass(n.cls);
        if (!fn || !c) {
            std::fprintf(stderr, "cannot bind %s (%s)\n", n.symbol, fn ? "class missing" : "not exported");
            return false;
        }
        JNINativeMethod m{const_cast<char*>(n.name), const_cast<char*>(n.sig), fn};
        if (g_env->RegisterNatives(c, &m, 1) != JNI_OK) return false;
        g_env->DeleteLocalRef(c);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::string classpath = std::string("-Djava.class.path=") + QUANDRIX_TEST_CLASSPATH;
    JavaVMOption options[2];
    options[0].optionString = const_cast<char*>(classpath.c_str());
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args) != JNI_OK) {
        std::fprintf(stderr, "cannot start a Java VM\n");
        return 1;
    }
    // What System.loadLibrary does on a phone: the library's load hook gets the VM.
    if (JNI_OnLoad(g_vm, nullptr) < JNI_VERSION_1_6 || !registerExports()) return 1;
    const int rc = RUN_ALL_TESTS();
    // The VM is not destroyed: DestroyJavaVM waits for every Java thread, and the process ends here.
    return rc;
}
