/*
 * Finds requests, file names and IE idioms in a page, style sheet or script by searching its text,
 * without building a document tree. Each Scan function calls Start, which empties the item list
 * and notes the line ends, then hands the text to Tag, Css or Script. These pass values that may
 * name a file to Reference, which drops them, adds them or sends a javascript: value back to
 * Script. Offsets count bytes from the start of the whole text as read, since Add looks the line
 * up from them; text is therefore decoded only as it is stored.
 */
#include "tools/CPageScanner.h"

#include "tools/CCompatCoverage.h"

#include "address/CAppLink.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

using EItemKind = CPageScanner::EItemKind;

// Attributes whose value names a file that the page loads or links.
const std::array<std::string_view, 6> FILE_ATTRIBUTES = {"src", "href", "background", "data", "dynsrc", "lowsrc"};
// Literals and `url(…)` are looked for this far from where they start, so
// that text without their closing quote or bracket is not read again and
// again.
const std::size_t MAX_LITERAL = 4096;

// `<param>` names whose value is a movie, a media file or the data file of a
// Tabular Data Control.
const std::array<std::string_view, 6> FILE_PARAMS = {"movie", "src", "url", "filename", "fileName", "dataurl"};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The cast to unsigned char matters for legacy code pages: a byte above 127 may be a negative
    // char, which tolower does not accept.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Where `word` next occurs in `text` from `from`, in any letter case.
std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from)
{
    const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                                word.begin(), word.end(), [](char a, char b) {
                                    return std::tolower(static_cast<unsigned char>(a))
                                           == std::tolower(static_cast<unsigned char>(b));
                                });
    return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The string literal that starts at `position` (after blanks), or npos.
std::size_t LiteralAt(std::string_view script, std::size_t position, std::string_view& literal)
{
    while (position < script.size() && IsSpace(script[position]))
        ++position;
    if (position >= script.size() || (script[position] != '"' && script[position] != '\''))
        return std::string_view::npos;
    // The cut at position + MAX_LITERAL shortens the text only at its end, so the indexes found
    // still count from the start of script. A line break is searched for along with the quote: a
    // literal left open on its line is refused and does not swallow the next lines.
    const std::size_t end =
        script.substr(0, position + MAX_LITERAL).find_first_of(script[position] == '"' ? "\"\n" : "'\n", position + 1);
    if (end == std::string_view::npos || script[end] == '\n')
        return std::string_view::npos;
    literal = script.substr(position + 1, end - position - 1);
    return position + 1;
}

} // namespace

bool CPageScanner::HasOtherScheme(std::string_view address)
{
    // A scheme of two characters or more; one letter is a Windows drive.
    const std::size_t colon = address.find(':');
    // In "c:\book\a.htm" the colon is at 1, so it is a drive; in "http:" it is at 4. This test
    // also makes scheme[0] below valid.
    if (colon == std::string_view::npos || colon < 2)
        return false;
    const std::string_view scheme = address.substr(0, colon);
    // "images/a:b.gif" has a colon at 8, but the slash before it cannot be in a scheme, so it
    // remains a file name.
    const bool isScheme = std::isalpha(static_cast<unsigned char>(scheme[0]))
                          && std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                                 return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                             });
    return isScheme && Lower(scheme) != "file";
}

std::string CPageScanner::DeclaredCharset(std::string_view page)
{
    const std::string_view head = page.substr(0, 4096);
    for (std::size_t at = FindNoCase(head, "charset", 0); at != std::string_view::npos;
         at = FindNoCase(head, "charset", at + 7)) {
        std::size_t position = at + 7;
        while (position < head.size() && IsSpace(head[position]))
            ++position;
        if (position >= head.size() || head[position] != '=')
            continue;
        ++position;
        while (position < head.size() && (IsSpace(head[position]) || head[position] == '"' || head[position] == '\''))
            ++position;
        std::size_t end = position;
        while (end < head.size()
               && (std::isalnum(static_cast<unsigned char>(head[end])) || head[end] == '-' || head[end] == '_'
                   || head[end] == '.' || head[end] == ':'))
            ++end;
        // An empty value, as in charset="", does not end the search; a later declaration may still
        // give a name. For "charset=Windows-1251" the result is "windows-1251".
        if (end > position)
            return Lower(head.substr(position, end - position));
    }
    return "";
}

int CPageScanner::LineOf(std::size_t offset)
{
    return static_cast<int>(std::upper_bound(m_lineEnds.begin(), m_lineEnds.end(), offset) - m_lineEnds.begin()) + 1;
}

void CPageScanner::Start(std::string_view text)
{
    m_items.clear();
    m_lineEnds.clear();
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        m_lineEnds.push_back(at);
}

