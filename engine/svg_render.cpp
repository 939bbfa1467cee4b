/*
 * Parses an SVG from memory with librsvg, then either reports the size it declares or draws it
 * through cairo into an SDL surface of the requested size. Each entry point parses the bytes anew
 * and signals failure by false or null, with a reason in why when the caller passes one. After
 * drawing, a pass over the pixels converts cairo's layout into the one textures use.
 */
#include "engine/svg_render.h"

#include <cmath>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace engine {

namespace {

// An RsvgHandle read from memory, released with the object.
struct Handle {
    RsvgHandle* h = nullptr;
    // On failure h stays null, which is what callers test; an empty input never reaches librsvg.
    Handle(const std::vector<uint8_t>& svg, std::string* why) {
        if (svg.empty()) {
            if (why) *why = "empty file";
            return;
        }
        GError* error = nullptr;
        h = rsvg_handle_new_from_data(svg.data(), svg.size(), &error);
        if (!h && why) *why = error && error->message ? error->message : "not an SVG";
        if (error) g_error_free(error);
    }
    ~Handle() {
        if (h) g_object_unref(h);
    }
    // A copy would release the same handle twice.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};

}  // namespace

bool svgDeclaredSize(const std::vector<uint8_t>& svg, int& width, int& height, std::string* why) {
    Handle handle(svg, why);
    if (!handle.h) return false;
    double w = 0.0, h = 0.0;
    // The range is checked before rounding, so the conversion to int cannot overflow or meet a
    // NaN. A side of 0.6 is refused even though it would round to 1.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.h, &w, &h) || !std::isfinite(w) || !std::isfinite(h) ||
        w < 1.0 || h < 1.0 || w > 1e5 || h > 1e5) {
        if (why) *why = "no width and height in pixels";
        return false;
    }
    width = static_cast<int>(std::lround(w));
    height = static_cast<int>(std::lround(h));
    return true;
}

SDL_Surface* renderSvg(const std::vector<uint8_t>& svg, int width, int height, std::string* why) {
    if (width <= 0 || height <= 0) {
        if (why) *why = "no size";
        return nullptr;
    }
    Handle handle(svg, why);
    if (!handle.h) return nullptr;
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed allocation through the surface's status, not by a null pointer, and
    // the error surface may still be destroyed.
    if (cairo_surface_status(canvas) != CAIRO_STATUS_SUCCESS) {
        if (why) *why = "no memory for " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        cairo_surface_destroy(canvas);
        return nullptr;
    }
    cairo_t* cr = cairo_create(canvas);
    // Stretched to the whole canvas: the sides are rounded to whole pixels one by one, and
    // fitting the picture's own proportions would leave a transparent hairline along an edge.
    double bw = 0.0, bh = 0.0;
    RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle.h, &bw, &bh) && bw >= 1.0 && bh >= 1.0) {
        // The two axes scale separately: a 33 x 17 picture drawn at 50 x 26 is scaled by about
        // 1.515 across and 1.529 down. The viewport is then given in the picture's own units,
        // since the scale already maps it onto the canvas.
        cairo_scale(cr, width / bw, height / bh);
        viewport.width = bw;
        viewport.height = bh;
    }
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(handle.h, cr, &viewport, &error);
    if (!drawn && why) *why = error && error->message ? error->message : "not drawn";
    if (error) g_error_free(error);
    cairo_destroy(cr);
    // When drawing failed, out stays null and the reason from librsvg is kept; the SDL error is
    // used only when the surface could not be created.
    SDL_Surface* out = drawn ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    if (out) {
        // Cairo keeps native-endian 0xAARRGGBB with the colour multiplied by alpha; textures
        // here hold R, G, B, A bytes with straight alpha.
        cairo_surface_flush(canvas);
        const unsigned char* src = cairo_image_surface_get_data(canvas);
        const int stride = cairo_image_surface_get_stride(canvas);
        for (int y = 0; y < height; ++y) {
            // Both strides are in bytes and may differ, so each row's start is computed separately
            // for source and target.
            const auto* in = reinterpret_cast<const uint32_t*>(src + static_cast<std::ptrdiff_t>(y) * stride);
            auto* row = static_cast<uint8_t*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
            for (int x = 0; x < width; ++x) {
                const uint32_t p = in[x];
                const uint32_t a = p >> 24;
                uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                // Divides the alpha back out, with a / 2 added to round to nearest: alpha 128 and
                // stored red 64 give (16320 + 64) / 128 = 128. Alpha 0 would divide by zero, and
                // alpha 255 needs no change.
                if (a != 0 && a != 255) {
                    r = (r * 255 + a / 2) / a;
                    g = (g * 255 + a / 2) / a;
                    b = (b * 255 + a / 2) / a;
                }
                // A channel stored above its alpha would pass 255: 101 at alpha 100 gives 258,
                // which the cast alone would wrap to 2.
                row[x * 4 + 0] = static_cast<uint8_t>(r > 255 ? 255 : r);
                row[x * 4 + 1] = static_cast<uint8_t>(g > 255 ? 255 : g);
                row[x * 4 + 2] = static_cast<uint8_t>(b > 255 ? 255 : b);
                row[x * 4 + 3] = static_cast<uint8_t>(a);
            }
        }
    } else if (drawn && why) {
        *why = SDL_GetError();
    }
    // The canvas owns the pixels src points to, so it goes only after the copy.
    cairo_surface_destroy(canvas);
    return out;
}

std::string svgRendererVersion() {
    // The library's version at run time: the game may run against a newer one than it was built with.
    return "librsvg " + std::to_string(rsvg_major_version) + "." + std::to_string(rsvg_minor_version) + "." +
           std::to_string(rsvg_micro_version);
}

}  // namespace engine
