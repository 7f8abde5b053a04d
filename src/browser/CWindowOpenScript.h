#pragma once

#include <wx/string.h>

#include <optional>

// Pages that open windows and dialogs by script. The web engine ends the
// process when `window.open` gets no window back from the viewer, so book
// pages ask the viewer for their windows and dialogs, and get a handle to
// each (close, focus, closed): each window has a browser of its own, whose
// document no other window's script can reach. Web pages open a window the
// way a link with a new-window target does. A target naming this window,
// its top or parent, or a frame is navigated in place, so its requests
// reach the request cycle.
class CWindowOpenScript {
public:
    // The script-message channel through which book pages ask the viewer,
    // in JSON texts: {"command": "close"} to close their own window,
    // {"command": "window", "id", "action": "close" | "focus"} for a window
    // they hold a handle to, and {"command": "return-value", "value"} from a
    // dialog's page, "value" being the JSON text of its returnValue.
    static const wxString CHANNEL;

    // The prompts through which a page's script waits for the viewer. A
    // modal dialog: the default text is {"url", "features", "arguments"},
    // the answer the JSON text of its return value. A window or modeless
    // dialog: {"kind": "window" | "dialog", "url", "features", "arguments"},
    // answered with the new window's id. Whether the window of an id is
    // closed: answered "true" or "false". The book's cookies, for the page
    // whose URL path is "path": {"path"} reads them, answered with the text
    // `document.cookie` gives; {"path", "cookie"} sets one. The book's
    // userData documents, for a page of "folder": {"folder", "name"} loads
    // one, answered with its XML text (none: no answer); {"folder", "name",
    // "xml", "expires"} saves one, answered "saved" or "too-large". The
    // desktop's clipboard: see CPageClipboard.
    enum class EPrompt { ModalDialog, OpenWindow, WindowClosed, Cookies, UserData, Clipboard };

    // The message of such a prompt. It holds a token drawn when the viewer
    // starts, known only to the script the viewer injects: a web page in a
    // frame of a book page cannot ask in the book's name.
    static wxString PromptMessage(EPrompt prompt);

    // The script injected at document start into every frame.
    static wxString FrameScript();

    // For a dialog's top frame: `dialogArguments` from the JSON text given
    // (none: undefined), and `returnValue` passed on to the viewer.
    static wxString DialogPageScript(const std::optional<wxString>& argumentsJson);

    // For a popup's top frame: `opener` is a handle to the window `openerId`.
    static wxString OpenerScript(const wxString& openerId);
};
