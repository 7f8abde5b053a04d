/*
 * Reads a book folder's files and records in a CCheckReport what a reader would find broken. Run
 * turns its argument into a root folder, indexes that folder and then runs the steps in a fixed
 * order. The page step records which page first names a movie, media file or script, and the movie
 * and media steps read those records later. Addresses found in pages, style sheets, scripts and
 * movies end up in the same two checks, one for requests and one for files. The steps reach the
 * index and the request checker through member pointers to Run's local objects, so they work only
 * while Run is active.
 */
#include "tools/CBookCheck.h"

#include "address/CAppLink.h"
#include "address/CFileUrl.h"
#include "address/CPercentEscapes.h"
#include "book/CPageLocation.h"
#include "movie/CMovieRecoder.h"
#include "movie/CMovieSurvey.h"
#include "platform/CCodePageDecoder.h"
#include "platform/CFileLookup.h"
#include "platform/CLegacyCodePage.h"
#include "platform/FromUtf8Bytes.h"
#include "startup/CAutorunFile.h"
#include "startup/CModuleLocation.h"
#include "tools/CBookIndex.h"
#include "tools/CPageScanner.h"
#include "tools/CRequestCheck.h"
#include "tools/IMediaProbe.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace Quire::Viewer;

namespace {

using ECategory = CCheckReport::ECategory;
using ESeverity = CCheckReport::ESeverity;
using CFinding = CCheckReport::CFinding;

// What the viewer's engine plays through GStreamer; Flash video is the player's.
const std::array<std::string_view, 17> MEDIA_EXTENSIONS = {"mp3", "wav", "mid", "midi", "wma", "wmv",
                                                           "asf", "avi", "mpg", "mpeg", "mp4", "m4a",
                                                           "ogg", "ogv", "mov", "au",   "webm"};

// The last dot counts only if it lies after the last slash: "Media/Intro.MP3" gives "mp3", while
// "vol.1/readme" gives an empty string, as does a name that ends in a dot.
std::string Extension(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string extension = name.substr(dot + 1);
    // The parameter is unsigned char because tolower is undefined for negative values, which bytes
    // of 0x80 and above would be where char is signed.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// "text/a/p1.htm" gives "text/a". A name without a slash gives the empty string, which stands for
// the book's root in the callers.
std::string FolderOf(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? "" : name.substr(0, slash);
}

std::string LastName(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// At most `limit` bytes of the file at `path`; false when it cannot be read.
bool ReadBytes(const std::string& path, std::size_t limit, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the position cannot be told; the clamp to 0 keeps the cast from turning
    // that into a huge size.
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg()));
    in.seekg(0);
    bytes.resize(std::min(limit, size));
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // Meeting the end of the file before the limit sets eofbit and failbit but not badbit, so a
    // short file still counts as read.
    return !in.bad();
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Decodes page texts in one code page at a time, the converters kept.
class CPageDecoders {
public:
    // Pure ASCII comes back unchanged without a converter, whatever the code page. Bytes that are
    // not valid in the given encoding do not fail the call: they go through FromUtf8Bytes, so the
    // scanner receives some text in either case.
    std::string Decode(std::string_view bytes, const wxString& iconvName)
    {
        if (IsAscii(bytes))
            return std::string(bytes);
        // A string_view need not end in a null byte, so the copy is what gives FromUtf8Bytes a C
        // string.
        const std::string text(bytes);
        if (iconvName.Upper() == wxS("UTF-8") || iconvName.Upper() == wxS("UTF8"))
            return CPercentEscapes::IsValidUtf8(text) ? text : FromUtf8Bytes(text.c_str()).utf8_string();
        // The subscript inserts a null pointer for a new name, and the reference lets the
        // converter be stored in that slot. Later texts in the same code page then reuse it.
        std::unique_ptr<CCodePageDecoder>& decoder = m_decoders[iconvName];
        if (!decoder)
            decoder = std::make_unique<CCodePageDecoder>(iconvName);
        std::string utf8;
        if (decoder->ToUtf8(bytes, utf8))
            return utf8;
        return FromUtf8Bytes(text.c_str()).utf8_string();
    }

private:
    std::map<wxString, std::unique_ptr<CCodePageDecoder>> m_decoders;
};

} // namespace

// Both failures return before the member pointers are set and before the report is touched. On
// success the report may still hold any number of findings: true means that the check ran, not
// that the book works.
bool CBookCheck::Run(const wxString& book, const wxString& codePage, CCheckReport& report, std::string& error)
{
    std::error_code fsError;
    // Normalizing is purely lexical: "." and ".." steps are folded without looking at the disk.
    std::filesystem::path path = std::filesystem::absolute(CFileLookup::ToFsPath(book), fsError).lexically_normal();
    CModuleLocation location;
    if (fsError || !CModuleLocation::FromBookArgument(CFileLookup::FromFsPath(path), wxS("/"), location)) {
        error = "not a book: " + book.utf8_string() + " is neither a folder nor a program";
        return false;
    }
    // When the argument is the book's program, the folder that holds it becomes the root.
    if (!std::filesystem::is_directory(path, fsError))
        path = path.parent_path();
    std::string root = path.u8string();
    // A normalized path keeps a trailing slash, so "/books/a/" becomes "/books/a" here, and later
    // steps can append "/" and a relative name. The size test keeps the root directory "/" from
    // becoming empty.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();

    // This code page serves the index and those pages that declare no charset, as well as style
    // sheets and script files.
    const CLegacyCodePage legacy = codePage.empty() ? CLegacyCodePage::ForLocale(CLegacyCodePage::EnvironmentLocale())
                                                    : CLegacyCodePage::Named(codePage);
    CBookIndex index;
    if (!index.Read(root, legacy.m_strIconvName)) {
        error = "cannot read the book's folder " + root;
        return false;
    }
    const CRequestCheck requests(index);
    // Both pointers refer to locals of this call, so they are set back to null before it returns.
    m_pIndex = &index;
    m_pRequests = &requests;
    // Uses and cached request results belong to one book; without clearing them, a second Run on
    // the same object would mix in the first book's pages.
    m_movieUses.clear();
    m_mediaUses.clear();
    m_scriptUses.clear();
    m_requestProblems.clear();

    report.m_book.m_strFolder = root;
    report.m_book.m_strCodePage = legacy.m_strIconvName.utf8_string();
    report.m_book.m_nFiles = static_cast<std::size_t>(std::count_if(
        index.Entries().begin(), index.Entries().end(), [](const auto& entry) { return !entry.m_bFolder; }));
    report.m_book.m_bTruncated = index.Truncated();
    CheckBook(location.m_strModuleFolder, location.m_strBookName, report);
    // Pages must come before movies and media, because they fill the use maps. Movies must come
    // before media, since an address inside a movie can add a media file to be probed.
    CheckPages(legacy.m_strIconvName, report);
    CheckMovies(report);
    CheckMedia(report);
    CheckNames(report);
    m_pIndex = nullptr;
    m_pRequests = nullptr;
    return true;
}

void CBookCheck::CheckBook(const wxString& moduleFolder, const wxString& bookName, CCheckReport& report)
{
    CCheckReport::CBook& book = report.m_book;
    book.m_strName = bookName.utf8_string();
    std::string relative;
    // Gives the index entry for a full path, or null when the path is outside the book or not
    // indexed. It overwrites `relative` as a side effect.
    const auto inBook = [this, &relative](const wxString& path) {
        const CBookIndex::CEntry* entry = nullptr;
        if (m_pIndex->Relative(path.utf8_string(), relative))
            entry = m_pIndex->Find(relative);
        return entry;
    };
    if (const CBookIndex::CEntry* program = inBook(moduleFolder + bookName + wxS(".exe")))
        book.m_strProgram = program->m_strName;
    book.m_bAutorun = m_pIndex->Find("autorun.inf") != nullptr;
    wxString autorunProgram;
    if (book.m_bAutorun && CAutorunFile::FindOpenProgram(wxString::FromUTF8(m_pIndex->Root()), autorunProgram)) {
        if (const CBookIndex::CEntry* program = inBook(autorunProgram))
            book.m_strAutorunProgram = program->m_strName;
    } else if (book.m_bAutorun) {
        report.Add({ECategory::Book, ESeverity::Notice, "autorun-without-program", "", 0, "autorun.inf",
                    "autorun.inf opens no program of the book, so a CD does not start the book by itself"});
    }
    // A candidate inside the book is listed by its relative name, one outside by its full path.
    // The condition runs first and fills `relative` before it is used.
    for (const wxString& candidate : CPageLocation::StartPageCandidates(moduleFolder, bookName))
        book.m_startPageCandidates.push_back(
            m_pIndex->Relative(candidate.utf8_string(), relative) ? relative : candidate.utf8_string());
    if (CPageLocation::HasStartPage(moduleFolder, bookName)) {
        if (const CBookIndex::CEntry* start = inBook(CPageLocation::ChooseStartPage(moduleFolder, bookName)))
            book.m_strStartPage = start->m_strName;
    }
    // This also covers a start page that was chosen but has no entry in the index, not just the
    // case where no candidate exists.
    if (book.m_strStartPage.empty()) {
        std::string names;
        for (const std::string& candidate : book.m_startPageCandidates)
            names += (names.empty() ? "" : ", ") + candidate;
        report.Add({ECategory::Book, ESeverity::Breaks, "no-start-page", "", 0, names,
                    "the viewer finds no start page; it looks for"});
    }
}

// Sorts the entries by extension and scans pages first, then style sheets, then scripts. Scripts
// have to wait for the pages, because m_scriptUses tells them which page's folder their addresses
// start from. The pointers collected here point into the index, which stays unchanged during the
// run.
void CBookCheck::CheckPages(const wxString& codePage, CCheckReport& report)
{
    std::vector<const CBookIndex::CEntry*> pages;
    std::vector<const CBookIndex::CEntry*> sheets;
    std::vector<const CBookIndex::CEntry*> scripts;
    for (const CBookIndex::CEntry& entry : m_pIndex->Entries()) {
        // Folders get an empty extension, so a folder named "old.htm" is not taken for a page.
        const std::string extension = entry.m_bFolder ? "" : Extension(entry.m_strName);
        if (extension == "htm" || extension == "html")
            pages.push_back(&entry);
        else if (extension == "css")
            sheets.push_back(&entry);
        else if (extension == "js")
            scripts.push_back(&entry);
    }
    report.m_book.m_nPages = pages.size();
    CPageDecoders decoders;
    std::string bytes;
    // Fills the shared `bytes`, which hold one file until the next call. The file is opened by its
    // name on disk but reported by its UTF-8 name. A file over the limit still returns true, and
    // its first part is scanned.
    const auto read = [this, &report, &bytes](const CBookIndex::CEntry& entry) {
        if (!ReadBytes(m_pIndex->Root() + "/" + entry.m_strDiskPath, MAX_PAGE_BYTES, bytes)) {
            report.Add({ECategory::File, ESeverity::Breaks, "unreadable", entry.m_strName, 0, entry.m_strName,
                        "the file cannot be read"});
            return false;
        }
        if (entry.m_nSize > MAX_PAGE_BYTES)
            report.Add({ECategory::File, ESeverity::Notice, "too-large", entry.m_strName, 0, entry.m_strName,
                        "only its first " + std::to_string(MAX_PAGE_BYTES >> 20) + " MB are checked"});
        return true;
    };
    // What `entry` names; its addresses resolve against the page `from`.
    const auto take = [this, &report](const std::vector<CPageScanner::CItem>& items, const CBookIndex::CEntry& entry,
                                      const std::string& from) {
        for (const CPageScanner::CItem& item : items) {
            switch (item.m_eKind) {
            case CPageScanner::EItemKind::Request:
                ++report.m_book.m_nRequests;
                // `from` decides how the address resolves, while the finding names `entry`, the
                // file that holds the address. The two differ for a script loaded by a page.
                CheckRequest(item.m_strText, from, {entry.m_strName, item.m_nLine, ""}, report);
                break;
            case CPageScanner::EItemKind::File:
            case CPageScanner::EItemKind::StyleSheet:
                CheckFile(item.m_strText, FolderOf(from), {entry.m_strName, item.m_nLine, ""}, report);
                break;
            case CPageScanner::EItemKind::Idiom:
                report.Add({ECategory::Idiom, ESeverity::Breaks, item.m_strText, entry.m_strName, item.m_nLine,
                            item.m_strDetail, "the compatibility layer does not give this idiom of IE"});
                break;
            case CPageScanner::EItemKind::VbScript: CheckVbScript(item, entry.m_strName, report); break;
            }
        }
    };

    // Progress is reported before each page with the number already passed, and once more after
    // the loop with both numbers equal. Unreadable pages count as passed, and a book without pages
    // gives a single call with 0 and 0.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (m_progress)
            m_progress(i, pages.size());
        if (!read(*pages[i]))
            continue;
        const std::string charset = CPageScanner::DeclaredCharset(bytes);
        if (charset.empty())
            ++report.m_book.m_nPagesWithoutCharset;
        // A charset the page declares takes precedence over the book's code page.
        const wxString iconvName = charset.empty() ? codePage
                                                   : CLegacyCodePage::Named(wxString::FromUTF8(charset)).m_strIconvName;
        CPageScanner scanner(
            [&decoders, &iconvName](std::string_view text) { return decoders.Decode(text, iconvName); });
        take(scanner.ScanPage(bytes), *pages[i], pages[i]->m_strName);
    }
    if (m_progress)
        m_progress(pages.size(), pages.size());
    for (const CBookIndex::CEntry* sheet : sheets) {
        if (!read(*sheet))
            continue;
        CPageScanner scanner([&decoders, &codePage](std::string_view text) { return decoders.Decode(text, codePage); });
        take(scanner.ScanStyleSheet(bytes), *sheet, sheet->m_strName);
    }
    // A script file's addresses resolve against the page that loads it; one
    // that no page loads, against its own folder.
    for (const CBookIndex::CEntry* script : scripts) {
        if (!read(*script))
            continue;
        // The lookup uses the name on disk, the key under which CheckFile stored the script. When
        // several pages load it, the first one recorded sets the folder.
        const auto use = m_scriptUses.find(script->m_strDiskPath);
        CPageScanner scanner([&decoders, &codePage](std::string_view text) { return decoders.Decode(text, codePage); });
        // Scanning can add further scripts to m_scriptUses while `from` still refers to a string
        // inside it. That is allowed because inserting into a std::map leaves existing elements in
        // place.
        take(scanner.ScanScript(bytes), *script, use != m_scriptUses.end() ? use->second.m_strPage : script->m_strName);
    }
}

