/*
 * Lets command code run in a test without real windows, processes or a desktop. A test sets the
 * folders, registry values and outcomes, runs a command, and then reads the lists and counters in
 * which the requested actions were stored. Nothing is reset between commands, so a second command
 * on the same object adds to the first one's records.
 */
#pragma once

#include "commands/IViewerHost.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Records what the commands asked of the viewer, and answers as the test
// says.
class FakeViewerHost : public Quire::Viewer::IViewerHost {
public:
    struct Message {
        wxString text;
        Quire::Viewer::EMessageButtons buttons;
    };
    struct Opened {
        wxString target;
        Quire::Viewer::EOpenKind kind;
    };
    struct Process {
        wxArrayString argv;
        bool wait;
        unsigned timeoutMs;
    };

    void CloseMainWindow() override { ++m_closeCount; }
    wxString GetPageFolder() const override { return m_pageFolder; }
    wxString GetModuleFolder() const override { return m_moduleFolder; }
    wxString GetCacheFolder() const override { return m_cacheFolder; }
    wxString GetCodePage() const override { return m_codePage; }

    // The registry holds the values of `m_registry`, keyed by the key's path
    // and the value's name joined with "\".
    bool ReadRegString(Quire::Viewer::ERegistryRoot /*root*/, const wxString& keyPath, const wxString& valueName,
                       wxString& text) override
    {
        // The root is ignored, so a key has the same value under each root. Value "V" of key "A\B"
        // is stored as "A\B\V", and letter case must match.
        const auto it = m_registry.find(keyPath + wxS("\\") + valueName);
        // A missing value clears the text, so nothing from an earlier read remains.
        text = it == m_registry.end() ? wxString() : it->second;
        return it != m_registry.end();
    }

    Quire::Viewer::EMessageAnswer ShowMessage(const wxString& text, Quire::Viewer::EMessageButtons buttons) override
    {
        // Stored before the callback runs, so the callback can already see this message.
        m_messages.push_back({text, buttons});
        // What the reader's world does while the box is open.
        if (m_whileMessageShown)
            m_whileMessageShown();
        // m_answerYes counts only for boxes that offer a choice.
        if (buttons == Quire::Viewer::EMessageButtons::Ok)
            return Quire::Viewer::EMessageAnswer::Ok;
        return m_answerYes ? Quire::Viewer::EMessageAnswer::Yes : Quire::Viewer::EMessageAnswer::No;
    }

    bool OpenWithDesktop(const wxString& target, Quire::Viewer::EOpenKind kind) override
    {
        m_opened.push_back({target, kind});
        return m_openSucceeds;
    }

    bool RunProcess(const wxArrayString& argv, bool wait, unsigned timeoutMs, unsigned* exitCode) override
    {
        // Stored even when the start is then reported as failed, so a test can check what was
        // tried.
        m_processes.push_back({argv, wait, timeoutMs});
        if (!m_processStarts)
            return false;
        // Without waiting, the caller's variable stays as it was. The time limit is only recorded;
        // no timeout is played out.
        if (wait && exitCode)
            *exitCode = m_processExitCode;
        return true;
    }

    bool OpenPopup(const Quire::Viewer::CPopupRequest& popup) override
    {
        m_popups.push_back(popup);
        return m_popupOpens;
    }

    void ShowFolder(const wxString& folder) override { m_folders.push_back(folder); }

    // Returns to the caller, so code after the call still runs in a test.
    void ExitProcess(int code) override { m_exitCodes.push_back(code); }

    wxString m_pageFolder;
    wxString m_moduleFolder;
    wxString m_cacheFolder;
    wxString m_codePage = wxS("CP1252");
    std::map<wxString, wxString> m_registry;
    int m_closeCount = 0;
    std::function<void()> m_whileMessageShown;
    bool m_answerYes = false;
    bool m_openSucceeds = true;
    bool m_processStarts = true;
    unsigned m_processExitCode = 0;
    bool m_popupOpens = true;
    std::vector<Message> m_messages;
    std::vector<Opened> m_opened;
    std::vector<Process> m_processes;
    std::vector<int> m_exitCodes;
    std::vector<Quire::Viewer::CPopupRequest> m_popups;
    std::vector<wxString> m_folders;
};
