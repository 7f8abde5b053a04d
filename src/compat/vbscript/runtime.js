// What translated VBScript runs on: the language's values and operators
// (Empty, Null and Nothing, True as -1, numbers and strings that convert
// into one another, dates), its functions, Err, and names and members found
// regardless of letter case, as VBScript found them through IE's objects.
//
// compat.vbRuntime(window, host) makes the runtime of one page; `host`
// gives what reaches beyond the script: messageBox(text, buttons, title)
// answering a button's number, inputBox(prompt, title, default) answering
// the text or null, createObject(progId), write(document, text) (true where
// it keeps a block's document.write), handler(text) (a function running
// the VBScript statements of `text`) and warn(text).

compat.vbRuntime = function (window, host) {
  var document = window.document;
  var korean = /^ko/i.test(compat.settings.language || '');
  var Null = Object.freeze({ toString: function () { return ''; } });

  function vbError(number, description) {
    var error = compat.ieError(number, description);
    compat.defineValue(error, 'vbNumber', number);
    return error;
  }
  function typeMismatch(what) { return vbError(13, 'Type mismatch' + (what ? ": '" + what + "'" : '')); }
  function objectRequired(what) { return vbError(424, 'Object required' + (what ? ": '" + what + "'" : '')); }
  function invalidCall() { return vbError(5, 'Invalid procedure call or argument'); }

  var Err = {};
  var errState = { number: 0, description: '', source: '' };
  compat.defineAccessor(Err, 'Number', function () { return errState.number; }, function (v) { errState.number = num(v); });
  compat.defineAccessor(Err, 'Description', function () { return errState.description; }, function (v) { errState.description = str(v); });
  compat.defineAccessor(Err, 'Source', function () { return errState.source; }, function (v) { errState.source = str(v); });
  compat.defineValue(Err, 'Clear', function Clear() { errState = { number: 0, description: '', source: '' }; });
  compat.defineValue(Err, 'Raise', function Raise(number, source, description) {
    var error = vbError(num(number), description === undefined ? 'Unknown runtime error' : str(description));
    error.vbSource = source === undefined ? '' : str(source);
    throw error;
  });
  // The fault of a statement that On Error Resume Next passed over.
  compat.defineValue(Err, 'take', function (error) {
    var number = error && error.vbNumber;
    if (number === undefined && error && typeof error.number === 'number') {
      // IE's script errors carried VBScript's own numbers in the low word.
      number = (error.number & 0xffff0000) === (0x800a0000 | 0) ? error.number & 0xffff : error.number;
    }
    if (number === undefined) number = error instanceof window.TypeError ? 424 : error instanceof window.RangeError ? 28 : 5;
    errState = {
      number: number,
      description: String(error && (error.description || error.message) || error),
      source: error && error.vbSource !== undefined ? error.vbSource : 'Microsoft VBScript runtime error',
    };
  });

  // ---- values ----

  var OLE_EPOCH = Date.UTC(1899, 11, 30);
  var DAY = 86400000;
  // A date as VBScript counts it: days since 30 December 1899, local time.
  function oleOf(date) {
    var local = Date.UTC(date.getFullYear(), date.getMonth(), date.getDate(), date.getHours(), date.getMinutes(),
                         date.getSeconds(), date.getMilliseconds());
    return (local - OLE_EPOCH) / DAY;
  }
  function dateOfOle(days) {
    var utc = new Date(OLE_EPOCH + Math.round(days * DAY));
    return new Date(utc.getUTCFullYear(), utc.getUTCMonth(), utc.getUTCDate(), utc.getUTCHours(), utc.getUTCMinutes(),
                    utc.getUTCSeconds());
  }
  function isDate(v) { return v instanceof window.Date || v instanceof Date; }

  function numericText(text) {
    var trimmed = text.trim();
    if (trimmed === '') return null;
    if (/^&h[0-9a-f]+$/i.test(trimmed)) return parseInt(trimmed.slice(2), 16);
    var value = Number(trimmed);
    return isNaN(value) ? null : value;
  }

  function num(v) {
    if (typeof v === 'number') return v;
    if (v === undefined) return 0;
    if (typeof v === 'boolean') return v ? -1 : 0;
    if (typeof v === 'string') {
      var value = numericText(v);
      if (value === null) throw typeMismatch(v.length > 30 ? '' : '"' + v + '"');
      return value;
    }
    if (isDate(v)) return oleOf(v);
    if (v === Err) return errState.number;
    if (v === Null) throw vbError(94, 'Invalid use of Null');
    throw typeMismatch();
  }

  function bankers(x) {
    var rounded = Math.round(x);
    return Math.abs(x % 1) === 0.5 ? 2 * Math.round(x / 2) : rounded;
  }

  function numberText(n) {
    if (Number.isInteger(n) && Math.abs(n) < 1e15) return String(n);
    return String(Number(n.toPrecision(15))).replace('e', 'E');
  }

  function pad(n) { return n < 10 ? '0' + n : String(n); }
  function dateText(d) {
    var hasDate = !(d.getFullYear() === 1899 && d.getMonth() === 11 && d.getDate() === 30);
    var hasTime = d.getHours() + d.getMinutes() + d.getSeconds() > 0;
    var parts = [];
    if (hasDate) parts.push(korean ? d.getFullYear() + '-' + pad(d.getMonth() + 1) + '-' + pad(d.getDate())
                                   : d.getMonth() + 1 + '/' + d.getDate() + '/' + d.getFullYear());
    if (hasTime || !hasDate) parts.push(timeText(d, true));
    return parts.join(' ');
  }
  function timeText(d, seconds) {
    var hour = d.getHours() % 12 === 0 ? 12 : d.getHours() % 12;
    var clock = hour + ':' + pad(d.getMinutes()) + (seconds ? ':' + pad(d.getSeconds()) : '');
    if (korean) return (d.getHours() < 12 ? '오전 ' : '오후 ') + clock;
    return clock + (d.getHours() < 12 ? ' AM' : ' PM');
  }

  function str(v) {
    if (typeof v === 'string') return v;
    if (v === undefined || v === null || v === Null) return '';
    if (typeof v === 'boolean') return v ? 'True' : 'False';
    if (typeof v === 'number') return numberText(v);
    if (isDate(v)) return dateText(v);
    if (v === Err) return String(errState.number);
    return String(v);
  }

  function toDate(v) {
    if (isDate(v)) return v;
    if (typeof v === 'number') return dateOfOle(v);
    if (typeof v === 'string') {
      var parsed = parseDate(v);
      if (parsed) return parsed;
    }
    throw typeMismatch();
  }

  // Dates as books wrote them: "2003-01-31", "1/31/2003", "2003/01/31",
  // with or without a time ("14:05", "2:05:10 PM", "오후 2:05").
  function parseDate(text) {
    var match = /^\s*(?:(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})|(\d{1,2})[-/](\d{1,2})[-/](\d{2,4}))?\s*(?:(오전|오후)?\s*(\d{1,2}):(\d{2})(?::(\d{2}))?\s*(AM|PM|A|P)?)?\s*$/i.exec(text);
    if (!match || (!match[1] && !match[4] && !match[8])) return null;
    var year = 1899;
    var month = 12;
    var day = 30;
    if (match[1]) {
      year = +match[1]; month = +match[2]; day = +match[3];
    } else if (match[4]) {
      month = +match[4]; day = +match[5]; year = +match[6];
      if (year < 100) year += year < 30 ? 2000 : 1900;
    }
    var hour = match[8] ? +match[8] : 0;
    var afternoon = match[7] === '오후' || /^p/i.test(match[11] || '');
    var morning = match[7] === '오전' || /^a/i.test(match[11] || '');
    if (afternoon && hour < 12) hour += 12;
    if (morning && hour === 12) hour = 0;
    var date = new Date(year, month - 1, day, hour, match[9] ? +match[9] : 0, match[10] ? +match[10] : 0);
    return date.getMonth() === month - 1 ? date : null;
  }

  function bool(v) {
    if (typeof v === 'boolean') return v;
    if (v === undefined || v === Null || v === null) return false;
    if (typeof v === 'string') {
      if (/^\s*true\s*$/i.test(v)) return true;
      if (/^\s*false\s*$/i.test(v)) return false;
    }
    return num(v) !== 0;
  }

  // Comparison as VBScript made it: numbers with numbers (and with text that
  // reads as one), text with text, binary; Empty as 0 or "".
  function compare(a, b) {
    if (a === Null || b === Null) return null;
    if (a === Err) a = errState.number;
    if (b === Err) b = errState.number;
    if (isDate(a)) a = oleOf(a);
    if (isDate(b)) b = oleOf(b);
    if (typeof a === 'boolean') a = a ? -1 : 0;
    if (typeof b === 'boolean') b = b ? -1 : 0;
    if (a === undefined) a = typeof b === 'string' ? '' : 0;
    if (b === undefined) b = typeof a === 'string' ? '' : 0;
    if (typeof a === 'string' && typeof b === 'number') {
      var left = numericText(a);
      if (left === null) return 1;
      a = left;
    } else if (typeof a === 'number' && typeof b === 'string') {
      var right = numericText(b);
      if (right === null) return -1;
      b = right;
    }
    if (typeof a !== typeof b || (typeof a !== 'string' && typeof a !== 'number')) {
      if (a === b) return 0;
      throw typeMismatch();
    }
    return a < b ? -1 : a > b ? 1 : 0;
  }
  function comparing(test) {
    return function (a, b) {
      var order = compare(a, b);
      return order === null ? Null : test(order);
    };
  }

  function int32(v) {
    if (typeof v === 'boolean') return v ? -1 : 0;
    return bankers(num(v)) | 0;
  }
  function logical(bools, bits) {
    return function (a, b) {
      if (a === Null || b === Null) return Null;
      if (typeof a === 'boolean' && typeof b === 'boolean') return bools(a, b);
      if ((a === undefined || typeof a === 'boolean') && (b === undefined || typeof b === 'boolean')) {
        return bools(Boolean(a), Boolean(b));
      }
      return bits(int32(a), int32(b));
    };
  }

  function nullIn(a, b) { return a === Null || b === Null; }

  // ---- names and members, regardless of letter case ----

  var namesCache = new WeakMap(); // prototype -> {lower-case name: name}
  function namesOf(object) {
    var names = {};
    Object.getOwnPropertyNames(object).forEach(function (name) {
      var lower = name.toLowerCase();
      if (!(lower in names)) names[lower] = name;
    });
    return names;
  }
  function memberKey(object, name) {
    if (name in Object(object)) return name;
    var lower = name.toLowerCase();
    for (var level = Object(object), own = true; level; level = Object.getPrototypeOf(level), own = false) {
      var names;
      if (own) {
        names = namesOf(level);
      } else {
        names = namesCache.get(level);
        if (!names) namesCache.set(level, names = namesOf(level));
      }
      if (Object.prototype.hasOwnProperty.call(names, lower)) return names[lower];
    }
    return null;
  }

  // An element of the page by id or name in any case, as VBScript found one
  // by its bare name.
  function elementNamed(name, within) {
    var exact = document.getElementById(name);
    if (exact && !within) return exact;
    var quoted = '"' + name.replace(/["\\]/g, '\\$&') + '" i';
    try {
      return (within || document).querySelector('[id=' + quoted + '], [name=' + quoted + ']');
    } catch (error) {
      return null;
    }
  }

  function isCallable(v) { return typeof v === 'function'; }

  // The engine's interface objects (Document, Event, Image): VBScript named
  // the window's members (document, event) in any case, and never these.
  function isInterface(v) {
    return typeof v === 'function' && /^[A-Z]/.test(v.name || '') && /\[native code\]/.test(Function.prototype.toString.call(v));
  }
  function windowKey(name) {
    var key = memberKey(window, name);
    if (key === null || !isInterface(window[key])) return key;
    var lower = name.toLowerCase();
    for (var level = window; level; level = Object.getPrototypeOf(level)) {
      var other = Object.getOwnPropertyNames(level).filter(function (candidate) {
        return candidate !== key && candidate.toLowerCase() === lower;
      })[0];
      if (other !== undefined) return other;
    }
    return key;
  }

  var runtime = { Null: Null, Err: Err, globals: {} };

  // ---- the runtime's functions ----

  function arg(v, missing) { return v === undefined ? missing : v; }
  function dateOrNow(v) { return toDate(v); }

  function addToDate(interval, count, date) {
    var d = new Date(toDate(date).getTime());
    var n = Math.trunc(num(count));
    switch (str(interval).toLowerCase()) {
    case 'yyyy': d.setFullYear(d.getFullYear() + n); break;
    case 'q': d.setMonth(d.getMonth() + 3 * n); break;
    case 'm': d.setMonth(d.getMonth() + n); break;
    case 'y': case 'd': case 'w': d.setDate(d.getDate() + n); break;
    case 'ww': d.setDate(d.getDate() + 7 * n); break;
    case 'h': d.setHours(d.getHours() + n); break;
    case 'n': d.setMinutes(d.getMinutes() + n); break;
    case 's': d.setSeconds(d.getSeconds() + n); break;
    default: throw invalidCall();
    }
    return d;
  }

  function dateDifference(interval, first, second) {
    var a = toDate(first);
    var b = toDate(second);
    function days(d) { return Math.floor(oleOf(d)); }
    switch (str(interval).toLowerCase()) {
    case 'yyyy': return b.getFullYear() - a.getFullYear();
    case 'q': return Math.floor(b.getMonth() / 3) - Math.floor(a.getMonth() / 3) + 4 * (b.getFullYear() - a.getFullYear());
    case 'm': return b.getMonth() - a.getMonth() + 12 * (b.getFullYear() - a.getFullYear());
    case 'y': case 'd': return days(b) - days(a);
    case 'w': return Math.trunc((days(b) - days(a)) / 7);
    case 'ww': return Math.floor((days(b) - b.getDay()) / 7) - Math.floor((days(a) - a.getDay()) / 7);
    case 'h': return Math.floor(oleOf(b) * 24 + 1e-9) - Math.floor(oleOf(a) * 24 + 1e-9);
    case 'n': return Math.round(oleOf(b) * 1440) - Math.round(oleOf(a) * 1440);
    case 's': return Math.round(oleOf(b) * 86400) - Math.round(oleOf(a) * 86400);
    }
    throw invalidCall();
  }

  function grouped(digits) { return digits.replace(/\B(?=(\d{3})+(?!\d))/g, ','); }
  function formatNumber(value, decimals, leadingDigit, parens, group) {
    var n = num(value);
    var places = decimals === undefined || num(decimals) < 0 ? 2 : num(decimals);
    var text = Math.abs(n).toFixed(places);
    var whole = text.split('.')[0];
    var fraction = text.split('.')[1];
    if (group === undefined || bool(group)) whole = grouped(whole);
    if (whole === '0' && leadingDigit !== undefined && leadingDigit !== -2 && !bool(leadingDigit)) whole = '';
    text = whole + (fraction ? '.' + fraction : '');
    if (n < 0 && Number(text.replace(/,/g, '')) !== 0) text = parens !== undefined && bool(parens) ? '(' + text + ')' : '-' + text;
    return text;
  }

  var MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October',
                'November', 'December'];
  var DAYS = ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'];
  var KOREAN_DAYS = ['일', '월', '화', '수', '목', '금', '토'];

  function upperBound(array, dimension) {
    if (!Array.isArray(array)) throw typeMismatch('UBound');
    var level = array;
    for (var d = 1; d < arg(dimension, 1); d++) {
      if (!Array.isArray(level[0])) throw vbError(9, 'Subscript out of range');
      level = level[0];
    }
    return level.length - 1;
  }

  function textCompare(compareMode) { return compareMode !== undefined && num(compareMode) === 1; }

  function makeArray(bounds) {
    if (bounds.length === 0) return [];
    var length = num(bounds[0]) + 1;
    if (length < 0) throw vbError(9, 'Subscript out of range');
    var array = new Array(length);
    for (var i = 0; i < length; i++) array[i] = bounds.length > 1 ? makeArray(bounds.slice(1)) : undefined;
    // For Each goes through every item of an array of more dimensions.
    if (bounds.length > 1) compat.defineValue(array, 'vbDimensions', bounds.length);
    return array;
  }

  var BUILTINS = {
    msgbox: function (prompt, buttons, title) {
      return host.messageBox(str(prompt), num(arg(buttons, 0)), title === undefined ? null : str(title));
    },
    inputbox: function (prompt, title, defaultText) {
      var answer = host.inputBox(str(prompt), title === undefined ? null : str(title), str(defaultText));
      return answer === null || answer === undefined ? '' : String(answer);
    },
    createobject: function (progId) { return host.createObject(str(progId)); },
    getref: function (name) {
      var key = str(name).toLowerCase();
      var declared = runtime.globals[key];
      if (!declared || !isCallable(window[declared])) throw invalidCall();
      return function () { return window[declared].apply(this, arguments); };
    },
    isobject: function (v) {
      return v === null || (typeof v === 'object' && v !== Null && !Array.isArray(v) && !isDate(v)) || isCallable(v);
    },
    isarray: function (v) { return Array.isArray(v); },
    isempty: function (v) { return v === undefined; },
    isnull: function (v) { return v === Null; },
    isnumeric: function (v) {
      if (typeof v === 'number' || typeof v === 'boolean' || v === undefined) return true;
      return typeof v === 'string' && numericText(v) !== null;
    },
    isdate: function (v) { return isDate(v) || (typeof v === 'string' && parseDate(v) !== null); },
    typename: function (v) {
      if (v === undefined) return 'Empty';
      if (v === Null) return 'Null';
      if (v === null) return 'Nothing';
      if (typeof v === 'string') return 'String';
      if (typeof v === 'boolean') return 'Boolean';
      if (typeof v === 'number') return !Number.isInteger(v) ? 'Double' : Math.abs(v) < 32768 ? 'Integer' : 'Long';
      if (isDate(v)) return 'Date';
      if (Array.isArray(v)) return 'Variant()';
      if (v === Err) return 'Object';
      var type = Object.getPrototypeOf(v) && Object.getPrototypeOf(v).constructor;
      return type && type.name && type.name !== 'Object' ? type.name : 'Object';
    },
    vartype: function (v) {
      if (v === undefined) return 0;
      if (v === Null) return 1;
      if (typeof v === 'string') return 8;
      if (typeof v === 'boolean') return 11;
      if (typeof v === 'number') return !Number.isInteger(v) ? 5 : Math.abs(v) < 32768 ? 2 : 3;
      if (isDate(v)) return 7;
      if (Array.isArray(v)) return 8204;
      return 9;
    },
    len: function (v) { return v === Null ? Null : str(v).length; },
    left: function (s, n) { return s === Null ? Null : str(s).slice(0, Math.max(0, num(n))); },
    right: function (s, n) {
      if (s === Null) return Null;
      var text = str(s);
      return num(n) <= 0 ? '' : text.slice(Math.max(0, text.length - num(n)));
    },
    mid: function (s, start, length) {
      if (s === Null) return Null;
      if (num(start) < 1) throw invalidCall();
      var text = str(s).slice(num(start) - 1);
      return length === undefined ? text : text.slice(0, Math.max(0, num(length)));
    },
    instr: function (a, b, c, d) {
      var start = 1;
      if (c !== undefined) {
        start = num(a);
        a = b; b = c; c = d;
      }
      if (a === Null || b === Null) return Null;
      var text = str(a);
      var sought = str(b);
      if (start < 1) throw invalidCall();
      if (textCompare(c)) { text = text.toLowerCase(); sought = sought.toLowerCase(); }
      if (start > text.length && sought !== '') return 0;
      return text.indexOf(sought, start - 1) + 1;
    },
    instrrev: function (s, sought, start, compareMode) {
      var text = str(s);
      var find = str(sought);
      if (textCompare(compareMode)) { text = text.toLowerCase(); find = find.toLowerCase(); }
      var from = start === undefined || num(start) === -1 ? text.length : num(start);
      if (from > text.length) return 0;
      return text.lastIndexOf(find, from - find.length) + 1;
    },
    lcase: function (s) { return s === Null ? Null : str(s).toLowerCase(); },
    ucase: function (s) { return s === Null ? Null : str(s).toUpperCase(); },
    trim: function (s) { return s === Null ? Null : str(s).replace(/^ +| +$/g, ''); },
    ltrim: function (s) { return s === Null ? Null : str(s).replace(/^ +/, ''); },
    rtrim: function (s) { return s === Null ? Null : str(s).replace(/ +$/, ''); },
    replace: function (s, find, replacement, start, count, compareMode) {
      var text = str(s).slice(arg(start, 1) - 1);
      var sought = str(find);
      var by = str(replacement);
      var times = count === undefined ? -1 : num(count);
      if (sought === '') return text;
      var out = '';
      var at = 0;
      var haystack = textCompare(compareMode) ? text.toLowerCase() : text;
      var needle = textCompare(compareMode) ? sought.toLowerCase() : sought;
      for (;;) {
        var found = times === 0 ? -1 : haystack.indexOf(needle, at);
        if (found < 0) return out + text.slice(at);
        out += text.slice(at, found) + by;
        at = found + sought.length;
        times--;
      }
    },
    split: function (s, delimiter, count, compareMode) {
      var text = str(s);
      var by = delimiter === undefined ? ' ' : str(delimiter);
      if (text === '') return [];
      if (by === '') return [text];
      var parts = textCompare(compareMode) ? text.split(new RegExp(by.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'), 'i'))
                                          : text.split(by);
      var limit = count === undefined ? -1 : num(count);
      if (limit > 0 && parts.length > limit) parts = parts.slice(0, limit - 1).concat([parts.slice(limit - 1).join(by)]);
      return parts;
    },
    join: function (array, delimiter) {
      if (!Array.isArray(array)) throw typeMismatch('Join');
      return array.map(str).join(delimiter === undefined ? ' ' : str(delimiter));
    },
    filter: function (array, match, include, compareMode) {
      var keep = include === undefined || bool(include);
      var sought = textCompare(compareMode) ? str(match).toLowerCase() : str(match);
      return array.filter(function (item) {
        var text = textCompare(compareMode) ? str(item).toLowerCase() : str(item);
        return (text.indexOf(sought) >= 0) === keep;
      });
    },
    space: function (n) { return ' '.repeat(Math.max(0, num(n))); },
    string: function (n, character) {
      var c = typeof character === 'number' ? String.fromCharCode(character) : str(character).charAt(0);
      return c.repeat(Math.max(0, num(n)));
    },
    strreverse: function (s) { return str(s).split('').reverse().join(''); },
    strcomp: function (a, b, compareMode) {
      if (a === Null || b === Null) return Null;
      var left = textCompare(compareMode) ? str(a).toLowerCase() : str(a);
      var right = textCompare(compareMode) ? str(b).toLowerCase() : str(b);
      return left < right ? -1 : left > right ? 1 : 0;
    },
    asc: function (s) {
      var text = str(s);
      if (text === '') throw invalidCall();
      return text.charCodeAt(0);
    },
    chr: function (n) { return String.fromCharCode(num(n)); },
    cstr: function (v) { return str(v); },
    cint: function (v) {
      var n = bankers(num(v));
      if (n < -32768 || n > 32767) throw vbError(6, 'Overflow');
      return n;
    },
    clng: function (v) {
      var n = bankers(num(v));
      if (n < -2147483648 || n > 2147483647) throw vbError(6, 'Overflow');
      return n;
    },
    cbyte: function (v) {
      var n = bankers(num(v));
      if (n < 0 || n > 255) throw vbError(6, 'Overflow');
      return n;
    },
    cdbl: function (v) { return num(v); },
    cbool: function (v) { return bool(v); },
    cdate: function (v) { return toDate(v); },
    int: function (v) { return Math.floor(num(v)); },
    fix: function (v) { return Math.trunc(num(v)); },
    abs: function (v) { return Math.abs(num(v)); },
    sgn: function (v) { return Math.sign(num(v)); },
    sqr: function (v) {
      if (num(v) < 0) throw invalidCall();
      return Math.sqrt(num(v));
    },
    exp: function (v) { return Math.exp(num(v)); },
    log: function (v) {
      if (num(v) <= 0) throw invalidCall();
      return Math.log(num(v));
    },
    sin: function (v) { return Math.sin(num(v)); },
    cos: function (v) { return Math.cos(num(v)); },
    tan: function (v) { return Math.tan(num(v)); },
    atn: function (v) { return Math.atan(num(v)); },
    rnd: function () { return Math.random(); },
    randomize: function () { return undefined; },
    round: function (v, places) {
      var factor = Math.pow(10, num(arg(places, 0)));
      return bankers(num(v) * factor) / factor;
    },
    hex: function (v) { return (int32(v) >>> 0).toString(16).toUpperCase(); },
    oct: function (v) { return (int32(v) >>> 0).toString(8); },
    rgb: function (r, g, b) { return num(r) + num(g) * 256 + num(b) * 65536; },
    ubound: upperBound,
    lbound: function (array) {
      if (!Array.isArray(array)) throw typeMismatch('LBound');
      return 0;
    },
    array: function () { return Array.prototype.slice.call(arguments); },
    now: function () { var d = new Date(); d.setMilliseconds(0); return d; },
    date: function () { var d = new Date(); return new Date(d.getFullYear(), d.getMonth(), d.getDate()); },
    time: function () { var d = new Date(); return new Date(1899, 11, 30, d.getHours(), d.getMinutes(), d.getSeconds()); },
    timer: function () { var d = new Date(); return (d - new Date(d.getFullYear(), d.getMonth(), d.getDate())) / 1000; },
    year: function (d) { return dateOrNow(d).getFullYear(); },
    month: function (d) { return dateOrNow(d).getMonth() + 1; },
    day: function (d) { return dateOrNow(d).getDate(); },
    hour: function (d) { return dateOrNow(d).getHours(); },
    minute: function (d) { return dateOrNow(d).getMinutes(); },
    second: function (d) { return dateOrNow(d).getSeconds(); },
    weekday: function (d, first) {
      var start = first === undefined || num(first) === 0 ? 1 : num(first);
      return ((toDate(d).getDay() + 1 - start + 7) % 7) + 1;
    },
    weekdayname: function (n, abbreviate, first) {
      var start = first === undefined || num(first) === 0 ? 1 : num(first);
      var index = (num(n) - 1 + start - 1) % 7;
      if (korean) return KOREAN_DAYS[index] + (abbreviate && bool(abbreviate) ? '' : '요일');
      return abbreviate && bool(abbreviate) ? DAYS[index].slice(0, 3) : DAYS[index];
    },
    monthname: function (n, abbreviate) {
      var index = num(n) - 1;
      if (index < 0 || index > 11) throw invalidCall();
      if (korean) return num(n) + '월';
      return abbreviate && bool(abbreviate) ? MONTHS[index].slice(0, 3) : MONTHS[index];
    },
    dateadd: addToDate,
    datediff: dateDifference,
    datepart: function (interval, d) {
      var date = toDate(d);
      switch (str(interval).toLowerCase()) {
      case 'yyyy': return date.getFullYear();
      case 'q': return Math.floor(date.getMonth() / 3) + 1;
      case 'm': return date.getMonth() + 1;
      case 'y': return dateDifference('d', new Date(date.getFullYear(), 0, 1), date) + 1;
      case 'd': return date.getDate();
      case 'w': return date.getDay() + 1;
      case 'h': return date.getHours();
      case 'n': return date.getMinutes();
      case 's': return date.getSeconds();
      }
      throw invalidCall();
    },
    dateserial: function (y, m, d) { return new Date(num(y), num(m) - 1, num(d)); },
    timeserial: function (h, m, s) { return new Date(1899, 11, 30, num(h), num(m), num(s)); },
    datevalue: function (v) { var d = toDate(v); return new Date(d.getFullYear(), d.getMonth(), d.getDate()); },
    timevalue: function (v) { var d = toDate(v); return new Date(1899, 11, 30, d.getHours(), d.getMinutes(), d.getSeconds()); },
    formatdatetime: function (v, format) {
      var d = toDate(v);
      switch (num(arg(format, 0))) {
      case 1:
        return korean ? d.getFullYear() + '년 ' + (d.getMonth() + 1) + '월 ' + d.getDate() + '일 ' + KOREAN_DAYS[d.getDay()] + '요일'
                      : DAYS[d.getDay()] + ', ' + MONTHS[d.getMonth()] + ' ' + pad(d.getDate()) + ', ' + d.getFullYear();
      case 2: return dateText(new Date(d.getFullYear(), d.getMonth(), d.getDate()));
      case 3: return timeText(d, true);
      case 4: return pad(d.getHours()) + ':' + pad(d.getMinutes());
      default: return dateText(d);
      }
    },
    formatnumber: formatNumber,
    formatpercent: function (v, decimals, leadingDigit, parens, group) {
      return formatNumber(num(v) * 100, decimals, leadingDigit, parens, group) + '%';
    },
    formatcurrency: function (v, decimals, leadingDigit, parens, group) {
      if (korean) return '₩' + formatNumber(v, arg(decimals, 0), leadingDigit, parens, group);
      return '$' + formatNumber(v, decimals, leadingDigit, parens, group);
    },
    escape: function (s) { return window.escape(str(s)); },
    unescape: function (s) { return window.unescape(str(s)); },
    scriptengine: function () { return 'VBScript'; },
    scriptenginemajorversion: function () { return 5; },
    scriptengineminorversion: function () { return 8; },
    scriptenginebuildversion: function () { return 18702; },
  };
  BUILTINS.ascw = BUILTINS.asc;
  BUILTINS.chrw = BUILTINS.chr;
  BUILTINS.csng = BUILTINS.cdbl;
  BUILTINS.ccur = function (v) { return Math.round(num(v) * 10000) / 10000; };

  // ---- what translated code calls ----

  runtime.isBuiltin = function (lower) { return lower === 'err' || Object.prototype.hasOwnProperty.call(BUILTINS, lower); };
  runtime.num = num;
  runtime.str = str;
  runtime.bool = bool;
  runtime.dateLiteral = function (text) {
    var date = parseDate(text);
    if (!date) throw vbError(13, 'Type mismatch: "#' + text + '#"');
    return date;
  };

  runtime.add = function (a, b) {
    if (nullIn(a, b)) return Null;
    if (isDate(a) || isDate(b)) return dateOfOle(num(a) + num(b));
    if (typeof a === 'string' && typeof b === 'string') return a + b;
    if (a === undefined && typeof b === 'string') return b;
    if (b === undefined && typeof a === 'string') return a;
    return num(a) + num(b);
  };
  runtime.sub = function (a, b) {
    if (nullIn(a, b)) return Null;
    if (isDate(a) && !isDate(b)) return dateOfOle(num(a) - num(b));
    return num(a) - num(b);
  };
  runtime.mul = function (a, b) { return nullIn(a, b) ? Null : num(a) * num(b); };
  runtime.div = function (a, b) {
    if (nullIn(a, b)) return Null;
    if (num(b) === 0) throw vbError(11, 'Division by zero');
    return num(a) / num(b);
  };
  runtime.idiv = function (a, b) {
    if (nullIn(a, b)) return Null;
    if (bankers(num(b)) === 0) throw vbError(11, 'Division by zero');
    return Math.trunc(bankers(num(a)) / bankers(num(b)));
  };
  runtime.mod = function (a, b) {
    if (nullIn(a, b)) return Null;
    if (bankers(num(b)) === 0) throw vbError(11, 'Division by zero');
    return bankers(num(a)) % bankers(num(b));
  };
  runtime.pow = function (a, b) { return nullIn(a, b) ? Null : Math.pow(num(a), num(b)); };
  runtime.cat = function (a, b) { return str(a) + str(b); };
  runtime.neg = function (a) { return a === Null ? Null : -num(a); };
  runtime.not = function (a) {
    if (a === Null) return Null;
    if (typeof a === 'boolean') return !a;
    return ~int32(a);
  };
  runtime.eq = comparing(function (order) { return order === 0; });
  runtime.ne = comparing(function (order) { return order !== 0; });
  runtime.lt = comparing(function (order) { return order < 0; });
  runtime.gt = comparing(function (order) { return order > 0; });
  runtime.le = comparing(function (order) { return order <= 0; });
  runtime.ge = comparing(function (order) { return order >= 0; });
  runtime.is = function (a, b) {
    var left = a === undefined ? null : a;
    var right = b === undefined ? null : b;
    return left === right;
  };
  runtime.and = logical(function (a, b) { return a && b; }, function (a, b) { return a & b; });
  runtime.or = logical(function (a, b) { return a || b; }, function (a, b) { return a | b; });
  runtime.xor = logical(function (a, b) { return a !== b; }, function (a, b) { return a ^ b; });
  runtime.eqv = logical(function (a, b) { return a === b; }, function (a, b) { return ~(a ^ b); });
  runtime.imp = logical(function (a, b) { return !a || b; }, function (a, b) { return ~a | b; });

  runtime.makeArray = makeArray;
  runtime.redim = function (old, bounds) {
    var fresh = makeArray(bounds);
    if (!Array.isArray(old)) return fresh;
    (function copy(from, to) {
      for (var i = 0; i < Math.min(from.length, to.length); i++) {
        if (Array.isArray(to[i]) && Array.isArray(from[i])) copy(from[i], to[i]); else to[i] = from[i];
      }
    })(old, fresh);
    return fresh;
  };
  runtime.erase = function (array) {
    if (!Array.isArray(array)) throw typeMismatch('Erase');
    var bounds = [];
    for (var level = array; Array.isArray(level) && level.length > 0; level = level[0]) bounds.push(level.length - 1);
    return makeArray(bounds);
  };

  // A name VBScript declared nowhere: the runtime's function (called, as a
  // name without arguments is), a later block's global, the window's
  // member, an element of that id or name; else Empty.
  runtime.name = function (name) {
    var lower = name.toLowerCase();
    if (lower === 'err') return Err;
    if (Object.prototype.hasOwnProperty.call(BUILTINS, lower)) return BUILTINS[lower]();
    var declared = runtime.globals[lower];
    if (declared) return runtime.value(window[declared], window);
    var key = windowKey(name);
    if (key !== null) return runtime.value(window[key], window);
    var element = elementNamed(name, null);
    return element === null ? undefined : element;
  };
  runtime.setName = function (name, value) {
    var lower = name.toLowerCase();
    var key = runtime.globals[lower] || windowKey(name) || name;
    if (!runtime.globals[lower] && !(key in window)) runtime.globals[lower] = key;
    window[key] = value;
  };
  // A VBScript procedure's ByRef parameters (`vbByRef`) give their last
  // values (`runtime.byRef`, which it sets as it ends) back to the caller's
  // variables, through `writers`.
  runtime.byRef = null;
  function writeBack(procedure, writers) {
    if (!writers || !isCallable(procedure) || !procedure.vbByRef || !runtime.byRef) return;
    var values = runtime.byRef;
    procedure.vbByRef.forEach(function (byRef, index) {
      if (byRef && writers[index]) writers[index](values[index]);
    });
  }
  runtime.callRef = function (procedure, args, self, writers) {
    var result = runtime.callValue(procedure, args, self);
    writeBack(procedure, writers);
    return result;
  };

  runtime.callName = function (name, args, writers) {
    var lower = name.toLowerCase();
    if (Object.prototype.hasOwnProperty.call(BUILTINS, lower)) return BUILTINS[lower].apply(null, args);
    if (lower === 'err') return runtime.index(Err, args);
    var key = runtime.globals[lower] || windowKey(name);
    if (key !== null && window[key] !== undefined) return runtime.callRef(window[key], timerArguments(key, args), window, writers);
    var element = elementNamed(name, null);
    if (element !== null) return runtime.index(element, args);
    throw typeMismatch(name);
  };
  // A timer's text from VBScript is VBScript, as IE read it in the caller's
  // language.
  function timerArguments(key, args) {
    if (!/^set(timeout|interval)$/i.test(key) || typeof args[0] !== 'string') return args;
    return [host.handler(args[0])].concat(args.slice(1));
  }

  // A procedure or function read without arguments runs.
  runtime.value = function (value, self) {
    return isCallable(value) && !isInterface(value) ? value.call(self) : value;
  };
  runtime.callValue = function (value, args, self) {
    return isCallable(value) ? value.apply(self, args) : runtime.index(value, args);
  };

  runtime.get = function (object, name) {
    if (object === null || object === undefined || typeof object !== 'object' && !isCallable(object)) {
      if (object !== null && object !== undefined && typeof object !== 'object') throw objectRequired(str(object));
      throw objectRequired(name);
    }
    var key = memberKey(object, name);
    if (key === null) {
      var named = namedWithin(object, name);
      if (named !== null) return named;
      throw vbError(438, "Object doesn't support this property or method: '" + name + "'");
    }
    var value = object[key];
    return isCallable(value) && !/^on/i.test(key) ? value.call(object) : value;
  };
  function namedWithin(object, name) {
    if (object instanceof window.HTMLFormElement) return elementNamed(name, object);
    if (object === document) return elementNamed(name, document);
    return null;
  }
  runtime.set = function (object, name, value) {
    if (object === null || object === undefined) throw objectRequired(name);
    object[memberKey(object, name) || name] = value;
  };
  runtime.call = function (object, name, args) {
    if (object === null || object === undefined) throw objectRequired(name);
    var key = memberKey(object, name);
    if (key === null) {
      var named = namedWithin(object, name);
      if (named !== null) return runtime.index(named, args);
      throw vbError(438, "Object doesn't support this property or method: '" + name + "'");
    }
    if (object === document && /^write(ln)?$/.test(key)) {
      var text = args.map(str).join('') + (key === 'writeln' ? '\n' : '');
      if (host.write(document, text)) return undefined;
      return document[key](text);
    }
    if (object === window) args = timerArguments(key, args);
    var value = object[key];
    if (isCallable(value)) return value.apply(object, args);
    return runtime.index(value, args);
  };

  // `value(args)`: an array's item, a collection's by index or name, a
  // function's result.
  runtime.index = function (value, args) {
    if (args.length === 0) return value;
    if (Array.isArray(value)) {
      var item = value;
      args.forEach(function (index) {
        var at = bankers(num(index));
        if (!Array.isArray(item) || at < 0 || at >= item.length) throw vbError(9, 'Subscript out of range');
        item = item[at];
      });
      return item;
    }
    if (value === null || value === undefined) throw objectRequired();
    var itemKey = typeof value.item === 'function' ? 'item' : memberKey(value, 'item');
    if (itemKey !== null && typeof value[itemKey] === 'function') {
      var first = args[0];
      if (typeof first === 'string' && typeof value.namedItem === 'function') return value.namedItem(first);
      return value[itemKey].apply(value, args);
    }
    if (isCallable(value)) return value.apply(null, args);
    throw typeMismatch();
  };
  runtime.setIndex = function (value, args, item) {
    if (!Array.isArray(value)) throw typeMismatch();
    var holder = value;
    args.forEach(function (index, position) {
      var at = bankers(num(index));
      if (!Array.isArray(holder) || at < 0 || at >= holder.length) throw vbError(9, 'Subscript out of range');
      if (position === args.length - 1) holder[at] = item; else holder = holder[at];
    });
  };
  runtime.each = function (collection) {
    if (Array.isArray(collection)) {
      if (!collection.vbDimensions) return collection.slice();
      return collection.reduce(function (all, item) { return all.concat(runtime.each(item)); }, []);
    }
    if (collection !== null && typeof collection === 'object') {
      if (typeof collection[Symbol.iterator] === 'function') return Array.from(collection);
      if (typeof collection.length === 'number') return Array.prototype.slice.call(collection);
    }
    throw vbError(451, 'Object not a collection');
  };

  return runtime;
};