// Turns an address into a full path, looks it up in the index and reports it when that fails. A
// movie, media file or script that is found is also recorded for the later steps. `folder` is
// relative to the book's root, and empty for the root itself.
void CBookCheck::CheckFile(const std::string& name, const std::string& folder, const CUse& use, CCheckReport& report)
{
    // The query and fragment are cut off: "a.swf?x=1" is looked up as "a.swf", and "#top" leaves
    // nothing to check.
    std::string path = name.substr(0, name.find_first_of("?#"));
    if (path.empty() || CPageScanner::HasOtherScheme(path))
        return;
    if (CFileUrl::IsFileUrl(wxString::FromUTF8(path))) {
        wxString filePath;
        if (!CFileUrl::ToPath(wxString::FromUTF8(name), filePath)) {
            report.Add({ECategory::File, ESeverity::Breaks, "malformed-address", use.m_strPage, use.m_nLine, name,
                        "the address names no file"});
            return;
        }
        path = filePath.utf8_string();
    } else {
        wxString decoded;
        // If decoding fails, the path stays as it was written and is looked up that way.
        if (CPercentEscapes::DecodeUtf8(wxString::FromUTF8(path), "", decoded))
            path = decoded.utf8_string();
        // This follows the decoding so that an escaped backslash, %5C, becomes a slash too.
        std::replace(path.begin(), path.end(), '\\', '/');
        const bool drive = path.size() > 1 && path[1] == ':';
        // With root "/b" and folder "text", "../img/a.swf" becomes "/b/text/../img/a.swf", and
        // "/img/a.swf" becomes "/b//img/a.swf". Relative therefore receives paths with ".." steps
        // and doubled slashes. A path with a drive letter is passed on without the root.
        path = drive ? path : m_pIndex->Root() + "/" + (path[0] == '/' ? "" : folder + "/") + path;
    }
    std::string relative;
    if (!m_pIndex->Relative(path, relative)) {
        report.Add({ECategory::File, ESeverity::Breaks, "outside-book", use.m_strPage, use.m_nLine, name,
                    "the file lies outside the book, where the viewer does not serve it"});
        return;
    }
    const CBookIndex::CEntry* entry = m_pIndex->Find(relative);
    if (!entry) {
        report.Add({ECategory::File, ESeverity::Breaks, "missing-file", use.m_strPage, use.m_nLine, name,
                    "the file is not in the book, in any letter case"});
        return;
    }
    const std::string extension = Extension(entry->m_strName);
    if (extension == "swf")
        m_movieUses.emplace(entry->m_strDiskPath, CUse{use.m_strPage, use.m_nLine, entry->m_strName});
    else if (std::find(MEDIA_EXTENSIONS.begin(), MEDIA_EXTENSIONS.end(), extension) != MEDIA_EXTENSIONS.end())
        m_mediaUses.emplace(entry->m_strDiskPath, CUse{use.m_strPage, use.m_nLine, entry->m_strName});
    else if (extension == "js")
        m_scriptUses.emplace(entry->m_strDiskPath, CUse{use.m_strPage, use.m_nLine, entry->m_strName});
}

