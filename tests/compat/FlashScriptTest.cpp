/*
 * Runs the viewer's Flash scripts in a script engine without a browser and checks what they tell a
 * page, how FSCommand calls reach it, and how the player is configured, given fonts and loaded.
 * Where a test needs a page, document, player or fetch, it builds a fake as a script global with
 * Run, then calls a compat function and compares the result as text with Evaluate. GoogleTest
 * makes a new fixture for each test, so globals start anew there. Inside one test they pass from
 * call to call, so the order of the calls matters.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

class FlashScriptTest : public testing::Test {
protected:
    FlashScriptTest() : m_engine({"parts.js", "events.js", "activex.js", "flash.js", "player.js"}) {}
    CompatScriptEngine m_engine;
};

TEST_F(FlashScriptTest, DetectionFindsThePlayerBesideTheEnginesPlugins)
{
    // The plugin handed in stands for what the engine lists by itself. It must keep index 0, with
    // the Flash entry after it, and the globals set here serve the checks below.
    m_engine.Run("var pdf = {name: 'PDF Viewer', filename: 'internal-pdf-viewer'};"
                 "var lists = compat.flashPluginLists([pdf], [{type: 'application/pdf'}]);"
                 "var plugins = lists.plugins, types = lists.mimeTypes;");
    // One given plugin and one added make 2, and the index and item() must both reach the added
    // one.
    EXPECT_EQ(
        m_engine.Evaluate("[plugins.length, plugins[0].name, plugins[1].name, plugins.item(1).filename].join('|')"),
        "2|PDF Viewer|Shockwave Flash|ruffle.js");
    // SWFObject's test and its reading of the version.
    EXPECT_EQ(m_engine.Evaluate("typeof plugins['Shockwave Flash'] == 'object' &&"
                                "plugins['Shockwave Flash'].description.replace(/^.*\\s+(\\S+\\s+\\S+$)/, '$1')"),
              "32.0 r0");
    // One given type and two Flash types make 3, with the given one still first. enabledPlugin is
    // compared with ===, so an equal copy of the plugin entry would fail.
    EXPECT_EQ(
        m_engine.Evaluate("var flash = types['application/x-shockwave-flash'];"
                          "[types.length, flash.suffixes, flash.enabledPlugin === plugins.namedItem('Shockwave Flash'),"
                          " types.namedItem('application/futuresplash').suffixes, types[0].type].join('|')"),
        "3|swf|true|spl|application/pdf");
    // The player's own test for a Flash plugin other than itself.
    EXPECT_EQ(m_engine.Evaluate("plugins.namedItem('Shockwave Flash').filename !== 'ruffle.js'"), "false");
    // A for-in loop must meet just the two indices. Names, length, item and namedItem have to stay
    // non-enumerable, or a page that loops over the plugins would take them for entries.
    EXPECT_EQ(m_engine.Evaluate("var names = []; for (var key in plugins) names.push(key); names.join()"), "0,1");
}

TEST_F(FlashScriptTest, ASecondFlashEntryIsNotListed)
{
    // A Flash plugin and its type that are already listed give way to the player's: 1 plugin
    // rather than 2, and 2 types rather than 3. The file name tells which of the two entries
    // stayed.
    EXPECT_EQ(m_engine.Evaluate("var lists = compat.flashPluginLists([{name: 'Shockwave Flash', filename: 'old.so'}],"
                                "  [{type: 'application/x-shockwave-flash'}]);"
                                "[lists.plugins.length, lists.plugins[0].filename, lists.mimeTypes.length].join()"),
              "1,ruffle.js,2");
}

// A page with <script for event> blocks (as attribute maps) and functions.
const char FAKE_PAGE[] = R"JS(
var calls = [];
function block(attributes, text) {
  return {text: text, getAttribute: function (name) { return name in attributes ? attributes[name] : null; }};
}
var scripts = [];
var page = {
  document: {querySelectorAll: function (selector) { return selector === 'script[for][event]' ? scripts : []; }},
  setTimeout: function (f) { calls.push('later'); },
  movie_DoFSCommand: function (command, args) { calls.push('DoFSCommand ' + command + ' ' + args); },
};
)JS";

TEST_F(FlashScriptTest, FsCommandReachesDoFsCommandWithoutABlock)
{
    m_engine.Run(FAKE_PAGE);
    // `scripts` holds no block here, so the command goes to the page function named after the
    // movie's id, "movie" plus "_DoFSCommand", with command and argument passed on.
    EXPECT_EQ(m_engine.Evaluate("compat.dispatchFsCommand(page, 'movie', 'next', 3); calls.join('; ')"),
              "DoFSCommand next 3");
    // The page has no other_DoFSCommand, and the command is then dropped in silence. A length of 0
    // also rules out the 'later' that the fake setTimeout would note for a postponed error.
    EXPECT_EQ(m_engine.Evaluate("calls = []; compat.dispatchFsCommand(page, 'other', 'next', ''); calls.length"), "0");
}

TEST_F(FlashScriptTest, FsCommandRunsTheMoviesBlocksInstead)
{
    m_engine.Run(FAKE_PAGE);
    // Two of the five blocks match. 'Movie' and ' movie ' show that case and outer spaces in `for`
    // do not count, and fscommand(what) that the case of the event name does not either. Parameter
    // names are the block's own. The VBScript block, the one for another movie and the onclick one
    // must not run.
    m_engine.Run(
        "scripts.push(block({for: 'Movie', event: 'FSCommand(command, args)'}, \"calls.push('block ' + command + ' ' + args)\"),"
        "  block({for: 'movie', event: 'FSCommand(c,a)', language: 'VBScript'}, 'call movie_DoFSCommand(c, a)'),"
        "  block({for: 'other', event: 'FSCommand(c,a)'}, \"calls.push('other')\"),"
        "  block({for: 'movie', event: 'onclick'}, \"calls.push('click')\"),"
        "  block({for: ' movie ', event: 'fscommand(what)'}, \"calls.push('second ' + what)\"));");
    // The blocks run in page order. No "DoFSCommand quit" appears although the page has
    // movie_DoFSCommand, because a matching block takes the function's place; running both would
    // handle the command twice.
    EXPECT_EQ(m_engine.Evaluate("compat.dispatchFsCommand(page, 'movie', 'quit', ''); calls.join('; ')"),
              "block quit ; second quit");
}

TEST_F(FlashScriptTest, TheMoviesFsCommandReachesThePageOnceThePlayersFrameIsDone)
{
    m_engine.Run(FAKE_PAGE);
    // getAttribute answers null, so the id is what leads to movie_DoFSCommand. hookFsCommand has
    // to give the player the onFSCommand that is called below.
    m_engine.Run("var player = {id: 'movie', getAttribute: function () { return null; }};"
                 "compat.hookFsCommand(player, page);");
    // The player's call returns before the handler runs; the handler runs
    // when the script that the player ran in has ended.
    EXPECT_EQ(m_engine.Evaluate("player.onFSCommand('next', 3); calls.length"), "0");
    // This needs its own Evaluate, since the script before it had to end first. The fake
    // setTimeout drops its function and notes 'later', so the handler cannot have come by way of
    // page.setTimeout.
    EXPECT_EQ(m_engine.Evaluate("calls.join('; ')"), "DoFSCommand next 3");
}

TEST_F(FlashScriptTest, AHandlerThatThrowsThrowsLaterNotIntoThePlayer)
{
    m_engine.Run(FAKE_PAGE);
    // The dispatch must return normally for calls.join() to be reached. The failure is handed to
    // page.setTimeout, whose fake notes 'later' without running the function, so the error does
    // not surface in this test.
    EXPECT_EQ(m_engine.Evaluate("page.movie_DoFSCommand = function () { throw new Error('page fault'); };"
                                "compat.dispatchFsCommand(page, 'movie', 'go', ''); calls.join()"),
              "later");
}

TEST_F(FlashScriptTest, ThePlayerPlaysAtOnceFromTheViewersFolderAndMayCallThePage)
{
    // The page's logLevel survives while its autoplay 'auto' is overruled by 'on'.
    // preferredRenderer is tested with `in`, so a key that is present but undefined would fail
    // too.
    EXPECT_EQ(m_engine.Evaluate(
                  "var config = compat.playerConfig({logLevel: 'info', autoplay: 'auto'}, 'quire-book:///v/', '');"
                  "[config.autoplay, config.unmuteOverlay, config.splashScreen, config.allowScriptAccess,"
                  " config.openUrlMode, config.publicPath, config.logLevel, 'preferredRenderer' in config]"
                  ".join()"),
              "on,hidden,false,true,allow,quire-book:///v/,info,false");
    EXPECT_EQ(m_engine.Evaluate("compat.playerConfig({}, 'quire-book:///v/', 'canvas').preferredRenderer"), "canvas");
}

TEST_F(FlashScriptTest, PlayerGetsTheDesktopFontsForDeviceText)
{
    m_engine.Run("var fonts = {sources: ['quire-book:///v/fonts/sans.ttf', 'quire-book:///v/fonts/serif.ttf'],"
                 "             defaults: {sans: ['NanumGothic'], serif: ['NanumMyeongjo', '나눔명조']}};"
                 "var config = compat.playerConfig({}, 'quire-book:///v/', '', fonts);");
    EXPECT_EQ(m_engine.Evaluate("config.fontSources.join()"),
              "quire-book:///v/fonts/sans.ttf,quire-book:///v/fonts/serif.ttf");
    // JSON text keeps the order of keys and lists, so this also pins the order in which the serif
    // fonts are named.
    EXPECT_EQ(m_engine.Evaluate("JSON.stringify(config.defaultFonts)"),
              "{\"sans\":[\"NanumGothic\"],\"serif\":[\"NanumMyeongjo\",\"나눔명조\"]}");
    // The player's copy is its own: a page cannot change the viewer's list.
    EXPECT_EQ(m_engine.Evaluate("config.fontSources.push('x'); fonts.sources.length"), "2");
    // Without fonts the player keeps its own settings.
    EXPECT_EQ(
        m_engine.Evaluate("var none = compat.playerConfig({}, 'quire-book:///v/', '', {sources: [], defaults: {}});"
                          "'fontSources' in none || 'defaultFonts' in none"),
        "false");
}

// A page of the book at quire-book:///book/lesson/ holding `elements`, each
// {name, attributes, params}, in a script engine without the browser's URL.
const char* const BOOK_PAGE =
    "function URL(address, base) {"
    "  var full = /^[a-z-]+:/.test(address) ? address : base.replace(/[^/]*$/, '') + address;"
    "  var parts = /^([a-z-]+:)(\\/\\/[^/]*)?([^?#]*)/.exec(full);"
    "  var path = [];"
    "  parts[3].split('/').forEach(function (step) { if (step === '..') path.pop(); else path.push(step); });"
    "  this.protocol = parts[1]; this.pathname = path.join('/');"
    "}"
    "function element(name, attributes, params) {"
    "  return {nodeName: name, getAttribute: function (key) { return attributes[key] || null; },"
    "          querySelector: function () {"
    "            return params ? {getAttribute: function () { return params; }} : null; }};"
    "}"
    "function pageOf(elements) {"
    "  return {baseURI: 'quire-book:///book/lesson/page.htm', location: {protocol: 'quire-book:'},"
    "          querySelectorAll: function () { return elements; }};"
    "}";

TEST_F(FlashScriptTest, FontsAreAskedForWithTheBookMoviesOfThePage)
{
    m_engine.Run(BOOK_PAGE);
    // Addresses are resolved against the page: '../media/Intro.SWF?v=2' leaves /book/lesson/ for
    // /book/media/, loses its query and, percent-encoded, becomes %2Fbook%2Fmedia%2FIntro.SWF. The
    // extension counts in either case, and the name keeps its spelling. A movie met twice is named
    // once.
    const struct {
        const char* elements;
        const char* query;
    } cases[] = {
        {"[]", ""},
        {"[element('OBJECT', {data: 'quiz.swf'}), element('EMBED', {src: '../media/Intro.SWF?v=2'})]",
         "?movie=%2Fbook%2Flesson%2Fquiz.swf&movie=%2Fbook%2Fmedia%2FIntro.SWF"},
        // A movie named by its param, twice; a media player is no movie.
        {"[element('OBJECT', {classid: 'clsid:D27CDB6E-AE6D-11cf-96B8-444553540000'}, 'quiz.swf'),"
         " element('RUFFLE-OBJECT', {data: 'quiz.swf'}),"
         " element('OBJECT', {classid: 'clsid:6BF52A52-394A-11d3-B153-00C04F79FAA6', data: 'talk.wmv'})]",
         "?movie=%2Fbook%2Flesson%2Fquiz.swf"},
        // A movie of the web: the scheme cannot tell, so the font comes.
        {"[element('EMBED', {src: 'quiz.swf'}), element('EMBED', {src: 'http://example.com/a.swf'})]", ""},
    };
    // The row's text is pasted in as source, so pageOf receives real objects. It is printed on
    // failure because the rows share this one check.
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("compat.movieFontQuery(pageOf(") + c.elements + "))"), c.query)
            << c.elements;
}

TEST_F(FlashScriptTest, FontsAreFetchedOncePerPageBeforeThePlayerAsks)
{
    m_engine.Run(BOOK_PAGE);
    // `movies` is the very array that the document's querySelectorAll returns, so a later push
    // changes the page. prefetchFonts has to replace page.fetch, which `ask` looks up at each
    // call, or the two requests for sans.ttf would both be recorded. `got` is filled by index, so
    // it keeps the order of asking whichever promise settles first.
    m_engine.Run(
        "var requests = [];"
        "var movies = [];"
        "function FakeResponse(bytes) { this.bytes = bytes; this.ok = true; }"
        "FakeResponse.prototype.arrayBuffer = function () { return Promise.resolve(this.bytes); };"
        "var page = {Response: FakeResponse, document: pageOf(movies), fetch: function (url) {"
        "  requests.push(url);"
        "  return url === 'missing.ttf' ? Promise.reject(new Error('no')) : Promise.resolve(new FakeResponse('bytes of ' + url));"
        "}};"
        "compat.prefetchFonts(page, ['sans.ttf', 'missing.ttf']);"
        "var got = [];"
        "function ask(urls) {"
        "  urls.forEach(function (url, index) {"
        "    page.fetch(url).then(function (response) { return response.arrayBuffer(); })"
        "      .then(function (bytes) { got[index] = bytes; }, function () { got[index] = 'failed'; });"
        "  });"
        "}"
        "ask(['sans.ttf', 'sans.ttf', 'movie.swf', 'missing.ttf']);");
    // Two movies get the font from the one early request; another file, and
    // a font whose early request failed, are asked for as the page would.
    EXPECT_EQ(m_engine.Evaluate("requests.join()"), "sans.ttf,missing.ttf,movie.swf,missing.ttf");
    // The promise callbacks fill `got`, so it is read in a later call than the one that asked.
    EXPECT_EQ(m_engine.Evaluate("got.join('|')"), "bytes of sans.ttf|bytes of sans.ttf|bytes of movie.swf|failed");
    // A movie inserted later asks again, naming the movies then in the page.
    m_engine.Run("movies.push(element('EMBED', {src: 'late.swf'})); got = []; ask(['sans.ttf']);");
    // slice(4) skips the four requests checked above. The early request was made for a page
    // without movies and named none; now late.swf resolves to /book/lesson/late.swf and is named
    // in the query.
    EXPECT_EQ(m_engine.Evaluate("requests.slice(4).join()"), "sans.ttf?movie=%2Fbook%2Flesson%2Flate.swf");
    EXPECT_EQ(m_engine.Evaluate("got.join('|')"), "bytes of sans.ttf?movie=%2Fbook%2Flesson%2Flate.swf");
}

TEST_F(FlashScriptTest, ThePlayerIsConfiguredAndLoadedAsItIsInstalled)
{
    // The fakes must be in place before Install: the script element is appended to this head, and
    // `added` keeps its address.
    m_engine.Run("var added = [];"
                 "window.document = {head: {appendChild: function (node) { added.push(node.src); }},"
                 "                   createElement: function () { return {}; },"
                 "                   getElementsByTagName: function () { return []; }};"
                 "compat.watchInsertions = function () {};");
    m_engine.Install("player");
    // A single entry means that the player's script is added once.
    EXPECT_EQ(m_engine.Evaluate("added.join()"), "quire-book:///viewer/ruffle/ruffle.js");
    // publicPath is the folder of the script above, with its closing slash. The fake head loads
    // nothing, so the configuration has to be there before ruffle.js has run.
    EXPECT_EQ(m_engine.Evaluate("window.RufflePlayer.config.publicPath"), "quire-book:///viewer/ruffle/");
}

} // namespace
