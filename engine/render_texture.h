// Render-to-texture: the running scene drawn off screen and saved as a PNG (the "share a
// screenshot" feature).
//
// Decisions
// - The scene is drawn into an SDL target texture of the visible size, one pixel per point,
//   whatever the window's pixel size, on a black background; only the running scene is drawn
//   (during a cross-fade, the incoming one at full opacity).
// - What the renderer had pending is flushed first, and the renderer's previous target is put
//   back afterwards, so a capture between frames leaves the next frame untouched. Call it from
//   a handler, not from inside a draw.
// - The PNG is encoded in memory and written through Files::writeFileAtomically at
//   Files::writableDirectory() + fileName, so a crash leaves the old file or the new one.
// - Failure (no running scene, no renderer, no target textures, a failed read or write) returns
//   "" and prints one line on stderr.
#pragma once

#include <string>

namespace engine {

/// Off-screen captures of the running scene.
class RenderTexture {
public:
    /// Draws the running scene off screen and saves it as a PNG in the writable directory;
    /// returns its full path, or "" on failure.
    static std::string saveSceneAsPNG(const std::string& fileName);

    /// Only the static function exists.
    RenderTexture() = delete;
};

}  // namespace engine
