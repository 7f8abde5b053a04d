#include "startup/CReaderTranslations.h"

#include "resources/CInstallLayout.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/translation.h>

namespace {

// Finds catalogues in one folder laid out as the system's locale folder
// (<language>/LC_MESSAGES/<domain>.mo). wxWidgets' own loader asks the
// application for its standard folders, and there is none yet when the
// command line is answered.
class CFolderCatalogues : public wxTranslationsLoader {
public:
    explicit CFolderCatalogues(const wxString& folder) : m_strFolder(folder) {}

    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& language) override
    {
        // "ko_KR" finds "ko" when the folder has no catalogue for the country.
        for (const wxString& name : {language, language.BeforeFirst('_')}) {
            const wxString path = CataloguePath(name, domain);
            if (wxFileName::FileExists(path))
                return wxMsgCatalog::CreateFromFile(path, domain);
        }
        return nullptr;
    }

    wxArrayString GetAvailableTranslations(const wxString& domain) const override
    {
        wxArrayString languages;
        wxDir folder(m_strFolder);
        wxString name;
        for (bool more = folder.IsOpened() && folder.GetFirst(&name, wxString(), wxDIR_DIRS); more;
             more = folder.GetNext(&name)) {
            if (wxFileName::FileExists(CataloguePath(name, domain)))
                languages.Add(name);
        }
        return languages;
    }

private:
    wxString CataloguePath(const wxString& language, const wxString& domain) const
    {
        return m_strFolder + language + wxS("/LC_MESSAGES/") + domain + wxS(".mo");
    }

    wxString m_strFolder;
};

} // namespace

void CReaderTranslations::Install()
{
    auto* translations = new wxTranslations;
    translations->SetLoader(new CFolderCatalogues(CInstallLayout::OfThisProgram().LocaleFolder()));
    // wxTranslations takes the language from the locale's environment
    // variables; the source texts are English.
    wxTranslations::Set(translations);
    translations->AddCatalog(wxS("quire-viewer"), wxLANGUAGE_ENGLISH_US);
}
