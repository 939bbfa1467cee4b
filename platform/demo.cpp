/*
 * Paints its pictures pixel by pixel into Canvas buffers, turns them into textures, and builds a
 * day and a night scene from sprites on looping actions. Launching sets the view, the design
 * resolution and the settings file first, since makeDayScene reads the visible size at once and
 * the frog's tap handler uses the settings. Each door builds the other scene afresh when tapped,
 * so sprites and their state do not survive a change of scene, while the tap count is kept in
 * Settings.
 */
#include "platform/demo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "engine/view.h"

namespace platform {

using namespace engine;

namespace {

// ---- pictures painted in code, so the demo needs no files ---------------------------------

struct Canvas {
    int w, h;
    // Rows run from the top down, each pixel packed as 0xRRGGBBAA with its colour not multiplied
    // by alpha; a new canvas is fully transparent.
    std::vector<uint32_t> px;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height), 0u) {}

    // Blends colour c (0xRRGGBBAA) into a pixel with coverage a in [0, 1].
    void blend(int x, int y, uint32_t c, float a) {
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0.f) return;
        uint32_t& d = px[static_cast<std::size_t>(y * w + x)];
        const float sa = a * static_cast<float>(c & 0xff) / 255.f;
        const float da = static_cast<float>(d & 0xff) / 255.f;
        // Source-over blending: the old pixel shows through where the new one leaves it uncovered.
        // White at coverage 0.5 over opaque black gives sa 0.5, oa 1 and channels of 255 * 0.5 +
        // 0.5, stored as 128.
        const float oa = sa + da * (1.f - sa);
        auto ch = [&](int shift) {
            const float s = static_cast<float>((c >> shift) & 0xff), t = static_cast<float>((d >> shift) & 0xff);
            return oa > 0.f ? static_cast<uint32_t>((s * sa + t * da * (1.f - sa)) / oa + 0.5f) : 0u;
        };
        d = (ch(24) << 24) | (ch(16) << 16) | (ch(8) << 8) | static_cast<uint32_t>(oa * 255.f + 0.5f);
    }

    // An anti-aliased filled ellipse.
    void ellipse(float cx, float cy, float rx, float ry, uint32_t c) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
                // Roughly the distance to the edge in pixels, negative inside: exact for a circle,
                // otherwise scaled by the smaller radius. With radii 22 and 5, a point 23 from the
                // centre along x gives (23 / 22 - 1) * 5, about 0.23 rather than 1.
                const float d = (std::sqrt(dx * dx + dy * dy) - 1.f) * std::min(rx, ry);
                blend(x, y, c, std::clamp(0.5f - d, 0.f, 1.f));
            }
    }

    // The right and bottom bounds are left out, so (0, 0, 90, 150) fills a 90 by 150 canvas
    // exactly.
    void rect(int x0, int y0, int x1, int y1, uint32_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) blend(x, y, c, 1.f);
    }

    // A five-pointed star by point-in-polygon with 4x4 supersampling.
    void star(float cx, float cy, float r1, float r2, uint32_t c) {
        std::vector<Vec2> poly;
        for (int i = 0; i < 10; ++i) {
            // Steps of 36 degrees starting straight up: i = 0 gives -90 degrees, the point at cy -
            // r1, as y grows downwards.
            const float a = static_cast<float>(M_PI) * (static_cast<float>(i) / 5.f - 0.5f);
            const float r = (i % 2) ? r2 : r1;
            poly.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        // Even-odd rule: each edge crossed to the right of the point flips the answer. An edge
        // counts only when its ends lie on different sides of y, which also keeps level edges from
        // causing a division by zero.
        auto inside = [&](float x, float y) {
            bool in = false;
            for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
                if ((poly[i].y > y) != (poly[j].y > y) &&
                    x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
                    in = !in;
            return in;
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int n = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        n += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.f,
                                    static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.f);
                blend(x, y, c, static_cast<float>(n) / 16.f);
            }
    }

    Texture* texture(const char* name) const { return Texture::createFromPixels(w, h, px.data(), name); }
};

constexpr uint32_t kOutline = 0x3a2a1aff;

// Painted back to front, as later shapes cover earlier ones: the outline ellipse is 5 pixels
// larger than the fill each way, which leaves a rim.
Texture* frogTexture() {
    Canvas c(128, 112);
    c.ellipse(64, 64, 62, 46, kOutline);
    c.ellipse(64, 64, 57, 41, 0x5cb85cff);
    c.ellipse(64, 76, 40, 22, 0x8fd18fff);
    for (float ex : {36.f, 92.f}) {
        c.ellipse(ex, 26, 20, 20, kOutline);
        c.ellipse(ex, 26, 16, 16, 0xffffffff);
        c.ellipse(ex + 2, 28, 7, 7, 0x1b1b1bff);
    }
    c.ellipse(64, 84, 22, 5, kOutline);
    return c.texture("demo/frog");
}

