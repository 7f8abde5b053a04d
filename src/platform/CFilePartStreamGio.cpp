/*
 * Serves a byte range of a file as a GIO filter stream. Opening seeks the file's own stream to the
 * first byte and wraps it; reads and skips then pass through to it, both drawing on one count of
 * bytes left.
 */
#include "platform/CFilePartStream.h"

#include <gio/gio.h>

// A filter over the file's own stream that ends after a number of bytes.
struct QuireFilePart {
    // The parent must stay the first member, as GObject casts between the two types by address.
    GFilterInputStream parent;
    guint64 remaining;
};

struct QuireFilePartClass {
    GFilterInputStreamClass parent;
};

G_DEFINE_TYPE(QuireFilePart, quire_file_part, G_TYPE_FILTER_INPUT_STREAM)

namespace {

QuireFilePart* FilePart(GInputStream* stream)
{
    return reinterpret_cast<QuireFilePart*>(stream);
}

GInputStream* BaseOf(GInputStream* stream)
{
    return g_filter_input_stream_get_base_stream(G_FILTER_INPUT_STREAM(stream));
}

gssize ReadPart(GInputStream* stream, void* buffer, gsize count, GCancellable* cancellable, GError** error)
{
    QuireFilePart* part = FilePart(stream);
    // With 10 bytes left, a request for 4096 asks the file for 10; the next asks for 0 and returns
    // 0, which readers take as the end.
    const gssize read = g_input_stream_read(BaseOf(stream), buffer, MIN(count, part->remaining), cancellable, error);
    if (read > 0)
        part->remaining -= static_cast<guint64>(read);
    return read;
}

gssize SkipPart(GInputStream* stream, gsize count, GCancellable* cancellable, GError** error)
{
    QuireFilePart* part = FilePart(stream);
    const gssize skipped = g_input_stream_skip(BaseOf(stream), MIN(count, part->remaining), cancellable, error);
    if (skipped > 0)
        part->remaining -= static_cast<guint64>(skipped);
    return skipped;
}

} // namespace

static void quire_file_part_class_init(QuireFilePartClass* partClass)
{
    GInputStreamClass* streamClass = G_INPUT_STREAM_CLASS(partClass);
    streamClass->read_fn = ReadPart;
    streamClass->skip = SkipPart;
}

static void quire_file_part_init(QuireFilePart* part)
{
    part->remaining = 0;
}

namespace Quire::Viewer {

GInputStream* CFilePartStream::Open(const std::string& path, std::uint64_t first, std::uint64_t length, wxString& error)
{
    GFile* handle = g_file_new_for_path(path.c_str());
    GError* failure = nullptr;
    GFileInputStream* whole = g_file_read(handle, nullptr, &failure);
    g_object_unref(handle);
    // A failed seek drops the stream and nulls the pointer, so it shares the error path of a
    // failed open.
    if (whole && first > 0
        && !g_seekable_seek(G_SEEKABLE(whole), static_cast<goffset>(first), G_SEEK_SET, nullptr, &failure))
        g_clear_object(&whole);
    if (!whole) {
        error = wxString::FromUTF8(failure ? failure->message : "cannot be read");
        g_clear_error(&failure);
        return nullptr;
    }
    auto* part = static_cast<QuireFilePart*>(g_object_new(quire_file_part_get_type(), "base-stream", whole, nullptr));
    // The filter holds its own reference to the file stream, so this one is given up.
    g_object_unref(whole);
    part->remaining = length;
    return G_INPUT_STREAM(part);
}

} // namespace Quire::Viewer
