/*
 * Checks an input stream that serves one byte range of a file, read both in small pieces and
 * asynchronously. The two helpers collect the text and leave the stream open; the test owns the
 * stream that Open returns and must unref it. Where the file cannot be read, Open returns null and
 * fills in an error text.
 */
#include "platform/CFilePartStream.h"
#include "support/TempFolder.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <string>

using namespace Quire::Viewer;

namespace {

// Reads the stream to its end a few bytes at a time, as a consumer that
// asks for less than the part holds would.
std::string ReadInSmallPieces(GInputStream* stream)
{
    std::string text;
    char buffer[3];
    gssize read = 0;
    // With three bytes at a time, "0123456789" arrives as 3 + 3 + 3 + 1, and a fifth read returns
    // 0.
    while ((read = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, nullptr)) > 0)
        text.append(buffer, static_cast<size_t>(read));
    // A failed read returns -1, so this tells an error from the normal end.
    EXPECT_EQ(read, 0);
    return text;
}

// Reads it the way the browser does: asynchronously, on the main loop.
std::string ReadAsynchronously(GInputStream* stream)
{
    struct Reading {
        GMainLoop* loop;
        std::string text;
    } reading{g_main_loop_new(nullptr, FALSE), {}};
    auto done = [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* self = static_cast<Reading*>(data);
        GBytes* bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, nullptr);
        if (bytes) {
            gsize size = 0;
            const auto* bytesData = static_cast<const char*>(g_bytes_get_data(bytes, &size));
            // Empty bytes may come with a null pointer, which assign must not get. The text is
            // copied because the data goes away with the unref.
            self->text.assign(bytesData ? bytesData : "", size);
            g_bytes_unref(bytes);
        }
        // This runs after a failed read too; otherwise the loop would never end.
        g_main_loop_quit(self->loop);
    };
    // The callback keeps a pointer to reading on this stack frame, which stays valid because the
    // loop below does not return before the callback quits it.
    g_input_stream_read_bytes_async(stream, 1024, G_PRIORITY_DEFAULT, nullptr, done, &reading);
    g_main_loop_run(reading.loop);
    g_main_loop_unref(reading.loop);
    return reading.text;
}

TEST(FilePartStreamTest, ReadsOnlyThePartAskedFor)
{
    TempFolder place;
    place.MakeFile("movie.wmv", "0123456789");
    // A range past the end is cut short: 100 bytes from 8 give "89". Starting exactly at the end
    // gives an empty stream, not an error.
    const struct {
        std::uint64_t first, length;
        const char* text;
    } cases[] = {
        {0, 10, "0123456789"}, {3, 4, "3456"}, {8, 100, "89"}, {10, 5, ""}, {0, 0, ""},
    };
    for (const auto& c : cases) {
        wxString error;
        GInputStream* stream = CFilePartStream::Open(place.Path("movie.wmv").utf8_string(), c.first, c.length, error);
        ASSERT_NE(stream, nullptr) << error;
        EXPECT_EQ(ReadInSmallPieces(stream), c.text) << c.first << "+" << c.length;
        g_object_unref(stream);

        // The first stream has been read to its end, so the asynchronous read needs a new one.
        stream = CFilePartStream::Open(place.Path("movie.wmv").utf8_string(), c.first, c.length, error);
        ASSERT_NE(stream, nullptr) << error;
        EXPECT_EQ(ReadAsynchronously(stream), c.text) << c.first << "+" << c.length << " read asynchronously";
        g_object_unref(stream);
    }
}

TEST(FilePartStreamTest, AFileThatCannotBeReadGivesTheReason)
{
    TempFolder place;
    place.MakeFolder("folder");
    for (const char* name : {"missing.wmv", "folder"}) {
        wxString error;
        EXPECT_EQ(CFilePartStream::Open(place.Path(name).utf8_string(), 0, 10, error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

} // namespace