Texture* cloudTexture() {
    Canvas c(180, 90);
    for (auto [x, y, r] : {std::tuple{50.f, 55.f, 32.f}, {95.f, 40.f, 38.f}, {135.f, 58.f, 30.f}, {90.f, 62.f, 30.f}})
        c.ellipse(x, y, r, r * 0.9f, 0xffffffff);
    return c.texture("demo/cloud");
}

Texture* starTexture(uint32_t colour, const char* name) {
    Canvas c(96, 96);
    c.star(48, 50, 46, 19, kOutline);
    c.star(48, 50, 40, 16, colour);
    return c.texture(name);
}

Texture* doorTexture() {
    Canvas c(90, 150);
    c.rect(0, 0, 90, 150, kOutline);
    c.rect(6, 6, 84, 150, 0xa0622dff);
    c.rect(14, 16, 76, 66, 0x8a5226ff);
    c.rect(14, 80, 76, 140, 0x8a5226ff);
    c.ellipse(70, 80, 6, 6, 0xf2c94cff);
    return c.texture("demo/door");
}

Texture* moonTexture() {
    Canvas c(120, 120);
    c.ellipse(60, 60, 56, 56, 0xf4f1c9ff);
    c.ellipse(42, 46, 10, 10, 0xdcd8a8ff);
    c.ellipse(76, 74, 14, 14, 0xdcd8a8ff);
    return c.texture("demo/moon");
}

// ---- tapping sprites -----------------------------------------------------------------------

bool hits(Node* n, const Touch* t) {
    // Testing in the node's own space takes its current position and scale into account. The whole
    // content box counts, transparent corners included.
    const Vec2 p = n->convertToNodeSpace(t->getLocation());
    const Size s = n->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

// The action runs on release, and only if the finger is still over the node, so sliding off
// cancels the tap. The handlers keep n as a bare pointer and must not be called once the node is
// gone.
void onTap(Node* n, std::function<void()> action) {
    TouchListener* l = TouchListener::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [n](Touch* t) { return hits(n, t); };
    l->onTouchEnded = [n, action](Touch* t) {
        if (hits(n, t)) action();
    };
    Director::getInstance()->getTouchDispatcher().addListenerWithSceneGraphPriority(l, n);
}

Scene* makeNightScene();

Scene* makeDayScene() {
    Director* d = Director::getInstance();
    const Size vs = d->getVisibleSize();
    // This is 1 at a visible width of 960 and 0.75 at 1280. The night scene does not set it and
    // relies on this call, as it is reached through the day scene's door.
    d->setContentScaleFactor(960.f / vs.width);
    Scene* scene = Scene::create();
    scene->setName("DemoDay");
    Layer* root = Layer::create();
    scene->addChild(root);
    root->addChild(ColorLayer::create({135, 206, 235, 255}));
    root->addChild(ColorLayer::create({250, 214, 165, 255}, vs.width, 230));
    ColorLayer* grass = ColorLayer::create({96, 176, 80, 255}, vs.width, 170);
    root->addChild(grass);

    Sprite* sun = Sprite::createWithTexture(starTexture(0xffd23fff, "demo/sun"));
    sun->setPosition(vs.width - 110, vs.height - 100);
    sun->runAction(RepeatForever::create(RotateBy::create(6.f, 360.f)));
    root->addChild(sun);

    for (int i = 0; i < 3; ++i) {
        Sprite* cloud = Sprite::createWithTexture(cloudTexture());
        cloud->setPosition(160.f + static_cast<float>(i) * vs.width / 3.f, vs.height - 90.f - static_cast<float>(i % 2) * 70.f);
        cloud->setOpacity(230);
        // Drifts of 60, 80 and 100 take 3, 4 and 5 seconds each way, so the clouds average the
        // same speed but turn at different times. The equal move back keeps repeats from carrying
        // them away.
        const float dx = 60.f + 20.f * static_cast<float>(i);
        cloud->runAction(RepeatForever::create(Sequence::create(
            {EaseInOut::create(MoveBy::create(3.f + static_cast<float>(i), {dx, 0}), 2.f),
             EaseInOut::create(MoveBy::create(3.f + static_cast<float>(i), {-dx, 0}), 2.f)})));
        root->addChild(cloud);
    }

    Sprite* frog = Sprite::createWithTexture(frogTexture());
    frog->setName("frog");
    frog->setTag(1);
    frog->setPosition(vs.width * 0.4f, 200);
    frog->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.6f, 1.04f, 0.96f), ScaleTo::create(0.6f, 1.f)})));
    root->addChild(frog, 2);
    onTap(frog, [frog] {
        Settings& s = Settings::instance();
        const int taps = s.getInt("DEMO_TAPS", 0) + 1;
        s.setInt("DEMO_TAPS", taps);
        frog->runAction(JumpBy::create(0.5f, {0, 0}, 90.f, 1));
        // Odd counts tint the frog and even ones restore white. The count carries over between
        // runs: with 3 stored, the next tap makes it 4 and shows white.
        const Color3B tint = (taps % 2) ? Color3B(255, 200, 120) : Color3B::white();
        frog->runAction(TintTo::create(0.3f, tint.r, tint.g, tint.b));
    });

    Sprite* door = Sprite::createWithTexture(doorTexture());
    door->setName("door");
    door->setTag(2);
    door->setPosition(vs.width - 120, 230);
    root->addChild(door, 1);
    onTap(door, [] { Director::getInstance()->replaceSceneWithFade(makeNightScene(), 0.5f); });

    // The back key ends the demo on its first screen.
    KeyListener* keys = KeyListener::create();
    keys->onKeyReleased = [](KeyCode k) {
        if (k == KeyCode::Back) Director::getInstance()->end();
    };
    d->getTouchDispatcher().addKeyListener(keys, root);
    return scene;
}

