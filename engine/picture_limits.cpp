/*
 * Reads a picture's width and height straight from its PNG or JPEG header bytes and compares them
 * with the limits, filling in a reason on refusal. Sizes from either entry point are decided in
 * judge(); bytes whose size cannot be read pass without reaching it.
 */
#include "engine/picture_limits.h"

#include <cstring>

namespace engine {

namespace {
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t bigEndian16(const uint8_t* p) { return (uint32_t{p[0]} << 8) | uint32_t{p[1]}; }

bool judge(uint64_t width, uint64_t height, std::string& why) {
    // The side tests run first, so the product is only formed from values up to 4096 and cannot
    // overflow. 4096 x 4096 x 4 is exactly 64 MB, which passes.
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height * 4 > kMaxPictureBytes) {
        why = "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, over the limit of " +
              std::to_string(kMaxPictureSide) + " a side and " + std::to_string(kMaxPictureBytes >> 20) + " MB";
        return false;
    }
    return true;
}

// The frame size of a JPEG: the first start-of-frame marker's height and width.
bool jpegSize(const uint8_t* d, std::size_t n, uint32_t& w, uint32_t& h) {
    std::size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF) return false;
        const uint8_t marker = d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        const uint32_t length = bigEndian16(d + i + 2);
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (i + 9 > n) return false;
            h = bigEndian16(d + i + 5);
            w = bigEndian16(d + i + 7);
            return true;
        }
        if (length < 2) return false;
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 ends at 20.
        i += 2 + length;
    }
    return false;
}
}  // namespace

bool pictureSizeAcceptable(const uint8_t* data, std::size_t size, std::string& why) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature takes 8 bytes and the chunk's length 4, so the chunk name is at 12, the width
    // at 16 and the height at 20: 24 bytes in all.
    if (size >= 24 && std::memcmp(data, kPng, 8) == 0 && std::memcmp(data + 12, "IHDR", 4) == 0)
        return judge(bigEndian32(data + 16), bigEndian32(data + 20), why);
    uint32_t w = 0, h = 0;
    if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8 && jpegSize(data, size, w, h)) return judge(w, h, why);
    return true;
}

bool pictureSizeAcceptable(int width, int height, std::string& why) {
    if (width < 0 || height < 0) return true;
    return judge(static_cast<uint64_t>(width), static_cast<uint64_t>(height), why);
}

}  // namespace engine
