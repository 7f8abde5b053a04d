#pragma once

#include <wx/string.h>

#include <optional>

// Pages that open windows and dialogs by script. A book page's window and
// modeless dialog are the engine's: the viewer makes each in the web process
// of the page that opens it, so the two pages reach each other's documents
// as in a browser. A window of a web address runs apart, and the page gets
// a handle to it (close, focus, closed). A modal dialog runs apart too: the
// page that opened it is held until it ends. A target naming this window,
// its top or parent, or a frame is navigated in place, so its requests
// reach the request cycle. Web pages keep the engine's own windows.
class CWindowOpenScript {
public:
    // The prompts through which a page's script waits for the viewer. A
    // modal dialog: the default text is {"url", "features", "arguments" (the
    // JSON text, for the trace), "session", "argumentsRef"}; the answer is a
    // request of the dialog's page to serve, or {"op": "end", "value"} with
    // its return value. The requests and answers that pass between a modal
    // dialog's page and its opener: {"s": session, "op": "request" |
    // "result" | "throw", ...}, answered with what the other side sends
    // next. A window or modeless
    // dialog of a web address: {"kind": "window" | "dialog", "url",
    // "features", "arguments"}, answered with the new window's id. Whether
    // the window of an id is closed: answered "true" or "false". The window
    // or modeless dialog the engine is about to be asked for:
    // {"kind", "url", "features", "arguments", "argumentsKey"}, answered
    // with nothing. The scripts and style sheets of the window of a page
    // opened by script (the default text is the page's address), answered
    // with {"scripts": [...], "styles": [...]}. A message to the viewer, as
    // JSON text, answered with nothing: {"command": "close"} to close the
    // page's own window, {"command": "focus"} to raise it, {"command":
    // "window", "id", "action": "close" | "focus"} for a window it holds a
    // handle to, and {"command": "return-value", "value"} from a dialog's
    // page, "value" being the JSON text of its returnValue.
    // The book's cookies, for the page whose URL path is "path": {"path"}
    // reads them, answered with the text `document.cookie` gives; {"path",
    // "cookie"} sets one. The book's userData documents, for a page of
    // "folder": {"folder", "name"} loads one, answered with its XML text
    // (none: no answer); {"folder", "name", "xml", "expires"} saves one,
    // answered "saved" or "too-large". The desktop's clipboard: see
    // CPageClipboard. A movie's print: "" tells that the page's next
    // window.print() prints the frame the layer laid out, answered with
    // nothing; "start" shows the dialog of a movie's PrintJob, answered
    // "print" or "cancel"; "send" has the next window.print() print with
    // what the reader chose there, answered "sending" (or "none" without
    // a started job). A VBScript MsgBox: see CScriptDialog::MessageBox.
    enum class EPrompt {
        ModalDialog,
        ModalExchange,
        OpenWindow,
        WindowClosed,
        NewWindow,
        PageScripts,
        Tell,
        Cookies,
        UserData,
        Clipboard,
        MoviePrint,
        MessageBox,
        PageExit
    };

    // The message of such a prompt. It holds a token drawn when the viewer
    // starts, known only to the script the viewer injects: a web page in a
    // frame of a book page cannot ask in the book's name.
    static wxString PromptMessage(EPrompt prompt);

    // The script injected at document start into every frame.
    static wxString FrameScript();

    // For a dialog's top frame: `dialogArguments` through the `session` (a
    // modal dialog), from the JSON text given (none: undefined), or the
    // opener's value kept under `argumentsKey` (a modeless dialog), and
    // `returnValue` passed on to the viewer.
    // A modal dialog's link to its opener: the session the opener's page
    // named, and its arguments as the page encoded them.
    struct CModalSession {
        wxString m_strId;
        wxString m_strArgumentsRef;
    };
    static wxString DialogPageScript(const std::optional<wxString>& argumentsJson,
                                     const std::optional<wxString>& argumentsKey = std::nullopt,
                                     const std::optional<CModalSession>& session = std::nullopt);
};
