/*
 * Pictures the visible part of a web view without waiting for the engine. Take hands WebKit a
 * heap-allocated request; WebKit later calls Finished, which takes it back, copies the cairo
 * pixels through ImageOf, shrinks a picture that is too wide and calls the callback once, with an
 * invalid image on failure.
 */
#include "browser/CViewSnapshot.h"

#include <wx/webview.h>

#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

struct CRequest {
    int m_maxWidth;
    std::function<void(const wxImage&)> m_done;
};

// The engine's surface is premultiplied ARGB in native byte order.
wxImage ImageOf(cairo_surface_t* surface)
{
    // Drawing still pending must reach the memory before it is read.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || width <= 0 || height <= 0)
        return wxImage();
    wxImage image(width, height, false);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride, as cairo may pad them beyond width * 4 bytes.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            *rgb++ = static_cast<unsigned char>(pixel >> 16);
            *rgb++ = static_cast<unsigned char>(pixel >> 8);
            *rgb++ = static_cast<unsigned char>(pixel);
        }
    }
    return image;
}

void Finished(GObject* view, GAsyncResult* result, gpointer data)
{
    // Takes back ownership of what Take allocated, so it is freed after the callback.
    std::unique_ptr<CRequest> request(static_cast<CRequest*>(data));
    GError* error = nullptr;
    cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &error);
    wxImage image;
    if (surface) {
        if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
            image = ImageOf(surface);
        cairo_surface_destroy(surface);
    }
    g_clear_error(&error);
    if (image.IsOk() && image.GetWidth() > request->m_maxWidth) {
        // Keeps the proportions: 1600x900 limited to 400 gives 900 * 400 / 1600 = 225 rows. A very
        // flat picture keeps one row.
        const int height = std::max(1, image.GetHeight() * request->m_maxWidth / image.GetWidth());
        image.Rescale(request->m_maxWidth, height, wxIMAGE_QUALITY_HIGH);
    }
    request->m_done(image);
}

} // namespace

void CViewSnapshot::Take(wxWebView& view, int maxWidth, std::function<void(const wxImage&)> done)
{
    auto* webView = static_cast<WebKitWebView*>(view.GetNativeBackend());
    webkit_web_view_get_snapshot(webView, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
                                 &Finished, new CRequest{maxWidth, std::move(done)});
}
