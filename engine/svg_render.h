// Drawing an SVG picture at any size, with librsvg.
//
// The game's pictures are drawn from SVG sources; the build turns them into PNGs at 1x and 2x,
// and a window denser than those gets them drawn again at its own scale. Only SVGs installed with
// the game are drawn here: they are read from memory, without a base location, so nothing they
// name outside themselves is loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

namespace engine {

/// The size in pixels an SVG declares for itself (its 1x size); false when it cannot be read or
/// declares no size.
bool svgDeclaredSize(const std::vector<uint8_t>& svg, int& width, int& height, std::string* why = nullptr);
/// The SVG drawn to fill a width x height RGBA32 surface (straight alpha; stretched when the
/// proportions differ a little from its own); null, with the reason, when it cannot be read or drawn.
SDL_Surface* renderSvg(const std::vector<uint8_t>& svg, int width, int height, std::string* why = nullptr);
/// The renderer and its version, e.g. "librsvg 2.54.7": another version may draw differently.
std::string svgRendererVersion();

}  // namespace engine
