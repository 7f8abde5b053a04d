#include "movie/CMovieSurvey.h"

#include "movie/CMovieRecoder.h"
#include "movie/CMovieRefusal.h"
#include "movie/CSwfReader.h"

#include "address/CAppLink.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <set>
#include <string_view>

namespace {

const std::uint16_t TAG_END = 0;
const std::uint16_t TAG_DEFINE_EDIT_TEXT = 37;
const std::uint16_t TAG_DEFINE_SPRITE = 39;
const std::uint16_t TAG_FILE_ATTRIBUTES = 69;
const std::uint16_t TAG_DO_ABC_OLD = 72;
const std::uint16_t TAG_DO_ABC = 82;
const std::uint8_t ACTION_SCRIPT_3_FLAG = 0x08;
const std::uint8_t USE_OUTLINES = 0x01;

// A movie's addresses are far fewer; the cap keeps a hostile movie's report short.
const std::size_t MAX_ADDRESSES = 1000;

// Extensions of the files that the books' movies load or open.
const std::array<std::string_view, 28> FILE_EXTENSIONS = {
    "htm", "html", "swf", "flv",  "mp3", "wav", "mid", "wma", "wmv", "avi", "asf", "mpg", "mpeg", "mp4",
    "txt", "xml",  "jpg", "jpeg", "gif", "png", "bmp", "pdf", "hwp", "doc", "ppt", "xls", "exe",  "zip"};

// Names in a movie's actions that make text fields at run time, take their
// outlines away, or load another movie, whose text the same player draws.
const std::array<std::string_view, 6> DEVICE_TEXT_NAMES = {"createTextField", "embedFonts", "loadMovie",
                                                           "loadMovieNum",    "loadClip",   "MovieClipLoader"};

bool NamesDeviceText(std::string_view text)
{
    if (std::find(DEVICE_TEXT_NAMES.begin(), DEVICE_TEXT_NAMES.end(), text) != DEVICE_TEXT_NAMES.end())
        return true;
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(".swf") != std::string::npos;
}

// Whether a list of tags, a sprite's included, holds a text field drawn in
// the desktop's fonts.
bool HasDeviceTextField(CSwfReader& in)
{
    while (!in.AtEnd()) {
        const std::uint16_t header = in.U16();
        const auto code = static_cast<std::uint16_t>(header >> 6);
        const std::uint32_t length = (header & 0x3F) == 0x3F ? in.U32() : header & 0x3FU;
        CSwfReader tag(in.Bytes(length));
        if (code == TAG_DEFINE_EDIT_TEXT) {
            tag.U16(); // character
            tag.SkipRect();
            tag.U8();
            if (!(tag.U8() & USE_OUTLINES))
                return true;
        } else if (code == TAG_DEFINE_SPRITE) {
            tag.Bytes(4); // character, frame count
            if (HasDeviceTextField(tag))
                return true;
        } else if (code == TAG_END) {
            break;
        }
    }
    return false;
}

// Whether the movie's top-level tags declare ActionScript 3: the
// FileAttributes flag, or ABC code.
bool DeclaresActionScript3(std::string_view body)
{
    CSwfReader in(body);
    in.SkipRect();
    in.Bytes(4); // frame rate, frame count
    while (!in.AtEnd()) {
        const std::uint16_t header = in.U16();
        const auto code = static_cast<std::uint16_t>(header >> 6);
        const std::uint32_t length = (header & 0x3F) == 0x3F ? in.U32() : header & 0x3FU;
        const std::string_view tag = in.Bytes(length);
        if (code == TAG_DO_ABC || code == TAG_DO_ABC_OLD)
            return true;
        if (code == TAG_FILE_ATTRIBUTES && !tag.empty() && (static_cast<std::uint8_t>(tag[0]) & ACTION_SCRIPT_3_FLAG))
            return true;
        if (code == TAG_END)
            break;
    }
    return false;
}

} // namespace

bool CMovieSurvey::IsAddress(const std::string& text)
{
    if (Quire::Viewer::CAppLink::ContainsUtf8(text))
        return true;
    std::string_view name(text);
    name = name.substr(0, name.find_first_of("?#"));
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || name.find_first_of("\t\r\n") != std::string_view::npos)
        return false;
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(FILE_EXTENSIONS.begin(), FILE_EXTENSIONS.end(), extension) != FILE_EXTENSIONS.end();
}

const char* CMovieSurvey::CompressionName(ECompression compression)
{
    switch (compression) {
    case ECompression::Zlib: return "zlib";
    case ECompression::Lzma: return "lzma";
    case ECompression::None: break;
    }
    return "none";
}

CMovieSurvey CMovieSurvey::Read(const std::string& movie)
{
    CMovieSurvey survey;
    try {
        CSwfReader header(movie);
        const std::string_view signature = header.Bytes(3);
        survey.m_nVersion = header.U8();
        if (signature == "CWS")
            survey.m_eCompression = ECompression::Zlib;
        else if (signature == "ZWS")
            survey.m_eCompression = ECompression::Lzma;
        else if (signature != "FWS")
            throw CMovieRefusal("not a Flash movie");
        // The player unpacks LZMA movies itself; they are Flash 11 and later,
        // so ActionScript 3.
        if (survey.m_eCompression == ECompression::Lzma) {
            survey.m_bActionScript3 = true;
            return survey;
        }
        const std::string body = CMovieRecoder::Body(movie);
        survey.m_bActionScript3 = DeclaresActionScript3(body);
        // ActionScript 3 keeps its strings in ABC code, which is not read here.
        if (survey.m_bActionScript3)
            return survey;
        CSwfReader tags(body);
        tags.SkipRect();
        tags.Bytes(4); // frame rate, frame count
        bool deviceText = HasDeviceTextField(tags);
        std::set<std::string> seen;
        CMovieRecoder::EachString(body, [&survey, &seen, &deviceText](std::string_view text) {
            deviceText = deviceText || NamesDeviceText(text);
            std::string address(text);
            if (survey.m_addresses.size() < MAX_ADDRESSES && IsAddress(address) && seen.insert(address).second)
                survey.m_addresses.push_back(std::move(address));
        });
        survey.m_bDeviceText = deviceText;
    } catch (const CMovieRefusal& refusal) {
        // Strings read before the refusal may be pieces of a damaged list.
        survey.m_addresses.clear();
        survey.m_strProblem = refusal.what();
    }
    return survey;
}
