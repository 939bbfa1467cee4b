// The native functions the app's Java side calls, and the library's load hook. They run on a
// thread of the Java side's choosing, so each one only queues its work onto the main thread.
#include <jni.h>

#include <memory>

#include "platform/jni/jni_helper.h"
#include "platform/jni/jni_java_bridge.h"
#include "source/app/java_events.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    platform::jni::setJavaVM(vm);
    JavaBridge::install(std::make_unique<platform::jni::JniJavaBridge>());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_velmora_tools_AdsActvity_setIntersitialCached(JNIEnv*, jclass, jboolean cached) {
    JavaEvents::intersitialCached(cached != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_velmora_tools_AdsActvity_interstitialDidAppear(JNIEnv*, jclass) {
    JavaEvents::interstitialDidAppear();
}

JNIEXPORT void JNICALL Java_com_velmora_tools_notifications_NotificationHelper_showGiftNotification(JNIEnv*, jclass) {
    JavaEvents::giftNotificationOpened();
}

}  // extern "C"