void CPageScanner::Add(EItemKind kind, std::string text, std::size_t offset, std::string detail)
{
    m_items.push_back({kind, std::move(text), LineOf(offset), std::move(detail)});
}

std::vector<CPageScanner::CItem> CPageScanner::ScanStyleSheet(std::string_view sheet)
{
    Start(sheet);
    Css(sheet, 0);
    return std::move(m_items);
}

std::vector<CPageScanner::CItem> CPageScanner::ScanScript(std::string_view script)
{
    Start(script);
    Script(script, 0);
    return std::move(m_items);
}

std::vector<CPageScanner::CItem> CPageScanner::ScanPage(std::string_view page)
{
    Start(page);
    std::size_t position = 0;
    while ((position = page.find('<', position)) != std::string_view::npos) {
        if (page.compare(position, 4, "<!--") == 0) {
            // A comment is passed over whole, with the tags in it, and one that is never closed
            // takes the rest of the page. For IE's conditional comments the opening is kept as
            // detail: 16 characters hold "<!--[if lt IE 7]" exactly.
            const std::size_t end = page.find("-->", position + 4);
            if (page.compare(position + 4, 3, "[if") == 0)
                Add(EItemKind::Idiom, "conditional-comment", position, std::string(page.substr(position, 16)));
            position = end == std::string_view::npos ? page.size() : end + 3;
        } else if (position + 1 < page.size() && std::isalpha(static_cast<unsigned char>(page[position + 1]))) {
            Tag(page, position);
        } else {
            ++position;
        }
    }
    return std::move(m_items);
}

// One start tag at `position`, and for scripts and style blocks their text;
// `position` moves past what was read.
void CPageScanner::Tag(std::string_view page, std::size_t& position)
{
    std::size_t at = position + 1;
    while (at < page.size() && !IsSpace(page[at]) && page[at] != '>' && page[at] != '/')
        ++at;
    const std::string name = Lower(page.substr(position + 1, at - position - 1));
    struct CAttribute {
        std::string m_strName;
        std::string_view m_value;
        std::size_t m_nOffset;
    };
    std::vector<CAttribute> attributes;
    while (at < page.size() && page[at] != '>') {
        if (IsSpace(page[at]) || page[at] == '/') {
            ++at;
            continue;
        }
        const std::size_t nameStart = at;
        while (at < page.size() && !IsSpace(page[at]) && page[at] != '=' && page[at] != '>')
            ++at;
        CAttribute attribute{Lower(page.substr(nameStart, at - nameStart)), {}, at};
        // A second index looks past blanks for "=", so that in "<td nowrap width=5>" nowrap gets
        // an empty value and at stays behind its name. A stray "=" gives an empty name but is
        // stepped over here, so the loop still moves on.
        std::size_t look = at;
        while (look < page.size() && IsSpace(page[look]))
            ++look;
        if (look < page.size() && page[look] == '=') {
            at = look + 1;
            while (at < page.size() && IsSpace(page[at]))
                ++at;
            if (at < page.size() && (page[at] == '"' || page[at] == '\'')) {
                // A quoted value may hold ">" and line breaks; without its closing quote it runs
                // to the end of the page.
                const std::size_t end = page.find(page[at], at + 1);
                const std::size_t stop = end == std::string_view::npos ? page.size() : end;
                attribute.m_value = page.substr(at + 1, stop - at - 1);
                attribute.m_nOffset = at + 1;
                at = std::min(page.size(), stop + 1);
            } else {
                const std::size_t start = at;
                while (at < page.size() && !IsSpace(page[at]) && page[at] != '>')
                    ++at;
                attribute.m_value = page.substr(start, at - start);
                attribute.m_nOffset = start;
            }
        }
        attributes.push_back(attribute);
    }
    position = std::min(page.size(), at + 1);

    const auto value = [&attributes](std::string_view key) {
        for (const CAttribute& attribute : attributes) {
            if (attribute.m_strName == key)
                return attribute.m_value;
        }
        return std::string_view();
    };
    // Searched for, not compared, since rel can list several words, as in "alternate stylesheet".
    const bool styleSheetLink = name == "link" && Lower(value("rel")).find("stylesheet") != std::string::npos;
    for (const CAttribute& attribute : attributes) {
        const std::string& key = attribute.m_strName;
        if (std::find(FILE_ATTRIBUTES.begin(), FILE_ATTRIBUTES.end(), key) != FILE_ATTRIBUTES.end())
            Reference(attribute.m_value, attribute.m_nOffset, styleSheetLink ? EItemKind::StyleSheet : EItemKind::File);
        else if (key == "style")
            Css(attribute.m_value, attribute.m_nOffset);
        else if (key.size() > 2 && key.compare(0, 2, "on") == 0)
            Script(attribute.m_value, attribute.m_nOffset);
        else if (key == "classid" && !CCompatCoverage::IsKnownClassId(std::string(attribute.m_value)))
            Add(EItemKind::Idiom, "activex", attribute.m_nOffset, std::string(attribute.m_value));
    }
    // What a param's value means depends on its name, which may stand after it, so it is read once
    // the attributes are all known: name="Movie" value="intro.swf" gives the file intro.swf.
    if (name == "param") {
        const std::string param = Lower(value("name"));
        if (std::find(FILE_PARAMS.begin(), FILE_PARAMS.end(), param) != FILE_PARAMS.end()) {
            for (const CAttribute& attribute : attributes) {
                if (attribute.m_strName == "value")
                    Reference(attribute.m_value, attribute.m_nOffset);
            }
        }
    }
    if (name == "script" || name == "style") {
        // The body is raw text up to the end tag, so a "<" inside a script string does not count
        // as a tag. position is left on the "</", which ScanPage then steps over.
        const std::size_t end = FindNoCase(page, name == "script" ? "</script" : "</style", position);
        const std::size_t stop = end == std::string_view::npos ? page.size() : end;
        const std::string_view body = page.substr(position, stop - position);
        if (name == "style") {
            Css(body, position);
        } else {
            // Either attribute can name the language: "VBScript" in language or "text/vbscript" in
            // type. With neither, the block is read as JavaScript. A VBScript block counts as a
            // handler only when for and event are both filled.
            const std::string language = Lower(value("language")) + Lower(value("type"));
            if (language.find("vbscript") != std::string::npos)
                VbScript(body, position, !value("for").empty() && !value("event").empty());
            else
                Script(body, position);
        }
        position = stop;
    }
}

