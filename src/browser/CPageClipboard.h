#pragma once

#include <nlohmann/json_fwd.hpp>

#include <wx/string.h>

#include <optional>

// The desktop's clipboard as book pages reach it through IE's
// `window.clipboardData`, while their script waits: the answer to the
// clipboard prompt.
class CPageClipboard {
public:
    // {"text"} puts the text on the clipboard, answered "set"; {} reads the
    // clipboard's text, answered with it. None when the clipboard cannot be
    // opened, holds no text or refuses it.
    static std::optional<wxString> Answer(const nlohmann::json& asked);
};
