#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reads a page's markup, a style sheet or a script file, for what the check looks at: the
// `#app:` requests it holds, the files it names and the idioms of IE that
// the compatibility layer does not give. It reads the text only; no script
// runs. Values come as UTF-8 through the decoder the page is read with.
class CPageScanner {
public:
    enum class EItemKind {
        Request,    // a text holding "#app:"
        File,       // the name of a file, as written (relative, or a file: URL)
        StyleSheet, // the name of a style sheet the page links
        Idiom,      // an idiom of IE the layer does not cover; m_strText names it
        VbScript,   // a VBScript block's text; m_strDetail "handler" for a <script for event> block's
    };
    struct CItem {
        EItemKind m_eKind;
        std::string m_strText;
        int m_nLine = 0;
        std::string m_strDetail; // for idioms, what was found
    };
    using FDecode = std::function<std::string(std::string_view)>;

    explicit CPageScanner(FDecode decode) : m_decode(std::move(decode)) {}

    std::vector<CItem> ScanPage(std::string_view page);
    std::vector<CItem> ScanStyleSheet(std::string_view sheet);
    // A script file (.js) that pages load.
    std::vector<CItem> ScanScript(std::string_view script);

    // The charset a page declares in its first bytes (`<meta … charset=…>`),
    // lower case; empty when it declares none.
    static std::string DeclaredCharset(std::string_view page);
    // Whether `address` starts with a scheme other than "file" ("http:",
    // "mailto:", "data:"): it names no file of the book.
    static bool HasOtherScheme(std::string_view address);

private:
    void Tag(std::string_view page, std::size_t& position);
    void Script(std::string_view script, std::size_t offset);
    void VbScript(std::string_view script, std::size_t offset, bool handler);
    void Css(std::string_view css, std::size_t offset);
    void Reference(std::string_view value, std::size_t offset, EItemKind kind = EItemKind::File);
    void Add(EItemKind kind, std::string text, std::size_t offset, std::string detail = "");
    void Start(std::string_view text);
    int LineOf(std::size_t offset);

    FDecode m_decode;
    std::vector<CItem> m_items;
    std::vector<std::size_t> m_lineEnds; // where each line's "\n" lies
};
