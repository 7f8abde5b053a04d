#include "shell/CInstallLayout.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

const wxString DATA = wxS("../share/quire-viewer");
const wxString ICONS = wxS("../share/icons");
const wxString ID = wxS("org.example.Viewer");

TEST(InstallLayoutTest, FindsTheFilesBesideTheProgramOrInItsInstallation)
{
    // (folders that exist, program, installed, resource folder, 16-pixel icon)
    const struct {
        std::vector<std::string> folders;
        const char* program;
        bool installed;
        const char* resources;
        const char* icon;
    } cases[] = {
        {{"build/resources"}, "build/quire-viewer", false, "build/resources/",
         "build/resources/icons/hicolor/16x16/apps/org.example.Viewer.png"},
        {{"usr/share/quire-viewer"}, "usr/bin/quire-viewer", true, "usr/share/quire-viewer/",
         "usr/share/icons/hicolor/16x16/apps/org.example.Viewer.png"},
        // A viewer copied into a book with its resources keeps them, even
        // when the book lies beside an installation's data.
        {{"usr/bin/resources", "usr/share/quire-viewer"}, "usr/bin/Reader.exe", false, "usr/bin/resources/",
         "usr/bin/resources/icons/hicolor/16x16/apps/org.example.Viewer.png"},
        // A folder with neither is a book the viewer lies in, as before.
        {{"cd"}, "cd/Reader.exe", false, "cd/resources/", "cd/resources/icons/hicolor/16x16/apps/org.example.Viewer.png"},
        {{"usr/share/other"}, "usr/bin/quire-viewer", false, "usr/bin/resources/",
         "usr/bin/resources/icons/hicolor/16x16/apps/org.example.Viewer.png"},
    };
    for (const auto& c : cases) {
        TempFolder root;
        for (const std::string& folder : c.folders)
            root.MakeFolder(folder);
        const CInstallLayout layout(root.Path(c.program), DATA, ICONS, ID);
        EXPECT_EQ(layout.IsInstalled(), c.installed) << c.program;
        EXPECT_EQ(layout.ResourceFolder(), root.Path(c.resources)) << c.program;
        EXPECT_EQ(layout.IconFile(16), root.Path(c.icon)) << c.program;
    }
}

TEST(InstallLayoutTest, IconsComeInEverySize)
{
    TempFolder root;
    root.MakeFolder("usr/share/quire-viewer");
    const CInstallLayout layout(root.Path("usr/bin/quire-viewer"), DATA, ICONS, ID);
    EXPECT_EQ(layout.IconFile(256), root.Path("usr/share/icons/hicolor/256x256/apps/org.example.Viewer.png"));
}

} // namespace