// Looks each request up in a cache and asks the request checker only on a miss. A request that
// recurs in the same folder is decided once but reported for each place that uses it.
void CBookCheck::CheckRequest(const std::string& text, const std::string& from, const CUse& use, CCheckReport& report)
{
    // Books repeat their menus on every page of a folder, and a request's
    // selection depends on the folder only.
    const std::string key = FolderOf(from) + '\n' + text;
    // The newline in the key separates folder from text, so folder "a" with "bc" cannot be
    // confused with folder "ab" with "c".
    auto known = m_requestProblems.find(key);
    if (known == m_requestProblems.end()) {
        CFinding found{};
        const bool problem = m_pRequests->FindProblem(text, from, found);
        // A request without a problem is stored as nullopt, so that good requests are not decided
        // again either.
        known = m_requestProblems.emplace(key, problem ? std::optional<CFinding>(found) : std::nullopt).first;
    }
    if (!known->second)
        return;
    // The cached finding is shared by several pages, so a copy receives the page and line of this
    // use.
    CFinding finding = *known->second;
    finding.m_strPage = use.m_strPage;
    finding.m_nLine = use.m_nLine;
    report.Add(std::move(finding));
}

// Goes through the index rather than m_movieUses, so movies that no page names are surveyed too.
// Every movie gets an entry in the report, with its problem text set if it could not be read.
void CBookCheck::CheckMovies(CCheckReport& report)
{
    std::string bytes;
    for (const CBookIndex::CEntry& entry : m_pIndex->Entries()) {
        if (entry.m_bFolder || Extension(entry.m_strName) != "swf")
            continue;
        CCheckReport::CMovie movie;
        movie.m_strFile = entry.m_strName;
        // An oversized movie is not read at all, unlike a page, whose first part is still checked.
        if (entry.m_nSize > CMovieRecoder::MAX_MOVIE_BYTES) {
            movie.m_strProblem = "the movie is larger than the check reads";
        } else if (!ReadBytes(m_pIndex->Root() + "/" + entry.m_strDiskPath, CMovieRecoder::MAX_MOVIE_BYTES, bytes)) {
            movie.m_strProblem = "the file cannot be read";
        } else {
            const CMovieSurvey survey = CMovieSurvey::Read(bytes);
            movie.m_nVersion = survey.m_nVersion;
            movie.m_strCompression = CMovieSurvey::CompressionName(survey.m_eCompression);
            movie.m_bActionScript3 = survey.m_bActionScript3;
            movie.m_addresses = survey.m_addresses;
            movie.m_strProblem = survey.m_strProblem;
        }
        // A survey problem does not end the work on this movie: any addresses the survey did
        // return are still checked below. A movie that was never read has none.
        if (!movie.m_strProblem.empty())
            report.Add({ECategory::Movie, ESeverity::Breaks, "unreadable-movie", entry.m_strName, 0, entry.m_strName,
                        "the movie cannot be read: " + movie.m_strProblem});
        // A movie's addresses resolve against the page that shows it; a
        // movie no page names is opened on its own, from its folder.
        const auto use = m_movieUses.find(entry.m_strDiskPath);
        const std::string page = use != m_movieUses.end() ? use->second.m_strPage : entry.m_strName;
        for (const std::string& address : movie.m_addresses) {
            if (Quire::Viewer::CAppLink::ContainsUtf8(address)) {
                ++report.m_book.m_nRequests;
                CheckRequest(address, page, {entry.m_strName, 0, ""}, report);
            } else {
                CheckFile(address, FolderOf(page), {entry.m_strName, 0, ""}, report);
            }
        }
        // The move comes last, because the loop above still reads the movie's addresses.
        report.m_movies.push_back(std::move(movie));
    }
}

