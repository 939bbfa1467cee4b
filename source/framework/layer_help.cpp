/*
 * Shows a scrolling help text on an animated board, with an optional picture under the text, and
 * tells the puzzle when the board closes. mostrar builds the board through initLayer, which must
 * store the text and the opening button before dibujarContent reads the text. The label serves as
 * the scroll view's content and also carries the picture, so text and picture scroll together.
 * Closing goes through the static ocultar, which starts the shrink; eliminar detaches the board
 * when it ends.
 */
#include "source/framework/layer_help.h"

#include <algorithm>

#include "engine/actions.h"
#include "source/app/language_manager.h"
#include "source/framework/puzzle_hooks.h"

LayerHelp* LayerHelp::create() { return createPopup<LayerHelp>(); }

bool LayerHelp::init() { return initWithColor(engine::Color4B{0, 0, 0, 0}); }

LayerHelp* LayerHelp::initLayer(std::string texto, Boton* botonHelp) {
    return buildPopup<LayerHelp>([&](LayerHelp* board) {
        board->setTexto(std::move(texto));
        board->botonHelp_ = botonHelp;
        board->dibujarContent();
        board->setSwallow(true);
    });
}

void LayerHelp::mostrar(std::string texto, Boton* botonHelp) {
    // The builder captures the text by reference and moves from it, so it has to run before
    // mostrar returns, and only once.
    showPopup<LayerHelp>(TAG_HELP, Z_ORDER, [&] { return initLayer(std::move(texto), botonHelp); }, SOUND_OPEN);
}

void LayerHelp::ocultar(engine::Node*) {
    // Null means that no board is open or that the open one is already shrinking; either way the
    // puzzle is not told again.
    LayerHelp* board = popupToClose<LayerHelp>(TAG_HELP);
    if (!board) return;
    if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->HelpClose(nullptr);

    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    // Half the board's width is taken off because the target is meant for the board's middle while
    // the position applies to its corner. With a visible size of 1000 x 600 and a board 1000 wide,
    // the target is (-300, 300).
    const engine::Vec2 away(0.2f * vs.width - 0.5f * board->getContentSize().width, 0.5f * vs.height);
    // The move and the shrink run side by side for the same time, and the removal follows the
    // shrink in its own sequence. The callback may hold a plain pointer because the board itself
    // runs the action.
    board->runAction(engine::Spawn::create({
        engine::MoveTo::create(ANIMATION_SECONDS, away),
        engine::Sequence::create({engine::ScaleTo::create(ANIMATION_SECONDS, 0.f),
                                  engine::CallFunc::create([board] { board->eliminar(); })}),
    }));
    playSound(SOUND_CLOSE);
    if (board->botonHelp_) {
        // The delay equals the shrink time, so the pulse starts as the board vanishes and ends 0.4
        // s after the close.
        board->botonHelp_->runAction(engine::Sequence::create({
            engine::DelayTime::create(ANIMATION_SECONDS),
            engine::ScaleTo::create(0.1f, 1.3f),
            engine::ScaleTo::create(0.1f, 1.f),
        }));
    }
}

void LayerHelp::close(engine::Node*) { ocultar(nullptr); }

void LayerHelp::eliminar() {
    // A board that has already been detached has no parent and is left alone.
    if (getParent()) removeFromParentAndCleanup(true);
}

void LayerHelp::setPicture(const std::string& image) {
    if (!label_ || !scrollView_) return;
    // The old picture goes before the new one is loaded, so an image that fails to load leaves no
    // picture at all.
    if (engine::Node* old = label_->getChildByTag(TAG_PICTURE)) old->removeFromParent();
    engine::Sprite* picture = engine::Sprite::create(image);
    if (!picture) return;
    // The text sits at the top of the window; the picture goes in the room under it, so a player
    // sees both without scrolling.
    const engine::Size view = scrollView_->getViewSize();
    const engine::Size ps = picture->getContentSize();
    // The room is what the window has left under the text, less a gap above and below the picture.
    // With a view 500 high and text 200 high it is 276; a picture 400 x 552 over a text width of
    // 800 then gets min(1, 0.5, 2) = 0.5.
    const float room = view.height - label_->getContentSize().height - 2.f * PICTURE_GAP;
    // The size tests also protect the divisions below from zero; text that fills the window leaves
    // no picture.
    if (ps.width <= 0.f || ps.height <= 0.f || room <= 0.f) return;
    const float scale = std::min({1.f, room / ps.height, label_->getContentSize().width / ps.width});
    picture->setScale(scale);
    // The label's origin is its lower edge, so a negative y lies under the text. In the same
    // example the centre is at -12 - 138 = -150, which puts the picture's top 12 below the text.
    picture->setPosition(0.5f * label_->getContentSize().width, -PICTURE_GAP - 0.5f * scale * ps.height);
    picture->setTag(TAG_PICTURE);
    label_->addChild(picture);
}

engine::Sprite* LayerHelp::getPicture() const {
    return label_ ? dynamic_cast<engine::Sprite*>(label_->getChildByTag(TAG_PICTURE)) : nullptr;
}

void LayerHelp::dibujarContent() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentRect(win);

    pizarra_ = engine::NineSliceSprite::create("ui/pizarra.png");
    if (!pizarra_) return;
    pizarra_->setPreferredSize(engine::Size(0.95f * win.width, 0.95f * win.height));
    pizarra_->setPosition(0.2f * win.width, 0.9f * win.height);
    // It starts at nothing near the upper left, and the action below grows it to full size while
    // moving it to the centre.
    pizarra_->setScale(0.f);
    // It zooms in and out whole: one picture scaled, not every piece of the board each frame.
    pizarra_->setDrawnWholeWhileScaled(true);
    pizarra_->runAction(engine::Spawn::create({
        engine::ScaleTo::create(ANIMATION_SECONDS, 1.f),
        engine::MoveTo::create(ANIMATION_SECONDS, engine::Vec2(0.5f * win.width, 0.5f * win.height)),
    }));
    addChild(pizarra_);

    label_ = engine::Label::createWithTTF(texto_, GetFont(), 30.f, engine::Size(0.8f * win.width, 100.f),
                                          engine::TextHAlign::Center, engine::TextVAlign::Top);
    if (label_) {
        label_->setTextColor(engine::Color4B{255, 255, 255, 255});
        // The height follows the text, however long it is.
        label_->setOverflow(engine::LabelOverflow::ResizeHeight);
        scrollView_ = engine::ScrollView::create(engine::Size(0.85f * win.width, 0.85f * win.height), label_);
    }
    if (scrollView_) {
        scrollView_->setPosition(50.f, 30.f);
        // The first line at the top of the window.
        scrollView_->setContentOffset(
            engine::Vec2(0.f, 0.85f * win.height - label_->getContentSize().height));
        pizarra_->addChild(scrollView_, 1);
    }

    closeButton_ = Boton::createBoton(this, &LayerHelp::close, "ui/close.png");
    if (closeButton_) {
        markDefaultButton(closeButton_);
        closeButton_->setScale(0.85f);
        // In the board's top-right corner, all of it on the board (and so on the screen) whatever
        // the window's shape.
        const engine::Size board = pizarra_->getContentSize();
        // Measured after setScale, so the box is the button as drawn at 0.85. On a board 950 wide,
        // a drawn width of 85 puts the centre at 950 - 42.5 - 6 = 901.5.
        const engine::Size button = closeButton_->getBoundingBox().size;
        closeButton_->setPosition(board.width - 0.5f * button.width - CLOSE_INSET,
                                  board.height - 0.5f * button.height - CLOSE_INSET);
        pizarra_->addChild(closeButton_, 1);
    }
}
