#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

// The picture the library shows for a book: its start page as last shown,
// kept small in the book's own data folder, so forgetting the book takes it
// too.
class CBookPicture {
public:
    // The width the picture is kept at; its height follows the window's shape.
    static constexpr int WIDTH = 128;

    static wxString PathFor(const wxString& bookFolder);

    // Keeps `image` for the book. False when it could not be written.
    static bool Save(const wxImage& image, const wxString& bookFolder);

    // The book's picture fitted into `size`, centred on a plain ground; an
    // invalid bitmap when none is kept.
    static wxBitmap Load(const wxString& bookFolder, const wxSize& size);
};