// A VBScript block, which the check gives the layer's translator, and the
// ProgIDs of the objects it makes with CreateObject.
void CPageScanner::VbScript(std::string_view script, std::size_t offset, bool handler)
{
    // The block's first line is the one its tag ends on.
    Add(EItemKind::VbScript, m_decode(script), offset - 1, handler ? "handler" : "");
    for (std::size_t at = FindNoCase(script, "createobject", 0); at != std::string_view::npos;
         at = FindNoCase(script, "createobject", at + 12)) {
        std::size_t next = at + 12;
        while (next < script.size() && (IsSpace(script[next]) || script[next] == '('))
            ++next;
        std::string_view literal;
        // Only a double quote opens a string in VBScript, where a single one starts a comment,
        // though LiteralAt takes both. A name that is not a literal cannot be judged and is passed
        // over.
        if (next < script.size() && script[next] == '"' && LiteralAt(script, next, literal) != std::string_view::npos
            && !CCompatCoverage::IsKnownProgId(std::string(Trim(literal))))
            Add(EItemKind::Idiom, "activex", offset + at, std::string(literal));
    }
}

// A script's literal addresses: the request links it holds anywhere, and the
// texts it gives `location`, `location.href`, `location.replace` and
// `window.open`; and the ProgIDs of the ActiveX objects it makes.
void CPageScanner::Script(std::string_view script, std::size_t offset)
{
    if (Lower(script.substr(0, 11)) == "javascript:")
        script.remove_prefix(11), offset += 11;
    // Every literal that holds a request, in one pass over the literals.
    for (std::size_t at = script.find_first_of("\"'"); at != std::string_view::npos;
         at = script.find_first_of("\"'", at)) {
        std::string_view literal;
        if (LiteralAt(script, at, literal) == std::string_view::npos) {
            ++at;
            continue;
        }
        if (Quire::Viewer::CAppLink::ContainsUtf8(literal))
            Add(EItemKind::Request, m_decode(literal), offset + at + 1);
        // Both quotes are skipped with the text; otherwise the closing quote would be taken for
        // the start of the next literal.
        at += literal.size() + 2;
    }
    for (const std::string_view call : {std::string_view("location"), std::string_view("window.open(")}) {
        for (std::size_t at = script.find(call); at != std::string_view::npos; at = script.find(call, at + 1)) {
            std::size_t next = at + call.size();
            if (call == "location") {
                for (const std::string_view member : {".href", ".replace(", ".assign("}) {
                    if (script.compare(next, member.size(), member) == 0)
                        next += member.size();
                }
                while (next < script.size() && IsSpace(script[next]))
                    ++next;
                // In "location.href = 'a.htm'" next stands at 8, moves to 13 behind .href, then to
                // the "=" at 14 and past it towards the literal. A comparison with "==" is left
                // out, and without "=" the only way on is a call's bracket, as in
                // "location.replace('a.htm')".
                if (next < script.size() && script[next] == '=' && script.compare(next, 2, "==") != 0)
                    ++next;
                else if (script[next - 1] != '(')
                    continue;
            }
            std::string_view literal;
            const std::size_t start = LiteralAt(script, next, literal);
            // Requests were added by the first pass over the literals; taking them here again
            // would report them twice.
            if (start != std::string_view::npos && !Quire::Viewer::CAppLink::ContainsUtf8(literal))
                Reference(literal, offset + start);
        }
    }
    for (std::size_t at = script.find("ActiveXObject("); at != std::string_view::npos;
         at = script.find("ActiveXObject(", at + 1)) {
        std::string_view literal;
        if (LiteralAt(script, at + 14, literal) != std::string_view::npos
            && !CCompatCoverage::IsKnownProgId(std::string(Trim(literal))))
            Add(EItemKind::Idiom, "activex", offset + at, std::string(literal));
    }
}

