#include "shell/CReaderTranslations.h"

#include "shell/CModuleLocation.h"

#include <wx/translation.h>

void CReaderTranslations::Install()
{
    const wxString folder =
        CModuleLocation::FromProgramPath(CModuleLocation::SelfExecutable(), wxString(), wxString()).m_strModuleFolder
        + wxS("locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder);
    auto* translations = new wxTranslations;
    // wxTranslations takes the language from the locale's environment
    // variables; the source texts are English.
    wxTranslations::Set(translations);
    translations->AddCatalog(wxS("quire-viewer"), wxLANGUAGE_ENGLISH_US);
}
