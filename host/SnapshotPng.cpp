// The PNG half of the snapshot: librsvg rasterises the SVG onto a cairo surface.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include "engine/base/Log.h"
#include "host/Snapshot.h"

namespace host {

// Gives back the PNG bytes, or an empty vector for a size of zero or less, a refused or undrawable
// SVG, or a failed write, so callers only test for emptiness.
std::vector<unsigned char> svgToPng(const std::string& svg, int pixelWidth, int pixelHeight) {
    std::vector<unsigned char> png;
    if (pixelWidth <= 0 || pixelHeight <= 0) return png;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        engine::logf(engine::LogLevel::Error, "snapshot: librsvg refused the drawing: %s", error ? error->message : "");
        if (error) g_error_free(error);
        return png;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
    cairo_t* cr = cairo_create(surface);
    // The drawing is fitted to this rectangle, which spans the whole surface, so the pixel size
    // asked for sets the scale, whatever size the SVG gives itself.
    RsvgRectangle viewport{0, 0, static_cast<double>(pixelWidth), static_cast<double>(pixelHeight)};
    bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    if (drawn) {
        // Cairo takes a plain function pointer, so the lambda captures nothing and reaches the
        // vector through the closure argument.
        auto append = [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<unsigned char>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        };
        // A write that fails midway may already have appended bytes; clearing them keeps empty as
        // the sign of failure.
        if (cairo_surface_write_to_png_stream(surface, append, &png) != CAIRO_STATUS_SUCCESS) png.clear();
    } else {
        engine::logf(engine::LogLevel::Error, "snapshot: librsvg could not draw: %s", error ? error->message : "");
    }
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return png;
}

}  // namespace host
