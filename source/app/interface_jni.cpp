#include "source/app/interface_jni.h"

#include <cstdio>
#include <string>

#include "engine/log.h"
#include "engine/render_texture.h"
#include "source/app/java_bridge.h"

void InterfaceJNI::showIntersitial() { JavaBridge::current().showIntersitial(); }

void InterfaceJNI::cacheIntersitial() {
    engine::log::debug("AdHelper InterfaceJNI::cacheIntersitial");
    JavaBridge::current().cacheIntersitial();
}

void InterfaceJNI::showBanner() { engine::log::debug("AdHelper InterfaceJNI::showBanner"); }

void InterfaceJNI::hideBanner() {}

void InterfaceJNI::shareAmigos() {
    // The picture is written atomically and completely before Java ever sees the path.
    // A file the game writes, not content it ships (so it is not spelt as one resource path).
    static const std::string kFileName = "screenshot.png";
    const std::string path = engine::RenderTexture::saveSceneAsPNG(kFileName);
    if (path.empty()) return;
    JavaBridge::current().shareAmigos(path);
}
