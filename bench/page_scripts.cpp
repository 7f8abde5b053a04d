// page_scripts: writes the scripts the viewer runs at document start in every
// frame of a book page, as it builds them, so that a bare WebKit window can
// run them alone and the page-pace figures can say what each costs.
//
// usage: page_scripts LAYER_BUNDLE PLAYER_URL OUT_FOLDER
// Writes OUT_FOLDER/layer.js (the compatibility layer with its settings),
// windows.js (windows and dialogs) and keeper.js (the address keeper).

#include "browser/CAddressKeeper.h"
#include "browser/CWindowOpenScript.h"
#include "compat/CCompatScript.h"

#include <wx/string.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool Write(const std::string& file, const wxString& script)
{
    std::ofstream out(file, std::ios::binary);
    const std::string bytes = script.utf8_string();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: page_scripts LAYER_BUNDLE PLAYER_URL OUT_FOLDER\n");
        return 2;
    }
    CCompatScript layer;
    if (!layer.Load(wxString::FromUTF8(argv[1]))) {
        std::fprintf(stderr, "page_scripts: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string folder = argv[3];
    // The locale of the bench's readers; the language tag is all it gives.
    const bool written = Write(folder + "/layer.js", layer.FrameScript(wxS("ko_KR.UTF-8"), wxString::FromUTF8(argv[2])))
                         && Write(folder + "/windows.js", CWindowOpenScript::FrameScript())
                         && Write(folder + "/keeper.js", CAddressKeeper::FrameScript());
    if (!written) {
        std::fprintf(stderr, "page_scripts: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
