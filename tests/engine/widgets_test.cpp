// Small widgets: sprite batches (holders of a shared texture), image buttons (menu-style tap
// handling) and saving the running scene as a PNG.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/image_button.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "platform/views.h"
#include "test_support.h"
#include "tests/engine/temp_files.h"

using namespace engine;
using enginetest::step;

namespace {

using enginetest::makeTempDir;

// Writes a w x h picture of one colour (RGBA) and returns its absolute path.
std::string writePicture(const std::string& dir, const std::string& name, int w, int h, uint32_t rgba) {
    // RGBA32 names the byte order in memory (R, G, B, A) on every platform, so the single bytes
    // written below land in the right channels whatever the endianness.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are pitch bytes apart, which may be more than w * 4, so the row offset must not
            // be worked out from the width.
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // The top byte is red and the lowest is alpha: 0x336699ff is stored as 33, 66, 99, ff.
            p[0] = static_cast<uint8_t>(rgba >> 24);
            p[1] = static_cast<uint8_t>(rgba >> 16);
            p[2] = static_cast<uint8_t>(rgba >> 8);
            p[3] = static_cast<uint8_t>(rgba);
        }
    const std::string path = dir + "/" + name;
    // An ASSERT cannot be used in a function that returns a value. A failed save is recorded, the
    // surface is still freed and the path is still returned.
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return path;
}

// Counts the lines of a captured stderr text that contain `needle`.
int linesWith(const std::string& text, const std::string& needle) {
    int n = 0;
    // The search resumes one character after each hit, so a needle found twice in one line counts
    // twice. Searching for "\n" counts the finished lines.
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// Gives each test a temporary directory that is there before the engine fixture starts and is
// deleted only after that fixture has been torn down.
class WidgetTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        dir_ = makeTempDir("widgets");
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
};

// ---- sprite batches -----------------------------------------------------------------------

using SpriteBatchTest = WidgetTest;

TEST_F(SpriteBatchTest, LendsItsTextureAndKeepsItsCapacity) {
    const std::string path = writePicture(dir_, "cells.png", 8, 8, 0x336699ffu);
    SpriteBatch* byDefault = SpriteBatch::create(path);
    SpriteBatch* big = SpriteBatch::create(path, 150);
    ASSERT_NE(byDefault, nullptr);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(byDefault->getCapacity(), 29u);
    EXPECT_EQ(big->getCapacity(), 150u);
    // The pointers are compared, not the contents: two batches made from one path must share a
    // single texture object.
    EXPECT_EQ(byDefault->getTexture(), big->getTexture()) << "one picture, loaded once";
    // The sprite borrows the texture of a batch that is not in the scene itself. The batch serves
    // here only as a holder of the picture.
    Sprite* cell = Sprite::createWithTexture(big->getTexture());
    scene()->addChild(cell);
    EXPECT_EQ(cell->getTexture()->path(), path);
    EXPECT_EQ(cell->getContentSize(), Size(8, 8));
}

TEST_F(SpriteBatchTest, AcceptsSpritesOfItsTextureAndRefusesAnyOtherChild) {
    const std::string path = writePicture(dir_, "cells.png", 8, 8, 0x336699ffu);
    const std::string other = writePicture(dir_, "other.png", 8, 8, 0x996633ffu);
    SpriteBatch* batch = SpriteBatch::create(path);
    scene()->addChild(batch);

    Sprite* own = Sprite::createWithTexture(batch->getTexture());
    batch->addChild(own, 3, 7);
    // Stops the test if this fails, because the loop below takes exactly one accepted child as its
    // starting point.
    ASSERT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_EQ(own->getParent(), batch);
    EXPECT_EQ(batch->getChildByTag(7), own);

    struct Case {
        const char* what;
        Node* child;
    };
    // The last case has the right type but no texture, so a check of the node's type alone would
    // not refuse it.
    const Case refused[] = {
        {"a sprite of another picture", Sprite::create(other)},
        {"a plain node", Node::create()},
        {"a sprite without a texture", Sprite::create()},
    };
    for (const Case& c : refused) {
        // Capturing afresh for each case ties the one expected line to this refusal and not to an
        // earlier one.
        testing::internal::CaptureStderr();
        batch->addChild(c.child);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(batch->getChildrenCount(), 1u) << c.what;
        // A refused child must not be left half attached, listed nowhere but still pointing at the
        // batch as its parent.
        EXPECT_EQ(c.child->getParent(), nullptr) << c.what;
        EXPECT_EQ(linesWith(err, "\n"), 1) << c.what << ": " << err;
        EXPECT_EQ(linesWith(err, "refused"), 1) << c.what << ": " << err;
    }
}

// ---- image buttons --------------------------------------------------------------------------