// A style sheet's `url(…)` files, and the IE extensions the layer leaves:
// `expression()` and IE's own behaviours.
void CPageScanner::Css(std::string_view css, std::size_t offset)
{
    for (std::size_t at = FindNoCase(css, "url(", 0); at != std::string_view::npos;
         at = FindNoCase(css, "url(", at + 4)) {
        const std::size_t end = css.substr(0, at + MAX_LITERAL).find(')', at + 4);
        if (end == std::string_view::npos)
            continue;
        // url( "a.gif" ) is trimmed, then loses its quotes. The test for two characters keeps a
        // lone quote from serving as both ends.
        std::string_view name = Trim(css.substr(at + 4, end - at - 4));
        if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
            name = name.substr(1, name.size() - 2);
        Reference(name, offset + at + 4);
    }
    for (std::size_t at = FindNoCase(css, "expression(", 0); at != std::string_view::npos;
         at = FindNoCase(css, "expression(", at + 11))
        Add(EItemKind::Idiom, "css-expression", offset + at, std::string(css.substr(at, 40)));
    // Behaviours of the book's .htc files are the layer's (their files are
    // checked as any other); of IE's own, it gives userData alone.
    for (std::size_t at = FindNoCase(css, "behavior", 0); at != std::string_view::npos;
         at = FindNoCase(css, "behavior", at + 8)) {
        std::size_t next = at + 8;
        while (next < css.size() && IsSpace(css[next]))
            ++next;
        if (next >= css.size() || css[next] != ':')
            continue;
        // declaration keeps the letter case for the report, value is its lower-case form for
        // comparing. The text used ends at the first ";", double quote or "}", or after 80
        // characters.
        const std::string_view declaration = css.substr(at, 80);
        const std::string value = Lower(declaration.substr(0, declaration.find_first_of(";\"}")));
        for (std::size_t own = value.find("#default#"); own != std::string::npos;
             own = value.find("#default#", own + 9)) {
            // "#default#" has 9 characters, so own + 9 is where the behaviour's name begins:
            // "url(#default#VML)" gives "vml" and is reported, "userData" is not. One finding per
            // declaration is enough, hence the break.
            if (value.compare(own + 9, 8, "userdata") != 0) {
                Add(EItemKind::Idiom, "default-behaviour", offset + at,
                    std::string(declaration.substr(0, declaration.find_first_of(";\"}"))));
                break;
            }
        }
    }
}

// A value that may name a file: request links, plain names and file: URLs
// count; web addresses, anchors and scripts do not.
void CPageScanner::Reference(std::string_view value, std::size_t offset, EItemKind kind)
{
    value = Trim(value);
    if (value.empty() || (value.front() == '#' && Quire::Viewer::CAppLink::FindUtf8(value) != 0))
        return;
    // This comes before the request test: a script with a request in one of its strings would
    // otherwise become one request as a whole. Script may call back here, but with a literal
    // shorter than the value, so the calls end.
    if (Lower(value.substr(0, 11)) == "javascript:") {
        Script(value, offset);
        return;
    }
    // Tested before the scheme, so a web address that holds a request still counts as a request.
    if (Quire::Viewer::CAppLink::ContainsUtf8(value)) {
        Add(EItemKind::Request, m_decode(value), offset);
        return;
    }
    if (HasOtherScheme(value))
        return;
    // Left out are text with markup in it and pieces of an expression, such as url('+pic+'), which
    // arrives as "+pic+".
    if (value.find('<') != std::string_view::npos || value.find('+') == 0)
        return;
    Add(kind, m_decode(value), offset);
}
