/*
 * Checks how CInstallLayout tells an installed viewer from one that has its resources beside it,
 * and which paths follow from that. Each case makes its folders in a fresh temporary folder and
 * builds the layout for a program path in it. Only folders are made, so the program, icon and
 * catalogue paths are worked out without those files being there.
 */
#include "resources/CInstallLayout.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The first three are relative to the program's folder: from usr/bin, "../share/icons" gives
// usr/share/icons, with the ".." resolved in the result. The last is the icon's file name without
// ".png".
const CInstallLayout::CInstalledFolders INSTALLED = {wxS("../share/quire-viewer"), wxS("../share/icons"),
                                                     wxS("../share/locale"), wxS("org.example.Viewer")};

TEST(InstallLayoutTest, FindsTheFilesBesideTheProgramOrInItsInstallation)
{
    // (folders that exist, program, installed, resource folder, 16-pixel
    // icon, catalogues)
    const struct {
        std::vector<std::string> folders;
        const char* program;
        // True only where the installed data folder exists and no "resources" folder lies beside
        // the program.
        bool installed;
        const char* resources;
        const char* icon;
        const char* locale;
    } cases[] = {
        {{"build/resources"},
         "build/quire-viewer",
         false,
         "build/resources/",
         "build/resources/icons/hicolor/16x16/apps/org.example.Viewer.png",
         "build/locale/"},
        {{"usr/share/quire-viewer"},
         "usr/bin/quire-viewer",
         true,
         "usr/share/quire-viewer/",
         "usr/share/icons/hicolor/16x16/apps/org.example.Viewer.png",
         "usr/share/locale/"},
        // A viewer copied into a book with its resources keeps them, even
        // when the book lies beside an installation's data.
        {{"usr/bin/resources", "usr/share/quire-viewer"},
         "usr/bin/Reader.exe",
         false,
         "usr/bin/resources/",
         "usr/bin/resources/icons/hicolor/16x16/apps/org.example.Viewer.png",
         "usr/bin/locale/"},
        // A folder with neither is a book the viewer lies in, as before.
        {{"cd"},
         "cd/Reader.exe",
         false,
         "cd/resources/",
         "cd/resources/icons/hicolor/16x16/apps/org.example.Viewer.png",
         "cd/locale/"},
        {{"usr/share/other"},
         "usr/bin/quire-viewer",
         false,
         "usr/bin/resources/",
         "usr/bin/resources/icons/hicolor/16x16/apps/org.example.Viewer.png",
         "usr/bin/locale/"},
    };
    for (const auto& c : cases) {
        TempFolder root;
        // The folders have to be there before the layout is asked, because their presence alone
        // decides the case.
        for (const std::string& folder : c.folders)
            root.MakeFolder(folder);
        const CInstallLayout layout(root.Path(c.program), INSTALLED);
        EXPECT_EQ(layout.IsInstalled(), c.installed) << c.program;
        EXPECT_EQ(layout.ResourceFolder(), root.Path(c.resources)) << c.program;
        EXPECT_EQ(layout.IconFile(16), root.Path(c.icon)) << c.program;
        EXPECT_EQ(layout.LocaleFolder(), root.Path(c.locale)) << c.program;
    }
}

TEST(InstallLayoutTest, IconsComeInEverySize)
{
    TempFolder root;
    root.MakeFolder("usr/share/quire-viewer");
    // The size appears once in the path, as the folder name "256x256"; the file name stays the
    // same for each size.
    const CInstallLayout layout(root.Path("usr/bin/quire-viewer"), INSTALLED);
    EXPECT_EQ(layout.IconFile(256), root.Path("usr/share/icons/hicolor/256x256/apps/org.example.Viewer.png"));
}

} // namespace
