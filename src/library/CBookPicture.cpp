/*
 * Keeps a small PNG of a book's page in the book's data folder and reads it back fitted to the
 * size a caller asks for. Saving and loading both take the path from PathFor, so they meet at the
 * same file, and both register the PNG handler on first need.
 */
#include "library/CBookPicture.h"

#include "book/CBookDataFolder.h"
#include "platform/GetCommonAppDataFolder.h"
#include "platform/GetUserDataFolder.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include <algorithm>

namespace {

const wxString FILE_NAME = wxS("/library-picture.png");

} // namespace

wxString CBookPicture::PathFor(const wxString& bookFolder)
{
    const CBookDataFolder folder(Quire::Viewer::GetUserDataFolder(), Quire::Viewer::GetCommonAppDataFolder(),
                                 bookFolder);
    return folder.DataPath() + FILE_NAME;
}

bool CBookPicture::Save(const wxImage& picture, const wxString& bookFolder)
{
    // The width is a divisor below, so a width of zero has to be turned away first.
    if (!picture.IsOk() || picture.GetWidth() <= 0)
        return false;
    wxImage image = picture;
    // Only wider pictures shrink, in proportion: 1280 by 800 becomes 128 by 80. A very flat one
    // keeps one row, since 10 * 128 / 2000 is 0 in whole numbers.
    if (image.GetWidth() > WIDTH)
        image.Rescale(WIDTH, std::max(1, image.GetHeight() * WIDTH / image.GetWidth()), wxIMAGE_QUALITY_HIGH);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    // A book whose data folder could not be made has no picture.
    const wxString path = PathFor(bookFolder);
    if (!wxDirExists(path.BeforeLast('/')))
        return false;
    const wxLogNull quiet;
    // The picture is written beside its target and then renamed over it, so a failed write leaves
    // the earlier picture in place.
    return image.SaveFile(path + wxS(".part"), wxBITMAP_TYPE_PNG) && wxRenameFile(path + wxS(".part"), path, true);
}

wxBitmap CBookPicture::Load(const wxString& bookFolder, const wxSize& size)
{
    const wxString path = PathFor(bookFolder);
    if (!wxFileExists(path))
        return wxBitmap();
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxLogNull quiet;
    wxImage image(path, wxBITMAP_TYPE_PNG);
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return wxBitmap();
    // The smaller ratio makes both sides fit: 128 by 96 into 128 by 72 gives 0.75, so 96 by 72,
    // placed 16 pixels from the left. A smaller picture is enlarged the same way.
    const double scale = std::min(static_cast<double>(size.x) / image.GetWidth(),
                                  static_cast<double>(size.y) / image.GetHeight());
    const int width = std::max(1, static_cast<int>(image.GetWidth() * scale));
    const int height = std::max(1, static_cast<int>(image.GetHeight() * scale));
    image.Rescale(width, height, wxIMAGE_QUALITY_HIGH);
    image.Resize(size, wxPoint((size.x - width) / 2, (size.y - height) / 2), 0xF0, 0xF0, 0xF0);
    return wxBitmap(image);
}
