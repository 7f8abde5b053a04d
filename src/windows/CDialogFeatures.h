#pragma once

#include <wx/string.h>

// The features text of `showModalDialog(url, arguments, features)` and
// `showModelessDialog` as Internet Explorer read it:
// "dialogWidth:300px;dialogHeight:200px;center:no;resizable:yes". Sizes are
// of the page's area, in pixels unless a unit is given (em, pt, in, cm, mm);
// positions are on the desktop. What a text does not name keeps IE's
// default: centred, fixed size, scroll bars, a status bar for modeless
// dialogs only.
struct CDialogFeatures {
    enum class EKind { Modal, Modeless };

    static CDialogFeatures Parse(const wxString& features, EKind kind);

    // IE documented no default size; these fit a small form.
    static constexpr int DEFAULT_WIDTH = 400;
    static constexpr int DEFAULT_HEIGHT = 300;
    // IE made no dialog smaller than this.
    static constexpr int MIN_SIZE = 100;

    int m_nWidth = DEFAULT_WIDTH;
    int m_nHeight = DEFAULT_HEIGHT;
    int m_nLeft = -1; // -1: not given
    int m_nTop = -1;
    bool m_bCenter = true;
    bool m_bResizable = false;
    bool m_bScroll = true;
    bool m_bStatus = false;
};
