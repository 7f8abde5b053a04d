// Text that movies load (LoadVars, XML, loadVariables) in the book's code
// page: Flash Player read it so on the Windows the books were made for
// (System.useCodepage, which the scripting block sets for movies of version
// 5), and the player we ship reads UTF-8. Text the player fetches from the
// book reaches it as Korean Windows' Flash read it where it can be in the
// book's code page; text that cannot be, and whatever is not text (movies,
// images, sound, video, the player's own files), go as they came, and the
// player reads them as it decides (under System.useCodepage it guesses the
// encoding of text that names none, as it would for any page).

var TEXT = /^text\/|xml|json|x-www-form-urlencoded|octet-stream/i;
// Byte order marks: Flash read such text as Unicode whatever the code page.
var BYTE_ORDER_MARK = /^(\xEF\xBB\xBF|\xFF\xFE|\xFE\xFF)/;

// The text of `view` in `charset`; null where the bytes are not text in it,
// or the engine does not know it.
function decodes(charset, view) {
  try {
    return new TextDecoder(charset, { fatal: true }).decode(view);
  } catch (notThat) {
    return null;
  }
}

// What the player is given of `bytes` (an ArrayBuffer): {body, charset},
// the body what the response carries and the charset its mark, or null
// where the bytes go as they came, unmarked (bytes that hold a zero, as no
// text does, or open with a byte order mark; bytes the code page cannot
// read):
// - text in the code page that is not UTF-8 goes decoded, marked UTF-8, so
//   that every loader of the player reads it so;
// - UTF-8 text that the code page reads too goes as it is, marked with the
//   code page: the player reads it in the code page where the movie asked
//   for it (System.useCodepage), as Flash did, and as UTF-8 otherwise;
// - ASCII and UTF-8 text that the code page cannot read go marked UTF-8;
// - UTF-8 text that the code page reads too, asked for by LoadVars or XML
//   under System.useCodepage (`inCodePageWanted`), goes read in the code
//   page: those read UTF-8 whatever the mark says.
compat.movieText = function (bytes, charset, inCodePageWanted) {
  var view = new Uint8Array(bytes);
  if (view.indexOf(0) >= 0) return null;
  var head = String.fromCharCode.apply(null, view.subarray(0, 3));
  if (BYTE_ORDER_MARK.test(head)) return null;
  var inCodePage = decodes(charset, view);
  var utf8 = decodes('utf-8', view);
  var ascii = view.every(function (byte) { return byte < 0x80; });
  if (utf8 === null || (inCodePageWanted && inCodePage !== null && !ascii))
    return inCodePage === null ? null : { body: inCodePage, charset: 'utf-8' };
  return { body: bytes, charset: inCodePage !== null && !ascii ? charset : 'utf-8' };
};

// The addresses LoadVars and XML load under System.useCodepage, as the
// movie's block (src/movie/CLoadedTextBlock) tells them: tell() one;
// take() says whether an answer is for one, once for each telling.
compat.codePageLoads = function () {
  var told = {};
  function key(url) {
    return String(url).replace(/#.*$/, '');
  }
  function tell(url) {
    told[key(url)] = (told[key(url)] || 0) + 1;
  }
  function take(url) {
    if (!told[key(url)]) return false;
    told[key(url)] -= 1;
    return true;
  }
  return { tell: tell, take: take };
};

// The player's fetch of a book's text file (by its type: text, XML, or
// unknown) answers as compat.movieText says; `isBook(url)` tells the book's
// addresses.
compat.decodeMovieText = function (window, charset, isBook) {
  var loads = compat.codePageLoads();
  // The block gives the address as the movie wrote it, and level 0's,
  // against which the player resolves it.
  compat.defineValue(window, '__quire_codePageText', function (url, base) {
    try {
      loads.tell(new window.URL(String(url), String(base)).href);
    } catch (notAnAddress) {
      // The player loads nothing from it either.
    }
  });
  var pageFetch = window.fetch;
  window.fetch = function fetch(input) {
    var answer = pageFetch.apply(this, arguments);
    return answer.then(function (response) {
      var type = response.headers.get('Content-Type') || '';
      var inCodePageWanted = loads.take(response.url);
      if (!response.ok || !isBook(response.url) || !TEXT.test(type)) return response;
      return response.arrayBuffer().then(function (bytes) {
        var text = compat.movieText(bytes, charset, inCodePageWanted);
        var headers = new window.Headers(response.headers);
        if (text !== null) headers.set('Content-Type', type.replace(/;.*$/, '') + '; charset=' + text.charset);
        var made = new window.Response(text !== null ? text.body : bytes,
                                       { status: response.status, statusText: response.statusText, headers: headers });
        Object.defineProperty(made, 'url', { value: response.url });
        return made;
      });
    });
  };
};

compat.onInstall('movieText', function (window) {
  var charset = compat.settings.textCharset;
  if (!charset) return;
  var player = compat.settings.playerUrl;
  compat.decodeMovieText(window, charset, function (url) {
    return /^quire-book:/.test(url) && url.indexOf(player) !== 0;
  });
});