// The count covers distinct media files that were named and found, and it is set even when there
// is no probe.
void CBookCheck::CheckMedia(CCheckReport& report)
{
    report.m_book.m_nMediaFiles = m_mediaUses.size();
    if (!m_pProbe)
        return;
    std::size_t probed = 0;
    for (const auto& [diskPath, use] : m_mediaUses) {
        // With 503 files, 500 are probed; the 501st adds one notice saying "3 files" and ends the
        // step.
        if (++probed > MAX_MEDIA_PROBES) {
            report.Add({ECategory::Media, ESeverity::Notice, "not-probed", "", 0,
                        std::to_string(m_mediaUses.size() - MAX_MEDIA_PROBES) + " files",
                        "more sound and video files than the check probes"});
            return;
        }
        const IMediaProbe::CResult result = m_pProbe->Probe(m_pIndex->Root() + "/" + diskPath);
        if (result.m_bPlayable)
            continue;
        // The full text has the form "this machine cannot play it: P (missing: M); the package K
        // gives it", where the last two parts appear only if the probe supplied them.
        std::string detail = "this machine cannot play it: " + result.m_strProblem;
        if (!result.m_strMissing.empty())
            detail += " (missing: " + result.m_strMissing + ")";
        if (!result.m_strPackage.empty())
            detail += "; the package " + result.m_strPackage + " gives it";
        report.Add(
            {ECategory::Media, ESeverity::Breaks, "unplayable", use.m_strPage, use.m_nLine, use.m_strFile, detail});
    }
}

