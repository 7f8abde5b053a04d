#include "browser/CWebPage.h"

#include "browser/CScriptCall.h"

#include <wx/webview.h>

#include <webkit2/webkit2.h>

namespace {

// What a call answered: the text the call's script returns, or nothing where
// it did not finish (the page went away, script is off).
wxString AnswerOf(GObject* view, GAsyncResult* result, bool& cancelled)
{
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    if (error)
        g_error_free(error);
    wxString answer;
    if (value && jsc_value_is_string(value)) {
        gchar* text = jsc_value_to_string(value);
        answer = wxString::FromUTF8(text);
        g_free(text);
    }
    if (value)
        g_object_unref(value);
    return answer;
}

} // namespace

CWebPage::CWebPage() : m_pPending(g_cancellable_new())
{
}

CWebPage::~CWebPage()
{
    // Calls still under way answer to nobody.
    g_cancellable_cancel(m_pPending);
    g_object_unref(m_pPending);
}

bool CWebPage::AttachDocument(wxWebView* document)
{
    if (!document) {
        RecordError(wxS("NULL pointer"));
        return false;
    }
    m_pDocument = document;
    return true;
}

bool CWebPage::CallScriptFunction(const wxString& function, const wxArrayString& arguments)
{
    if (!m_pDocument) {
        RecordError(wxS("Cannot GetScript"));
        return false;
    }
    // The engine's own call, as the page's script would make it: the toolkit's
    // wrapper would escape the script and evaluate it anew, several times a
    // page turn.
    const std::string script = CScriptCall::Build(function, arguments).utf8_string();
    auto* view = static_cast<WebKitWebView*>(m_pDocument->GetNativeBackend());
    webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        m_pPending, &CWebPage::OnCallAnswered, this);
    return true;
}

void CWebPage::CloseDocument()
{
    if (m_pDocument)
        m_pDocument->RunScript(wxS("document.close();"));
}

void CWebPage::RecordError(const wxString& cause)
{
    m_strLastError = wxS("JSCall Error:\n") + cause;
}

void CWebPage::OnCallAnswered(GObject* view, GAsyncResult* result, void* data)
{
    bool cancelled = false;
    const wxString answer = AnswerOf(view, result, cancelled);
    if (cancelled)
        return;
    auto* page = static_cast<CWebPage*>(data);
    const CScriptCall::EOutcome outcome = CScriptCall::ReadOutcome(answer);
    const bool called = outcome == CScriptCall::EOutcome::Called;
    if (!called)
        page->RecordError(CScriptCall::FailureText(outcome));
    if (page->m_onCallFinished)
        page->m_onCallFinished(called, called ? wxString() : page->m_strLastError);
}