class ImageButtonTest : public WidgetTest {
protected:
    // The base SetUp has to run first because it creates dir_, where the pictures go. The tests
    // tell the pictures apart by path.
    void SetUp() override {
        WidgetTest::SetUp();
        normal_ = writePicture(dir_, "normal.png", 40, 20, 0xffffffffu);
        selected_ = writePicture(dir_, "selected.png", 40, 20, 0x808080ffu);
        disabled_ = writePicture(dir_, "disabled.png", 40, 20, 0x202020ffu);
    }
    // A 40 x 20 button centred at (100, 100): it covers x 80-120, y 90-110.
    ImageButton* button(ImageButton::Callback fn) {
        ImageButton* b = ImageButton::create(normal_, selected_, disabled_, std::move(fn));
        b->setPosition(100, 100);
        scene()->addChild(b);
        return b;
    }
    TouchDispatcher& td() { return Director::getInstance()->getTouchDispatcher(); }
    std::string normal_, selected_, disabled_;
};

TEST_F(ImageButtonTest, FiresOnlyWhenATouchThatBeganInsideEndsInside) {
    enum Kind { Begin, Move, End, Cancel };
    struct Event {
        Kind kind;
        Vec2 at;
    };
    struct Case {
        const char* what;
        bool enabled;
        std::vector<Event> events;
        int fired;
    };
    // The button's edges count as inside: edge (120, 110) is exactly its top right corner. The
    // point inside2 (85, 95) lies 5 points in from the left and the bottom, and outside is 10
    // points past the right edge.
    const Vec2 inside(100, 100), edge(120, 110), inside2(85, 95), outside(130, 100), far(500, 500);
    const Case cases[] = {
        {"tap", true, {{Begin, inside}, {End, inside}}, 1},
        {"ends elsewhere inside", true, {{Begin, inside}, {Move, inside2}, {End, inside2}}, 1},
        {"on the edge", true, {{Begin, edge}, {End, edge}}, 1},
        {"ends outside", true, {{Begin, inside}, {End, outside}}, 0},
        {"moves out and ends out", true, {{Begin, inside}, {Move, far}, {End, far}}, 0},
        {"moves out and back", true, {{Begin, inside}, {Move, far}, {Move, inside2}, {End, inside2}}, 1},
        {"begins outside", true, {{Begin, outside}, {Move, inside}, {End, inside}}, 0},
        {"cancelled", true, {{Begin, inside}, {Cancel, inside}}, 0},
        {"disabled", false, {{Begin, inside}, {End, inside}}, 0},
    };
    for (const Case& c : cases) {
        int fired = 0;
        ImageButton* seen = nullptr;
        // The callback writes to this iteration's locals by reference, so the button must be off
        // the stage before they go out of scope.
        ImageButton* b = button([&](ImageButton* who) {
            ++fired;
            seen = who;
        });
        b->setEnabled(c.enabled);
        for (const Event& e : c.events) {
            // Every event uses finger id 1, so a touch left open by one case would disturb the
            // next.
            if (e.kind == Begin) td().touchBegan(1, e.at);
            if (e.kind == Move) td().touchMoved(1, e.at);
            if (e.kind == End) td().touchEnded(1, e.at);
            if (e.kind == Cancel) td().touchCancelled(1);
        }
        EXPECT_EQ(fired, c.fired) << c.what;
        if (c.fired) {
            EXPECT_EQ(seen, b) << c.what;
        }
        // Holds for touches the button never took as well: a disabled button or a start outside
        // must leave nothing tracked either.
        EXPECT_EQ(td().activeTouches(), 0u) << c.what;
        // All cases put their button at the same place. One left behind could take the next case's
        // touch and call back into variables that are gone.
        b->removeFromParent();
    }
}

TEST_F(ImageButtonTest, ShowsTheSelectedPictureWhilePressedInsideAndTheDisabledOneWhenDisabled) {
    ImageButton* b = button([](ImageButton*) {});
    EXPECT_EQ(b->getTexture()->path(), normal_);
    td().touchBegan(1, {100, 100});
    EXPECT_EQ(b->getTexture()->path(), selected_);
    EXPECT_TRUE(b->isSelected());
    // x 300 is far beyond the right edge at 120, while 90 below is inside again. The press is not
    // given up on leaving, so the selected picture comes back.
    td().touchMoved(1, {300, 100});
    EXPECT_EQ(b->getTexture()->path(), normal_) << "finger moved out";
    td().touchMoved(1, {90, 100});
    EXPECT_EQ(b->getTexture()->path(), selected_) << "finger back in";
    td().touchEnded(1, {90, 100});
    EXPECT_EQ(b->getTexture()->path(), normal_);
    b->setEnabled(false);
    EXPECT_EQ(b->getTexture()->path(), disabled_);
    EXPECT_EQ(b->getContentSize(), Size(40, 20));
    b->setEnabled(true);
    EXPECT_EQ(b->getTexture()->path(), normal_);
}

