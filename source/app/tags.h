// Node tags fixed for the whole game. Scenes and popups find each other only by these numbers,
// so they live in one place; each class re-exports its own under its own name when it is built
// (for example BaseScene::TAG_HAND = tags::TAG_HAND).
#pragma once

namespace tags {
constexpr int TAG_HAND = 9394;                ///< BaseScene::TAG_HAND, the pointing hand
constexpr int TAG_HELP = 1;                   ///< LayerHelp::TAG_HELP
constexpr int TAG_INFO = 12113;               ///< LayerInfo::TAG_INFO
constexpr int TAG_DESBLOQUEADO = 12113;       ///< LayerDesbloqueadoNivel::TAG_DESBLOQUEADO (never on a scene with LayerInfo)
constexpr int TAG_EXPLICACION_ITEM = 12115;   ///< LayerExplicarItems::TAG_EXPLICACION_ITEM
constexpr int TAG_HINT = 1640;                ///< LayerHint::TAG_HINT
constexpr int TAG_HINTOK = 8274;              ///< LayerHintOk::TAG_HINTOK
constexpr int TAG_HINT_WITH_BUTTON = 123713;  ///< LayerHintWithButton::TAG_TUTORIAL
constexpr int TAG_TUTORIAL = 12613;           ///< LayerTutorial::TAG_TUTORIAL
}  // namespace tags
