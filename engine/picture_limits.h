// Pictures are refused before they are decoded when they would be too large to hold: a file of
// a few bytes can claim 8000 x 8000 pixels, and decoding it would take hundreds of megabytes.
// The limits are far above any picture the game ships (its largest is 2340 pixels wide).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

/// The largest picture decoded: pixels on a side, and bytes once decoded (4 bytes a pixel).
constexpr int kMaxPictureSide = 4096;
constexpr std::size_t kMaxPictureBytes = 64u * 1024u * 1024u;

/// False, with the reason, when the encoded picture's header (PNG or JPEG) gives a size over the
/// limits. Other formats, and headers that cannot be read, pass: the decoder judges them.
bool pictureSizeAcceptable(const uint8_t* data, std::size_t size, std::string& why);
/// The same check for a size known after decoding.
bool pictureSizeAcceptable(int width, int height, std::string& why);

}  // namespace engine
