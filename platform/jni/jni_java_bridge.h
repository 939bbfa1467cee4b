// The JavaBridge of a phone: every request is a static Java method call through JNI.
#pragma once

#include "source/app/java_bridge.h"

namespace platform::jni {

class JniJavaBridge : public JavaBridge {
public:
    void showIntersitial() override;
    void cacheIntersitial() override;
    void shareAmigos(const std::string& path) override;
    void showLocalNotification(const std::string& message, int seconds, int id) override;
    void cancelLocalNotification(int id) override;
};

}  // namespace platform::jni
