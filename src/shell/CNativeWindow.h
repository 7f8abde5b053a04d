#pragma once

class wxTopLevelWindow;

// What the viewer asks of the desktop's window system beyond what
// wxWidgets offers; one implementation per toolkit.
class CNativeWindow {
public:
    // A dialog shown as an application window: a task bar entry, and the
    // window manager lets it be minimised and maximised.
    static void MakeApplicationWindow(wxTopLevelWindow& window);

    // Lets a modal window's run go on without the toolkit's input grab, so
    // the other windows of the viewer still take input.
    static void ReleaseModalGrab(wxTopLevelWindow& window);
};
