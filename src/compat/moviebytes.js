// The byte counts a movie reads of itself, as the file on disk gives them.
// The scheme serves a movie with blocks of its own, uncompressed and its
// old strings converted, and says so in the answer's Quire-Movie-Bytes
// header ("<the file's declared length> <its size> <the served movie's
// declared length> <its size>"); the movie's own block (src/movie/
// CByteCountBlock) hands each count the player makes to __quire_movieBytes,
// which answers the file's. The player counts getBytesTotal and
// getBytesLoaded in the movie's declared length, getProgress and
// onLoadProgress in the bytes it fetched.

// The served movies of a page, by address: record() what the scheme says of
// each, answer() the count the file would have given.
compat.movieByteCounts = function () {
  var movies = {};
  function key(url) {
    return String(url).replace(/#.*$/, '');
  }
  function record(url, header) {
    var counts = /^(\d+) (\d+) (\d+) (\d+)$/.exec(header || '');
    if (!counts) return;
    movies[key(url)] = { fileLength: Number(counts[1]), fileSize: Number(counts[2]),
                         servedLength: Number(counts[3]), servedSize: Number(counts[4]) };
  }
  // `kind` "total" and "loaded" count in the declared length, "size" (the
  // whole movie) and "progress" (the part loaded) in the bytes fetched; a
  // count of another movie (a clip inside, whose length is its own) or of a
  // movie served as it is stays the player's.
  function answer(url, kind, count, total) {
    var movie = Object.prototype.hasOwnProperty.call(movies, key(url)) ? movies[key(url)] : null;
    if (!movie || typeof count !== 'number') return count;
    switch (String(kind)) {
    case 'total':
      return count === movie.servedLength ? movie.fileLength : count;
    case 'loaded':
      if (total !== movie.servedLength) return count;
      if (count >= total) return movie.fileLength;
      // The served movie's own blocks lie in its first frame, which the
      // player has read before any count is asked.
      return Math.max(0, Math.min(movie.fileLength, count - (movie.servedLength - movie.fileLength)));
    case 'size':
      return count === movie.servedSize ? movie.fileSize : count;
    case 'progress':
      if (total !== movie.servedSize) return count;
      return count >= total ? movie.fileSize : Math.floor(count * movie.fileSize / movie.servedSize);
    default:
      return count;
    }
  }
  return { record: record, answer: answer };
};

compat.onInstall('movieBytes', function (window) {
  var counts = compat.movieByteCounts();
  var pageFetch = window.fetch;
  window.fetch = function fetch() {
    return pageFetch.apply(this, arguments).then(function (response) {
      counts.record(response.url, response.headers.get('Quire-Movie-Bytes'));
      return response;
    });
  };
  compat.defineValue(window, '__quire_movieBytes', function (url, kind, count, total) {
    try {
      return counts.answer(new URL(String(url), window.location.href).href, kind, count, total);
    } catch (notAnAddress) {
      return count;
    }
  });
});
