// Text that movies load (LoadVars, XML, loadVariables) in the book's code
// page: Flash Player read it so on the Windows the books were made for
// (System.useCodepage), and the player we ship reads UTF-8. Text the player
// fetches from the book that is not valid UTF-8 reaches it decoded from the
// book's code page; valid UTF-8 and whatever is not text (movies, images,
// sound, video, the player's own files) go as they came.

var TEXT = /^text\/|xml|json|x-www-form-urlencoded|octet-stream/i;

// What the player is given of `bytes` (an ArrayBuffer) as UTF-8 text: the
// bytes themselves where they are valid UTF-8, their text decoded from the
// code page otherwise; null where they go as they are, unmarked: bytes that
// hold a zero (no text does), or a code page the engine does not know.
compat.movieText = function (bytes, charset) {
  var view = new Uint8Array(bytes);
  if (view.indexOf(0) >= 0) return null;
  try {
    new TextDecoder('utf-8', { fatal: true }).decode(view);
    return bytes;
  } catch (notUtf8) {
    try {
      return new TextDecoder(charset).decode(view);
    } catch (unknown) {
      return null;
    }
  }
};

// The player's fetch of a book's text file (by its type: text, XML, or
// unknown) answers the text in UTF-8, so marked: the player reads the mark
// where the movie sets System.useCodepage (the scripting block sets it for
// movies of version 5, which Flash Player read in the code page); `isBook(url)`
// tells the book's addresses.
compat.decodeMovieText = function (window, charset, isBook) {
  var pageFetch = window.fetch;
  window.fetch = function fetch(input) {
    var answer = pageFetch.apply(this, arguments);
    return answer.then(function (response) {
      var type = response.headers.get('Content-Type') || '';
      if (!response.ok || !isBook(response.url) || !TEXT.test(type)) return response;
      return response.arrayBuffer().then(function (bytes) {
        var text = compat.movieText(bytes, charset);
        var headers = new window.Headers(response.headers);
        if (text !== null) headers.set('Content-Type', type.replace(/;.*$/, '') + '; charset=utf-8');
        var made = new window.Response(text !== null ? text : bytes,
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
