/*
 * Turns the argument list into one options object, in a single pass from left to right, and builds
 * the usage and help texts. The first argument that is wrong, or that asks for help or the
 * version, ends the pass. Rules about combinations are checked only after the loop, so the options
 * may come in any order. Messages are looked up in the catalogue when the code runs, so a
 * translation must be installed before these methods are called.
 */
#include "startup/CViewerOptions.h"

#include "platform/FromCommandLine.h"

#include <wx/intl.h>

namespace {

wxString FromArgument(const std::string& argument)
{
    return Quire::Viewer::FromCommandLine(argument.c_str());
}

} // namespace

CViewerOptions CViewerOptions::Parse(const std::vector<std::string>& args, const char* traceFromEnvironment)
{
    CViewerOptions options;
    // Stored before the loop, so a --trace on the command line replaces the value from the
    // environment.
    if (traceFromEnvironment)
        options.m_strTrace = FromArgument(traceFromEnvironment);

    // Marks the result as a usage error and returns a copy of it; fields already filled from
    // earlier arguments keep their values.
    auto fail = [&options](const wxString& error) {
        options.m_action = EAction::UsageError;
        options.m_error = error.utf8_string();
        return options;
    };

    // Set by a bare "--": later arguments skip every option test, so a book whose name starts with
    // a dash can still be given.
    bool onlyBookFollows = false;
    bool forget = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!onlyBookFollows && arg == "--") {
            onlyBookFollows = true;
            continue;
        }
        // Returns at once, so later arguments go unchecked: "--help --bogus" shows the help, while
        // "--bogus --help" is a usage error.
        if (!onlyBookFollows && (arg == "--help" || arg == "-h")) {
            options.m_action = EAction::Help;
            return options;
        }
        if (!onlyBookFollows && (arg == "--version" || arg == "-V")) {
            options.m_action = EAction::Version;
            return options;
        }
        if (!onlyBookFollows && arg == "--library") {
            options.m_bLibrary = true;
            continue;
        }
        if (!onlyBookFollows && arg == "--forget") {
            forget = true;
            continue;
        }
        if (!onlyBookFollows && arg.rfind("--", 0) == 0) {
            // Splits at the first equals sign only: "--trace=a=b" gives the name "--trace" and the
            // value "a=b". Without one, find returns npos and substr yields the whole argument.
            const size_t equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            if (name != "--trace" && name != "--encoding")
                return fail(wxString::Format(_("unknown option %s"), wxString::FromUTF8(name)));
            // The value follows the equals sign or is the next argument, which ++i consumes
            // whatever it looks like, even if it starts with dashes.
            std::string value;
            if (equals != std::string::npos)
                value = arg.substr(equals + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                return fail(wxString::Format(_("%s needs a value"), wxString::FromUTF8(name)));
            if (value.empty())
                return fail(wxString::Format(_("%s needs a value"), wxString::FromUTF8(name)));
            (name == "--trace" ? options.m_strTrace : options.m_strEncoding) = FromArgument(value);
            continue;
        }
        // The size test lets a lone "-" through as a book name.
        if (!onlyBookFollows && arg.size() > 1 && arg[0] == '-')
            return fail(wxString::Format(_("unknown option %s"), wxString::FromUTF8(arg)));
        if (!options.m_strBook.empty())
            return fail(_("only one book can be opened"));
        options.m_strBook = FromArgument(arg);
    }
    // Tested before the --forget rule, so "--library --forget" reports this error and not the lack
    // of a book.
    if (options.m_bLibrary && (!options.m_strBook.empty() || forget))
        return fail(wxString::Format(_("%s opens no book"), wxS("--library")));
    if (forget) {
        if (options.m_strBook.empty())
            return fail(wxString::Format(_("%s needs a book"), wxS("--forget")));
        options.m_action = EAction::Forget;
    }
    return options;
}

std::string CViewerOptions::UsageText()
{
    // TRANSLATORS: the option names and the words in capitals stay as they are.
    return _("usage: quire-viewer [--trace FILE] [--encoding NAME] [BOOK]\n"
             "       quire-viewer [--trace FILE] --library\n"
             "       quire-viewer --forget BOOK\n")
        .utf8_string();
}

std::string CViewerOptions::HelpText()
{
    // Both parts are already UTF-8 std::strings when joined.
    return UsageText() + "\n"
           + _("Shows a packaged electronic book: its start page in one maximised window,\n"
               "serving the requests its pages make.\n"
               "\n"
               "BOOK             the book's folder, or the book's own viewer program in it\n"
               "                 (e.g. /media/cdrom/Reader.exe); without BOOK, the book is\n"
               "                 the folder this program lies in, and an installed viewer\n"
               "                 shows the library of books read before\n"
               "--trace FILE     append what the viewer does to FILE, one JSON object per\n"
               "                 line (also QUIRE_VIEWER_TRACE=FILE)\n"
               "--encoding NAME  decode pages that declare no charset with NAME (e.g. CP949,\n"
               "                 windows-1252) instead of the legacy code page of the locale\n"
               "--library        show the library of books read before, wherever this\n"
               "                 program lies\n"
               "--forget BOOK    remove what the book's pages saved (storage, cookies, the\n"
               "                 player's shared objects, caches) and exit\n"
               "--help           show this help\n"
               "--version        show the version\n")
                 .utf8_string();
}