TEST_F(ImageButtonTest, SwallowsTheTouchAndListensOnlyWhileOnStage) {
    int behind = 0;
    TouchListener* back = TouchListener::create();
    // Returning true claims the touch, so this listener counts each touch that gets past whatever
    // is in front of it.
    back->onTouchBegan = [&](Touch*) {
        ++behind;
        return true;
    };
    back->onTouchEnded = [](Touch*) {};
    // With priority 1 it comes after the button, so it hears a tap only when the button is not
    // there to swallow it.
    td().addListenerWithFixedPriority(back, 1);
    int fired = 0;
    // Built by hand because button() adds to the scene at once, and the missing listener has to be
    // seen before that.
    ImageButton* b = ImageButton::create(normal_, selected_, disabled_, [&](ImageButton*) { ++fired; });
    b->setPosition(100, 100);
    // This extra reference keeps b valid after removeFromParent(), when its listeners are asked
    // for once more. The release() at the end balances it.
    b->retain();
    EXPECT_TRUE(td().listenersOf(b).empty()) << "not on stage yet";
    scene()->addChild(b);
    EXPECT_EQ(td().listenersOf(b).size(), 1u);
    td().touchBegan(1, {100, 100});
    td().touchEnded(1, {100, 100});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(behind, 0) << "the button swallowed it";
    b->removeFromParent();
    EXPECT_TRUE(td().listenersOf(b).empty()) << "off stage";
    td().touchBegan(1, {100, 100});
    td().touchEnded(1, {100, 100});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(behind, 1);
    b->release();
    // The listener's callback holds a reference to the local counter, so it must be gone before
    // the test returns.
    td().removeListener(back);
}

TEST_F(ImageButtonTest, SurvivesRemovingItselfInItsCallback) {
    int fired = 0;
    ImageButton* b = button([&](ImageButton* self) {
        ++fired;
        self->removeFromParent();  // the last owner lets go here
        self->setOpacity(10);      // still usable until the callback returns
    });
    step(1);  // the creation's autorelease is drained: the scene is the only owner
    // The test proves something only if the scene holds the last reference. With another owner,
    // removal inside the callback would not put the button's life at risk.
    ASSERT_EQ(b->referenceCount(), 1);
    td().touchBegan(1, {100, 100});
    td().touchEnded(1, {100, 100});
    // From here on b may point to a destroyed object, so the checks use only the counter, the
    // scene and the dispatcher.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    td().touchBegan(1, {100, 100});
    td().touchEnded(1, {100, 100});
    EXPECT_EQ(fired, 1) << "gone with its listener";
    step(1);
}

// ---- saving the scene as a PNG ----------------------------------------------------------------