Scene* makeNightScene() {
    Director* d = Director::getInstance();
    const Size vs = d->getVisibleSize();
    Scene* scene = Scene::create();
    scene->setName("DemoNight");
    Layer* root = Layer::create();
    scene->addChild(root);
    root->addChild(ColorLayer::create({22, 28, 66, 255}));
    root->addChild(ColorLayer::create({40, 70, 60, 255}, vs.width, 170));

    Sprite* moon = Sprite::createWithTexture(moonTexture());
    moon->setPosition(140, vs.height - 120);
    root->addChild(moon);
    for (int i = 0; i < 12; ++i) {
        Sprite* star = Sprite::createWithTexture(starTexture(0xfff6a8ff, "demo/star"));
        star->setScale(0.25f + 0.05f * static_cast<float>(i % 4));
        // Fixed multipliers and remainders scatter the stars the same way on every visit: i = 5
        // gives 865 % 700 = 165 and 485 % 320 = 165, so (385, 445) at width 960.
        star->setPosition(220.f + static_cast<float>((i * 173) % 700) * vs.width / 960.f,
                          280.f + static_cast<float>((i * 97) % 320));
        // The delay is inside the loop and lengthens every round: star 0 repeats after 1.6
        // seconds, star 11 after 2.7, so they drift out of step.
        star->runAction(RepeatForever::create(Sequence::create(
            {DelayTime::create(0.1f * static_cast<float>(i)), FadeTo::create(0.8f, 60), FadeTo::create(0.8f, 255)})));
        root->addChild(star);
    }

    Sprite* door = Sprite::createWithTexture(doorTexture());
    door->setName("door");
    door->setTag(2);
    door->setPosition(vs.width - 120, 230);
    door->setColor({150, 150, 200});
    root->addChild(door, 1);
    // Shared by the door and the back key, which here returns to day instead of ending the demo.
    auto goBack = [] { Director::getInstance()->replaceSceneWithFade(makeDayScene(), 0.5f); };
    onTap(door, goBack);
    KeyListener* keys = KeyListener::create();
    keys->onKeyReleased = [goBack](KeyCode k) {
        if (k == KeyCode::Back) goBack();
    };
    d->getTouchDispatcher().addKeyListener(keys, root);
    return scene;
}

}  // namespace

// A view that is already set is reused. If there is none and none can be created, this returns
// false before any scene is built, and the runtimes treat that as a failed start.
bool DemoApplication::applicationDidFinishLaunching() {
    Director* d = Director::getInstance();
    if (!d->getView()) d->setView(View::create("Quandrix"));
    if (!d->getView()) return false;
    d->setDisplayStats(false);
    d->setAnimationInterval(1.0 / 60.0);
    d->setDesignResolutionSize(960, 640);
    Settings::instance().open(Files::writableDirectory() + "settings.txt");
    d->runWithScene(makeDayScene());
    return true;
}

// The desktop loop calls this on loss of focus as well as on minimising, and keeps polling events
// meanwhile.
void DemoApplication::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void DemoApplication::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }

std::unique_ptr<engine::Application> createDemoApplication() { return std::make_unique<DemoApplication>(); }

}  // namespace platform
