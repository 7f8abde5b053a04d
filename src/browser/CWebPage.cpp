/*
 * Sends script calls to an attached browser and sorts out their results. Each call carries this
 * object's address as client data; OnScriptResult compares it, turns the result into an outcome,
 * records a failure and then tells the callback.
 */
#include "browser/CWebPage.h"

#include "browser/CScriptCall.h"

#include <wx/webview.h>

CWebPage::~CWebPage()
{
    // Without this, a later result would reach a destroyed object. The browser has to outlive this
    // one.
    if (m_pDocument)
        m_pDocument->Unbind(wxEVT_WEBVIEW_SCRIPT_RESULT, &CWebPage::OnScriptResult, this);
}

bool CWebPage::AttachDocument(wxWebView* document)
{
    if (!document) {
        RecordError(wxS("NULL pointer"));
        return false;
    }
    // Binding the same browser twice would handle each result twice.
    if (document != m_pDocument) {
        if (m_pDocument)
            m_pDocument->Unbind(wxEVT_WEBVIEW_SCRIPT_RESULT, &CWebPage::OnScriptResult, this);
        document->Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, &CWebPage::OnScriptResult, this);
        m_pDocument = document;
    }
    return true;
}

bool CWebPage::CallScriptFunction(const wxString& function, const wxArrayString& arguments)
{
    if (!m_pDocument) {
        RecordError(wxS("Cannot GetScript"));
        return false;
    }
    // The bridge itself marks its calls, so results of other scripts run in
    // the same browser pass by.
    m_pDocument->RunScriptAsync(CScriptCall::Build(function, arguments), this);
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

void CWebPage::OnScriptResult(wxWebViewEvent& event)
{
    if (event.GetClientData() != this) {
        // Leaves the event to other handlers.
        event.Skip();
        return;
    }
    const CScriptCall::EOutcome outcome = event.IsError() ? CScriptCall::EOutcome::Exception
                                                          : CScriptCall::ReadOutcome(event.GetString());
    const bool called = outcome == CScriptCall::EOutcome::Called;
    if (!called)
        RecordError(CScriptCall::FailureText(outcome));
    // Success does not clear an earlier error, so the callback gets empty text instead.
    if (m_onCallFinished)
        m_onCallFinished(called, called ? wxString() : m_strLastError);
}