class RenderTextureTest : public WidgetTest {
protected:
    void SetUp() override {
        // SDL reads the hint when video starts, so it must be set before SDL_InitSubSystem. The
        // dummy driver needs no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
        WidgetTest::SetUp();
        Files::setWritableDirectory(dir_ + "/data");
        Files::clearFilesWritten();
    }
    // The order matters: the director drops its raw view pointer first, the engine shuts down
    // while the view still exists, and the view is destroyed before SDL's video is.
    void TearDown() override {
        Director::getInstance()->setView(nullptr);
        WidgetTest::TearDown();
        view_.reset();
        Files::setWritableDirectory("");
        Files::clearFilesWritten();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void useView(int w, int h) {
        // Assigning view_ below destroys the previous view, so the director must let go of it
        // first.
        Director::getInstance()->setView(nullptr);
        view_ = std::make_unique<platform::SurfaceView>(w, h, "test");
        Director::getInstance()->setView(view_.get());
    }
    // A new scene, built for the view's shape (a scene keeps the shape it was built for), with a
    // background colour and two coloured squares: red at (100, 100), green near the top right.
    void buildScene() {
        Director::getInstance()->replaceScene(Scene::create());
        // The step lets the scene switch take effect, so that the running scene fetched next is
        // the new one.
        enginetest::step(1);
        Scene* shown = Director::getInstance()->getRunningScene();
        shown->addChild(ColorLayer::create({10, 20, 30, 255}), -1);
        const uint32_t red[1] = {0xff0000ffu}, green[1] = {0x00ff00ffu};
        Sprite* a = Sprite::createWithTexture(Texture::createFromPixels(1, 1, red, "red"));
        // A one-pixel texture scaled by 40 covers 40 x 40 points: red fills 80 to 120 both ways,
        // green 840 to 880 across and 540 to 580 up.
        a->setScale(40.f);
        a->setPosition(100, 100);
        Sprite* b = Sprite::createWithTexture(Texture::createFromPixels(1, 1, green, "green"));
        b->setScale(40.f);
        b->setPosition(860, 560);
        shown->addChild(a);
        shown->addChild(b);
    }
    // Takes y from the bottom, as scene points do, while surface rows run from the top: in a
    // picture 640 high, y 100 is row 539. The surface must hold four bytes a pixel in R, G, B, A
    // order.
    static uint32_t pixel(SDL_Surface* s, int x, int yUp) {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + (s->h - 1 - yUp) * s->pitch + x * 4;
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    }
    // Converts whatever format the decoder chose into the one pixel() reads. Returns null on
    // failure; otherwise the caller frees the surface.
    static SDL_Surface* load(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return nullptr;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        return rgba;
    }
    std::unique_ptr<platform::SurfaceView> view_;
};

TEST_F(RenderTextureTest, WritesAPngOfTheSceneAtOnePixelPerPoint) {
    struct Case {
        int viewW, viewH;  // window pixels
        int pngW, pngH;    // the visible size in points
    };
    // The middle case separates points from pixels: a 480 x 320 window shows 960 x 640 points at
    // half a pixel each, and the file must still be 960 x 640.
    const Case cases[] = {{960, 640, 960, 640}, {480, 320, 960, 640}, {1136, 640, 1136, 640}};
    for (const Case& c : cases) {
        useView(c.viewW, c.viewH);
        buildScene();
        const std::string path = RenderTexture::saveSceneAsPNG("screenshot.png");
        const std::string where = std::to_string(c.viewW) + "x" + std::to_string(c.viewH);
        // The parts are joined without a slash, so writableDirectory() has to end in one even
        // though it was set without.
        EXPECT_EQ(path, Files::writableDirectory() + "screenshot.png") << where;
        ASSERT_FALSE(Files::filesWritten().empty()) << where << ": written through the atomic writer";
        EXPECT_EQ(Files::filesWritten().back(), path) << where;
        EXPECT_EQ(SDL_GetRenderTarget(view_->renderer().sdl()), nullptr) << where << ": the window is the target again";

        SDL_Surface* png = load(path);
        ASSERT_NE(png, nullptr) << where << ": " << IMG_GetError();
        EXPECT_EQ(png->w, c.pngW) << where;
        EXPECT_EQ(png->h, c.pngH) << where;
        EXPECT_EQ(pixel(png, 100, 100), 0xff0000ffu) << where << " red square";
        // The red square ends at x 120, so 119 is still red and 121 already shows the backdrop,
        // whose colour 10, 20, 30 reads as 0x0a141eff. A shift or wrong scale of a few pixels
        // would fail here.
        EXPECT_EQ(pixel(png, 119, 81), 0xff0000ffu) << where << " red square's corner";
        EXPECT_EQ(pixel(png, 121, 100), 0x0a141effu) << where << " background";
        EXPECT_EQ(pixel(png, 860, 560), 0x00ff00ffu) << where << " green square";
        EXPECT_EQ(pixel(png, 5, 635), 0x0a141effu) << where << " background, top left";

        if (c.viewW == c.pngW && c.viewH == c.pngH) {
            // With one pixel a point on screen too, the file is exactly the frame.
            Director::getInstance()->drawFrame();
            SDL_Surface* shown = view_->readPixels();
            ASSERT_NE(shown, nullptr);
            int differing = 0;
            for (int y = 0; y < png->h; ++y)
                for (int x = 0; x < png->w; ++x) differing += pixel(png, x, y) != pixel(shown, x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0) << where;
            SDL_FreeSurface(shown);
        }
        SDL_FreeSurface(png);
    }
}

TEST_F(RenderTextureTest, ReturnsNothingWithoutASceneOrARenderer) {
    struct Case {
        const char* what;
        bool view, scene;
    };
    const Case cases[] = {{"no renderer", false, true}, {"no running scene", true, false}};
    for (const Case& c : cases) {
        // Drops the fixture's director state, so that each case puts back just one of the two
        // things a save needs.
        Director::reset();
        if (c.view) useView(960, 640);
        if (c.scene) {
            Director::getInstance()->runWithScene(Scene::create());
            step(1);
        }
        testing::internal::CaptureStderr();
        const std::string path = RenderTexture::saveSceneAsPNG("screenshot.png");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(path, "") << c.what;
        EXPECT_EQ(linesWith(err, "\n"), 1) << c.what << ": " << err;
        EXPECT_TRUE(Files::filesWritten().empty()) << c.what;
        // Looks on the disk as well, since the list of written files would not show a file made by
        // some other route.
        EXPECT_FALSE(std::filesystem::exists(dir_ + "/data/screenshot.png")) << c.what;
    }
}

}  // namespace
