#include "startup/CReaderTranslations.h"

#include "resources/CInstallLayout.h"

#include <wx/translation.h>

void CReaderTranslations::Install()
{
    wxString folder = CInstallLayout::OfThisProgram().LocaleFolder();
    folder.RemoveLast();
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder);
    auto* translations = new wxTranslations;
    // wxTranslations takes the language from the locale's environment
    // variables; the source texts are English.
    wxTranslations::Set(translations);
    translations->AddCatalog(wxS("quire-viewer"), wxLANGUAGE_ENGLISH_US);
}