// These findings concern no page, so their page field carries the folder that holds the name.
void CBookCheck::CheckNames(CCheckReport& report)
{
    for (const CBookIndex::CEntry& entry : m_pIndex->Entries()) {
        // Testing just the last component means that a folder with a legacy name is reported for
        // its own entry and not again for each file below it.
        if (CPercentEscapes::IsValidUtf8(LastName(entry.m_strDiskPath)))
            continue;
        report.Add({ECategory::File, ESeverity::Notice, "legacy-name", FolderOf(entry.m_strName), 0, entry.m_strName,
                    "the name is not UTF-8 on disk; the viewer finds it in the book's code page"});
    }
    // Each group yields one finding that lists all its names. A group must not be empty, since its
    // first entry supplies the folder.
    for (const std::vector<const CBookIndex::CEntry*>& twins : m_pIndex->Twins()) {
        std::string names;
        for (const CBookIndex::CEntry* twin : twins)
            names += (names.empty() ? "" : ", ") + twin->m_strName;
        report.Add({ECategory::File, ESeverity::Notice, "case-twins", FolderOf(twins.front()->m_strName), 0, names,
                    "names that differ only in letter case; Windows kept one, the viewer takes the first"});
    }
}

// A VBScript block the layer's translator refuses does not run at all: the
// finding names its first line that the layer cannot run, and why.
void CBookCheck::CheckVbScript(const CPageScanner::CItem& block, const std::string& page, CCheckReport& report)
{
    // The checker is made on first need and kept for later blocks, including those of a later Run.
    if (!m_pVbScript)
        m_pVbScript = std::make_unique<CVbScriptCheck>();
    const CVbScriptCheck::CProblem problem = m_pVbScript->Check(block.m_strText, block.m_strDetail == "handler");
    if (problem.m_nLine == 0)
        return;
    report.Add({ECategory::Idiom, ESeverity::Breaks, "vbscript", page, block.m_nLine + problem.m_nLine - 1,
                problem.m_strText, "the compatibility layer cannot run this VBScript block"});
}
