// IE's visual filters drawn with the engine's own effects: a filter text
// ("alpha(opacity=50) gray", "progid:DXImageTransform.Microsoft.BasicImage(
// rotation=1)") from style.filter, a style attribute or a style sheet becomes
// CSS filters, a transform, a mask or a background image on the element, and
// element.filters gives each filter of the text as IE's object, whose
// properties read and write the text; what CSS cannot draw, SVG filters of
// the page's own do. Transitions are in transitions.js.

// One filter of a text: its name as written, the short lower-case name that
// finds it ("alpha", "basicimage", "blendtrans"), and its parameters in order
// as [name, value] pairs with the value unquoted; commas or spaces part them.
var FILTER_TOKEN = /(progid\s*:\s*)?([a-z][\w.]*)\s*(?:\(([^)]*)\))?/gi;
var PARAMETER = /([a-z]\w*)\s*=\s*('[^']*'|"[^"]*"|[^,\s]*)/gi;

compat.ieFilterList = function (text) {
  var list = [];
  var source = String(text || '');
  var match;
  FILTER_TOKEN.lastIndex = 0;
  while ((match = FILTER_TOKEN.exec(source)) !== null) {
    var name = match[2];
    var params = [];
    var parameter;
    PARAMETER.lastIndex = 0;
    while ((parameter = PARAMETER.exec(match[3] || '')) !== null) {
      params.push([parameter[1], parameter[2].trim().replace(/^(['"])(.*)\1$/, '$2')]);
    }
    list.push({ progid: !!match[1], name: name, key: name.split('.').pop().toLowerCase(), params: params });
  }
  return list;
};

// The text of a filter list, each filter as written with its current values.
compat.ieFilterText = function (list) {
  return list.map(function (filter) {
    var params = filter.params.map(function (pair) {
      return pair[0] + '=' + (/^[-\w.#%]*$/.test(pair[1]) ? pair[1] : "'" + pair[1] + "'");
    });
    return (filter.progid ? 'progid:' : '') + filter.name + (params.length || filter.progid ? '(' + params.join(', ') + ')' : '');
  }).join(' ');
};

compat.ieFilterParam = function (filter, name, fallback) {
  var wanted = String(name).toLowerCase();
  for (var i = 0; i < filter.params.length; i++) {
    if (filter.params[i][0].toLowerCase() === wanted) return filter.params[i][1];
  }
  return fallback;
};

function numberParam(filter, name, fallback) {
  var value = Number(compat.ieFilterParam(filter, name, ''));
  return compat.ieFilterParam(filter, name, '') === '' || isNaN(value) ? fallback : value;
}

function flagParam(filter, name) {
  var value = String(compat.ieFilterParam(filter, name, '0')).toLowerCase();
  return value === '1' || value === 'true';
}

compat.ieFilterEnabled = function (filter) {
  var value = String(compat.ieFilterParam(filter, 'enabled', 'true')).toLowerCase();
  return value !== 'false' && value !== '0';
};

// A colour as IE wrote it, "#AARRGGBB" with its alpha first among them.
compat.ieColor = function (value, fallback) {
  var text = String(value === undefined || value === '' ? fallback : value).trim();
  var argb = /^#?([0-9a-f]{2})([0-9a-f]{6})$/i.exec(text);
  if (argb) {
    var rgb = argb[2];
    return 'rgba(' + [0, 2, 4].map(function (at) { return parseInt(rgb.substr(at, 2), 16); }).join(', ') + ', '
           + Math.round(parseInt(argb[1], 16) / 2.55) / 100 + ')';
  }
  return /^[0-9a-f]{6}$/i.test(text) ? '#' + text : text;
};

function pixels(number) {
  return Math.round(number * 100) / 100 + 'px';
}

// The mask that Alpha's gradient styles make: from `opacity` at the start
// point to `finishOpacity` at the finish point (style 1), at the centre to
// the edges (2, 3).
function alphaMask(filter, opacity) {
  var style = numberParam(filter, 'style', 0);
  var finish = Math.min(100, Math.max(0, numberParam(filter, 'finishopacity', 0))) / 100;
  var from = 'rgba(0, 0, 0, ' + opacity + ')';
  var to = 'rgba(0, 0, 0, ' + finish + ')';
  if (style === 1) {
    var dx = numberParam(filter, 'finishx', 0) - numberParam(filter, 'startx', 0);
    var dy = numberParam(filter, 'finishy', 0) - numberParam(filter, 'starty', 0);
    var angle = dx === 0 && dy === 0 ? 90 : Math.round(Math.atan2(dx, -dy) * 180 / Math.PI);
    return 'linear-gradient(' + angle + 'deg, ' + from + ', ' + to + ')';
  }
  if (style === 2) return 'radial-gradient(circle closest-side, ' + from + ', ' + to + ')';
  if (style === 3) return 'radial-gradient(closest-side, ' + from + ', ' + to + ')';
  return null;
}

// What each visual filter adds to the element's look: `filter` functions,
// `transform` functions, `opacity`, `mask` and the image of AlphaImageLoader.
var LOOKS = {
  alpha: function (filter, look) {
    var opacity = compat.ieFilterOpacity('alpha(opacity=' + numberParam(filter, 'opacity', 100) + ')');
    var mask = alphaMask(filter, opacity);
    if (mask) {
      look.mask = mask;
    } else {
      look.opacity *= opacity;
    }
  },
  basicimage: function (filter, look) {
    var rotation = numberParam(filter, 'rotation', 0);
    if (rotation >= 1 && rotation <= 3) look.transform.push('rotate(' + 90 * Math.floor(rotation) + 'deg)');
    if (flagParam(filter, 'mirror')) look.transform.push('scaleX(-1)');
    if (flagParam(filter, 'grayscale')) look.filter.push('grayscale(1)');
    if (flagParam(filter, 'xray')) look.filter.push('grayscale(1)', 'invert(1)');
    if (flagParam(filter, 'invert')) look.filter.push('invert(1)');
    look.opacity *= Math.min(1, Math.max(0, numberParam(filter, 'opacity', 1)));
  },
  gray: function (filter, look) { look.filter.push('grayscale(1)'); },
  invert: function (filter, look) { look.filter.push('invert(1)'); },
  xray: function (filter, look) { look.filter.push('grayscale(1)', 'invert(1)'); },
  fliph: function (filter, look) { look.transform.push('scaleX(-1)'); },
  flipv: function (filter, look) { look.transform.push('scaleY(-1)'); },
  // The old blur's strength and the newer one's pixel radius.
  blur: function (filter, look) {
    var radius = numberParam(filter, 'pixelradius', numberParam(filter, 'strength', 5) / 2);
    look.filter.push('blur(' + pixels(radius) + ')');
  },
  motionblur: function (filter, look) { look.filter.push('blur(' + pixels(numberParam(filter, 'strength', 5) / 2) + ')'); },
  glow: function (filter, look) {
    var shadow = 'drop-shadow(0 0 ' + pixels(numberParam(filter, 'strength', 5)) + ' '
                 + compat.ieColor(compat.ieFilterParam(filter, 'color'), 'red') + ')';
    look.filter.push(shadow, shadow);
  },
  // IE's directions go clockwise from the top.
  shadow: function (filter, look) {
    var direction = numberParam(filter, 'direction', 225) * Math.PI / 180;
    var strength = numberParam(filter, 'strength', 5);
    look.filter.push('drop-shadow(' + pixels(Math.sin(direction) * strength) + ' ' + pixels(-Math.cos(direction) * strength)
                     + ' ' + pixels(strength / 2) + ' ' + compat.ieColor(compat.ieFilterParam(filter, 'color'), 'black') + ')');
  },
  dropshadow: function (filter, look) {
    look.filter.push('drop-shadow(' + pixels(numberParam(filter, 'offx', 5)) + ' ' + pixels(numberParam(filter, 'offy', 5))
                     + ' 0 ' + compat.ieColor(compat.ieFilterParam(filter, 'color'), 'black') + ')');
  },
  matrix: function (filter, look) {
    look.transform.push('matrix(' + [numberParam(filter, 'm11', 1), numberParam(filter, 'm21', 0), numberParam(filter, 'm12', 0),
                                     numberParam(filter, 'm22', 1), numberParam(filter, 'dx', 0), numberParam(filter, 'dy', 0)]
                                     .join(', ') + ')');
  },
  // The image drawn in the element's box: stretched to it, cut at its edges,
  // or at the image's own size.
  // The colour made transparent, by a filter of the page's own (`chroma`
  // gives its reference).
  chroma: function (filter, look, context) {
    var reference = context.chroma(compat.ieColor(compat.ieFilterParam(filter, 'color'), ''));
    if (reference) look.filter.push(reference);
  },
  // Filters the engine's CSS cannot draw, drawn by SVG filters of the
  // page's own (`context.svgFilter(markupOf)` gives the reference of the
  // filter that `markupOf(id)` makes).
  mask: function (filter, look, context) {
    var colour = compat.ieColor(compat.ieFilterParam(filter, 'color'), 'black');
    look.filter.push(context.svgFilter(function (id) { return compat.maskFilterMarkup(id, colour); }));
  },
  emboss: function (filter, look, context) {
    var bias = numberParam(filter, 'bias', 0.7);
    look.filter.push(context.svgFilter(function (id) { return compat.embossFilterMarkup(id, bias, false); }));
  },
  engrave: function (filter, look, context) {
    var bias = numberParam(filter, 'bias', 0.7);
    look.filter.push(context.svgFilter(function (id) { return compat.embossFilterMarkup(id, bias, true); }));
  },
  // A wave is drawn in the element's own pixels: an element whose box is not
  // laid out, or a rule of a sheet, draws none (`context.size` is null).
  wave: function (filter, look, context) {
    var size = context.size && context.size();
    if (!size || size[0] === 0 || size[1] === 0) return;
    var wave = {
      add: flagParam(filter, 'add'),
      freq: numberParam(filter, 'freq', 3),
      light: Math.min(100, Math.max(0, numberParam(filter, 'lightstrength', 100))) / 100,
      phase: numberParam(filter, 'phase', 0),
      strength: Math.max(0, numberParam(filter, 'strength', 1)),
    };
    var map = context.waveMap(compat.waveMapRows(wave, size[1]));
    look.filter.push(context.svgFilter(function (id) { return compat.waveFilterMarkup(id, wave, size, map); }));
  },
  // Without lights, what the filter lights is black, as in IE; the lights
  // are added by script (`context.lights()`).
  light: function (filter, look, context) {
    var lights = context.lights ? context.lights() : [];
    var size = (context.size && context.size()) || [1, 1];
    size = [Math.max(1, size[0]), Math.max(1, size[1])];
    look.filter.push(context.svgFilter(function (id) { return compat.lightFilterMarkup(id, lights, size); }));
  },
  alphaimageloader: function (filter, look, context) {
    var src = compat.ieFilterParam(filter, 'src', '');
    if (!src) return;
    var method = String(compat.ieFilterParam(filter, 'sizingmethod', 'image')).toLowerCase();
    look.image = { url: context.url(src), size: method === 'scale' ? '100% 100%' : 'auto', natural: method === 'image' };
  },
};

// The look of a filter list: CSS property -> value, for every property that
// the filters draw with ('' where they leave it alone). `context.url(src)`
// gives the address of an image the filters name, `context.chroma(colour)`
// the reference of a filter that makes the colour transparent ('' where the
// colour is none).
compat.ieFilterLook = function (list, context) {
  var look = { filter: [], transform: [], opacity: 1, mask: null, image: null };
  list.forEach(function (filter) {
    if (LOOKS.hasOwnProperty(filter.key) && compat.ieFilterEnabled(filter)) LOOKS[filter.key](filter, look, context);
  });
  var css = {
    filter: look.filter.join(' '),
    transform: look.transform.join(' '),
    opacity: look.opacity < 1 ? String(Math.round(look.opacity * 1000) / 1000) : '',
    '-webkit-mask-image': look.mask || '',
    'background-image': look.image ? 'url("' + look.image.url + '")' : '',
    'background-size': look.image ? look.image.size : '',
    'background-repeat': look.image ? 'no-repeat' : '',
    'background-position': look.image ? '0 0' : '',
  };
  return { css: css, image: look.image };
};

// The red, green and blue (0 to 255) of a CSS colour, null for none.
compat.rgbOf = function (text) {
  var hex = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(text);
  if (hex) return hex.slice(1, 4).map(function (part) { return parseInt(part, 16); });
  var rgb = /^rgba?\(\s*(\d+),\s*(\d+),\s*(\d+)/.exec(text);
  return rgb ? rgb.slice(1, 4).map(Number) : null;
};

// An SVG filter that makes one colour transparent: each channel is 1 where
// it is the colour's and 0 elsewhere, their sum less two is 1 where all
// three are, and the picture is kept outside that.
compat.chromaFilterMarkup = function (id, rgb) {
  function table(value) {
    var values = [];
    for (var i = 0; i < 256; i++) values.push(i === value ? 1 : 0);
    return values.join(' ');
  }
  return '<filter id="' + id + '" color-interpolation-filters="sRGB" x="0" y="0" width="1" height="1">'
         + '<feComponentTransfer in="SourceGraphic" result="match">'
         + '<feFuncR type="discrete" tableValues="' + table(rgb[0]) + '"/>'
         + '<feFuncG type="discrete" tableValues="' + table(rgb[1]) + '"/>'
         + '<feFuncB type="discrete" tableValues="' + table(rgb[2]) + '"/>'
         + '</feComponentTransfer>'
         + '<feColorMatrix in="match" result="key" type="matrix" values="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 0 -2"/>'
         + '<feComposite in="SourceGraphic" in2="key" operator="out"/></filter>';
};

// Mask: the element's transparent pixels in the colour, the others
// transparent.
compat.maskFilterMarkup = function (id, colour) {
  return '<filter id="' + id + '" color-interpolation-filters="sRGB" x="0" y="0" width="1" height="1">'
         + '<feFlood flood-color="' + colour + '" result="colour"/>'
         + '<feComposite in="colour" in2="SourceAlpha" operator="out"/></filter>';
};

// Emboss and Engrave: the grey of the picture, lit from the upper left
// (engraved, from the lower right) over the grey of `bias`.
compat.embossFilterMarkup = function (id, bias, engrave) {
  return '<filter id="' + id + '" color-interpolation-filters="sRGB" x="0" y="0" width="1" height="1">'
         + '<feColorMatrix type="matrix" values="0.299 0.587 0.114 0 0 0.299 0.587 0.114 0 0 0.299 0.587 0.114 0 0 0 0 0 1 0"/>'
         + '<feConvolveMatrix order="3" kernelMatrix="' + (engrave ? '-1 0 0 0 0 0 0 0 1' : '1 0 0 0 0 0 0 0 -1')
         + '" divisor="1" bias="' + bias + '" preserveAlpha="true" edgeMode="duplicate"/></filter>';
};

// The rows of a wave's map, top to bottom: each row's shift as a channel
// value, 128 for none, from the sine that starts at `phase` percent of a wave.
compat.waveMapRows = function (wave, height) {
  var rows = [];
  for (var y = 0; y < height; y++) {
    var sine = Math.sin(2 * Math.PI * (wave.freq * (y + 0.5) / height + wave.phase / 100));
    rows.push(Math.round(127.5 + 127.5 * sine));
  }
  return rows;
};

// Wave: each row of the element shifted sideways by up to `strength` pixels
// along the map's sine, lighter on the crests and darker in the troughs by
// `light`, over the element itself where `add` is set. The map's red and
// green carry the sine, its blue no shift up or down. The engine places an
// element's SVG filter by the element's box, so the filter is written in
// parts of the box (`size` in pixels).
function fraction(number) {
  return String(Math.round(number * 1e5) / 1e5);
}

compat.waveFilterMarkup = function (id, wave, size, map) {
  var reach = wave.strength / size[0];
  var region = 'x="' + fraction(-reach) + '" y="0" width="' + fraction(1 + 2 * reach) + '" height="1"';
  var markup = '<filter id="' + id + '" color-interpolation-filters="sRGB" primitiveUnits="objectBoundingBox" ' + region + '>'
               + '<feImage xlink:href="' + map + '" ' + region + ' preserveAspectRatio="none" result="map"/>'
               + '<feDisplacementMap in="SourceGraphic" in2="map" scale="' + fraction(2 * reach)
               + '" xChannelSelector="R" yChannelSelector="B" result="waved"/>';
  if (wave.light > 0) {
    markup += '<feColorMatrix in="map" type="matrix" values="0 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 0 0 0 1" result="shade"/>'
              + '<feComposite in="waved" in2="shade" operator="arithmetic" k1="' + wave.light + '" k2="' + (1 - wave.light / 2)
              + '" result="lit"/><feComposite in="lit" in2="waved" operator="in" result="waved"/>';
  }
  if (wave.add) markup += '<feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="waved"/></feMerge>';
  return markup + '</filter>';
};

function lightColour(light, scale) {
  return 'rgb(' + [light.r, light.g, light.b].map(function (part) {
    return Math.round(Math.min(255, Math.max(0, part * scale)));
  }).join(', ') + ')';
}

// Light: the element's colours times the sum of its lights, black where
// none reaches. An ambient light is even; a point light shines down on the
// element from its height `z`, a cone from its source to a point of the
// element within `spread` degrees. Strengths run to 100.
compat.lightFilterMarkup = function (id, lights, size) {
  // Heights are in parts of the box's diagonal over the root of two.
  var across = Math.sqrt((size[0] * size[0] + size[1] * size[1]) / 2);
  function x(pixels) { return fraction(pixels / size[0]); }
  function y(pixels) { return fraction(pixels / size[1]); }
  function z(pixels) { return fraction(pixels / across); }
  var markup = '<filter id="' + id + '" color-interpolation-filters="sRGB" primitiveUnits="objectBoundingBox"'
               + ' x="0" y="0" width="1" height="1"><feFlood flood-color="black" result="light"/>';
  lights.forEach(function (light) {
    var strength = Math.max(0, light.strength) / 100;
    if (light.kind === 'ambient') {
      markup += '<feFlood flood-color="' + lightColour(light, strength) + '" result="one"/>';
    } else {
      markup += '<feDiffuseLighting in="SourceAlpha" surfaceScale="0" diffuseConstant="' + strength
                + '" lighting-color="' + lightColour(light, 1) + '" result="one">';
      markup += light.kind === 'point'
        ? '<fePointLight x="' + x(light.x) + '" y="' + y(light.y) + '" z="' + z(light.z) + '"/>'
        : '<feSpotLight x="' + x(light.x) + '" y="' + y(light.y) + '" z="' + z(light.z) + '" pointsAtX="' + x(light.toX)
          + '" pointsAtY="' + y(light.toY) + '" pointsAtZ="0" limitingConeAngle="' + light.spread + '"/>';
      markup += '</feDiffuseLighting>';
    }
    markup += '<feComposite in="light" in2="one" operator="arithmetic" k2="1" k3="1" result="light"/>';
  });
  return markup + '<feComposite in="SourceGraphic" in2="light" operator="arithmetic" k1="1"/></filter>';
};

// The page's SVG filters, in one hidden SVG of the document's own: each
// made once for its markup and removed once no declaration draws with it.
var svgFilters = new WeakMap(); // document -> {holder, uses: id -> how many declarations draw with it}

function filterTable(document) {
  var table = svgFilters.get(document);
  if (!table || !table.holder.isConnected) {
    var box = document.createElement('div');
    box.innerHTML = '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="0"'
                    + ' height="0" style="position: absolute" aria-hidden="true"></svg>';
    table = { holder: box.firstChild, uses: {} };
    document.documentElement.appendChild(table.holder);
    svgFilters.set(document, table);
  }
  return table;
}

// A short name for a filter's markup, the same for the same markup.
function markupKey(markup) {
  var hash = 5381;
  for (var i = 0; i < markup.length; i++) hash = (hash * 33 + markup.charCodeAt(i)) | 0;
  return (hash >>> 0).toString(36) + markup.length.toString(36);
}

// The reference of the filter that `markupOf(id)` makes, counted as used by
// one declaration more (`used` collects its id).
function svgFilter(document, markupOf, used) {
  var table = filterTable(document);
  var id = 'quire-fx-' + markupKey(markupOf(''));
  if (!table.uses[id]) {
    table.holder.insertAdjacentHTML('beforeend', markupOf(id));
    table.uses[id] = 0;
  }
  table.uses[id]++;
  used.push(id);
  return 'url("#' + id + '")';
}

function releaseFilters(document, ids) {
  var table = svgFilters.get(document);
  if (!table) return;
  ids.forEach(function (id) {
    if (--table.uses[id] > 0) return;
    delete table.uses[id];
    var filter = table.holder.querySelector('[id="' + id + '"]');
    if (filter) filter.remove();
  });
}

// The reference of the page's chroma filter for `colour`.
function chromaFilter(window, colour, used) {
  var canvas = window.document.createElement('canvas').getContext('2d');
  canvas.fillStyle = '#000001';
  canvas.fillStyle = colour;
  var rgb = colour && canvas.fillStyle !== '#000001' ? compat.rgbOf(canvas.fillStyle) : null;
  if (!rgb) return '';
  return svgFilter(window.document, function (id) { return compat.chromaFilterMarkup(id, rgb); }, used);
}

// A wave's map as an image: one pixel a row.
function waveMap(window, rows) {
  var canvas = window.document.createElement('canvas');
  canvas.width = 1;
  canvas.height = rows.length;
  var context = canvas.getContext('2d');
  var pixels = context.createImageData(1, rows.length);
  rows.forEach(function (value, y) {
    pixels.data.set([value, value, 128, 255], 4 * y);
  });
  context.putImageData(pixels, 0, 0);
  return canvas.toDataURL();
}

var lightLists = new WeakMap(); // element -> the lights a script gave its Light filter

var drawn = new WeakMap(); // declaration -> the properties it draws a filter with
var drawnWith = new WeakMap(); // declaration -> the ids of the SVG filters it draws with

// Draws `text` on a declaration in place of what it drew before. An image
// at its own size gives an element that declares no size of its own the
// image's.
function draw(declaration, text, element, window) {
  var used = [];
  var look = compat.ieFilterLook(compat.ieFilterList(text), {
    url: function (src) { return new window.URL(src, window.document.baseURI).href; },
    chroma: function (colour) { return chromaFilter(window, colour, used); },
    svgFilter: function (markupOf) { return svgFilter(window.document, markupOf, used); },
    size: element ? function () { return [element.offsetWidth, element.offsetHeight]; } : null,
    waveMap: function (rows) { return waveMap(window, rows); },
    lights: function () { return (element && lightLists.get(element)) || []; },
  });
  releaseFilters(window.document, drawnWith.get(declaration) || []);
  drawnWith.set(declaration, used);
  var before = drawn.get(declaration) || [];
  before.forEach(function (name) { declaration.removeProperty(name); });
  var now = [];
  Object.keys(look.css).forEach(function (name) {
    if (look.css[name] === '') return;
    declaration.setProperty(name, look.css[name]);
    now.push(name);
  });
  if (look.image && look.image.natural && element) {
    var image = new window.Image();
    image.onload = function () {
      ['width', 'height'].forEach(function (side) {
        if (declaration.getPropertyValue(side) !== '' && now.indexOf(side) < 0) return;
        declaration.setProperty(side, image[side] + 'px');
        if (now.indexOf(side) < 0) now.push(side);
      });
    };
    image.src = look.image.url;
  }
  drawn.set(declaration, now);
}

// IE filters in the page's own sheets, blocks and linked ones: the engine
// keeps their rules but drops the declarations it cannot parse, so the
// sheets' texts are read and each rule's filter is given back to the rule,
// which draws it.
var FILTER_DECLARATION = /(?:^|;)\s*(?:-ms-)?filter\s*:\s*([^;]+)/i;

// A declared value without the quotes IE 8's -ms-filter put round it.
function unquoted(value) {
  return value.trim().replace(/^(['"])(.*)\1$/, '$2');
}

function selectorKey(selector) {
  return selector.replace(/\s+/g, '').toLowerCase();
}

// The style rules of a parsed sheet in their order, those of its @media
// blocks among them.
function styleRulesOf(list) {
  var rules = [];
  Array.prototype.forEach.call(list, function (rule) {
    if (rule.selectorText !== undefined) {
      rules.push(rule);
    } else if (rule.cssRules) {
      rules = rules.concat(styleRulesOf(rule.cssRules));
    }
  });
  return rules;
}

// The rules of the sheets not read before that hold IE filters, each with
// its filter text and the media it applies to.
function sheetRules(document, window, read) {
  var rules = [];
  var owners = compat.sheetOwners(document);
  for (var i = 0; i < owners.length; i++) {
    var sheet = owners[i].sheet;
    if (!sheet || read.has(sheet)) continue;
    read.add(sheet);
    var parsed = styleRulesOf(sheet.cssRules);
    var next = 0;
    compat.cssTextRules(compat.sheetText(window, owners[i])).forEach(function (written) {
      var key = selectorKey(written.selector);
      var at = next;
      while (at < parsed.length && selectorKey(parsed[at].selectorText) !== key) at++;
      if (at === parsed.length) return;
      next = at + 1;
      var declared = FILTER_DECLARATION.exec(written.declarations);
      var value = declared && unquoted(declared[1]);
      if (value && !window.CSS.supports('filter', value)) rules.push({ rule: parsed[at], text: value, media: written.media });
    });
  }
  return rules;
}

// The filter text that an element shows: its own, else that of the last rule
// of the sheets that matches it.
function filterTextOf(element, rules, window) {
  var own = element.style.filter;
  if (isOwnFilter(element, window)) return own;
  var text = '';
  rules.forEach(function (rule) {
    if (rule.media && !window.matchMedia(rule.media).matches) return;
    // A selector the engine cannot match draws nothing either.
    if (compat.matchesSelector(element, rule.rule.selectorText)) text = rule.rule.style.filter;
  });
  return text;
}

function isOwnFilter(element, window) {
  var own = element.style.filter;
  return !!own && !window.CSS.supports('filter', own);
}

// The transitions, which reveal a change to the element when played.
var TRANSITIONS = /^(blendtrans|revealtrans|fade|inset|barn|blinds|checkerboard|gradientwipe|iris|pixelate|radialwipe|randombars|randomdissolve|slide|spiral|stretch|strips|wheel|zigzag)$/;

function isTransition(key) {
  return TRANSITIONS.test(key);
}

// Whether the layer draws or plays a filter, so that the element's filters
// hold it; a filter it cannot draw stays text. A wave is drawn in the
// element's own style alone.
function isServed(filter, own) {
  return isTransition(filter.key) || (LOOKS.hasOwnProperty(filter.key) && (filter.key !== 'wave' || own));
}

// The Light filter's methods, by lower-case name as filter objects give
// them: lights added, moved, recoloured and cleared by script, drawn on the
// element at once by `redraw()`. Moving a cone moves the point it shines at.
function lightMembers(element, redraw) {
  function lights() {
    if (!lightLists.has(element)) lightLists.set(element, []);
    return lightLists.get(element);
  }
  function add(light) {
    lights().push(light);
    redraw();
  }
  function change(number, how) {
    var light = lights()[Number(number)];
    if (!light) return;
    how(light);
    redraw();
  }
  function by(absolute, now, value) {
    var number = Number(value) || 0;
    return absolute ? number : now + number;
  }
  function rgb(r, g, b) {
    return { r: Number(r) || 0, g: Number(g) || 0, b: Number(b) || 0 };
  }
  var methods = {
    addambient: function addAmbient(r, g, b, strength) {
      add(Object.assign({ kind: 'ambient', strength: Number(strength) || 0 }, rgb(r, g, b)));
    },
    addpoint: function addPoint(x, y, z, r, g, b, strength) {
      add(Object.assign({ kind: 'point', x: Number(x) || 0, y: Number(y) || 0, z: Number(z) || 0, strength: Number(strength) || 0 },
                        rgb(r, g, b)));
    },
    addcone: function addCone(x1, y1, z1, x2, y2, r, g, b, strength, spread) {
      add(Object.assign({
        kind: 'cone', x: Number(x1) || 0, y: Number(y1) || 0, z: Number(z1) || 0, toX: Number(x2) || 0, toY: Number(y2) || 0,
        strength: Number(strength) || 0, spread: Math.min(90, Math.max(0, Number(spread) || 0)),
      }, rgb(r, g, b)));
    },
    clear: function clear() {
      lights().length = 0;
      redraw();
    },
    movelight: function moveLight(number, x, y, z, absolute) {
      change(number, function (light) {
        if (light.kind === 'cone') {
          light.toX = by(absolute, light.toX, x);
          light.toY = by(absolute, light.toY, y);
        } else if (light.kind === 'point') {
          light.x = by(absolute, light.x, x);
          light.y = by(absolute, light.y, y);
          light.z = by(absolute, light.z, z);
        }
      });
    },
    changecolor: function changeColor(number, r, g, b, absolute) {
      change(number, function (light) {
        light.r = by(absolute, light.r, r);
        light.g = by(absolute, light.g, g);
        light.b = by(absolute, light.b, b);
      });
    },
    changestrength: function changeStrength(number, strength, absolute) {
      change(number, function (light) { light.strength = by(absolute, light.strength, strength); });
    },
  };
  var members = {};
  Object.keys(methods).forEach(function (name) {
    members[name] = function () { return methods[name]; };
  });
  return members;
}

// An IE filter object: its parameters as properties whatever their case,
// numbers where they are numbers, written back to the element's filter text.
// It speaks for the filter at its place in the element's text as it is now
// (`listNow()`), so objects a page took before a change write into the text
// as changed. Transitions add their methods (transitions.js).
function filterObject(element, index, listNow, redraw) {
  var first = listNow()[index];
  function filterNow() {
    var list = listNow();
    return list[index] && list[index].key === first.key ? list[index] : first;
  }
  var extra = null;
  if (isTransition(first.key) && compat.needPart('transitions')) extra = compat.transitionMembers(element, filterNow);
  if (first.key === 'light') extra = lightMembers(element, redraw);
  function write(name, value) {
    var list = listNow();
    var filter = filterNow();
    var wanted = name.toLowerCase();
    var pair = filter.params.filter(function (p) { return p[0].toLowerCase() === wanted; })[0];
    if (pair) {
      pair[1] = String(value);
    } else {
      filter.params.push([name, String(value)]);
    }
    // A filter no longer in the text keeps the value to itself.
    if (list[index] === filter) element.style.filter = compat.ieFilterText(list);
  }
  return new Proxy({}, {
    get: function (target, key) {
      if (typeof key !== 'string') return undefined;
      var lower = key.toLowerCase();
      if (extra && Object.prototype.hasOwnProperty.call(extra, lower)) return extra[lower]();
      var filter = filterNow();
      if (lower === 'enabled') return compat.ieFilterEnabled(filter);
      var value = compat.ieFilterParam(filter, key);
      if (value === undefined && lower === 'opacity' && filter.key === 'alpha') return 100;
      if (value === undefined) return undefined;
      return value !== '' && !isNaN(Number(value)) ? Number(value) : value;
    },
    set: function (target, key, value) {
      if (typeof key === 'string') write(key, value);
      return true;
    },
    has: function (target, key) {
      return typeof key === 'string' && compat.ieFilterParam(filterNow(), key) !== undefined;
    },
  });
}

compat.onInstall('filters', function (window) {
  var document = window.document;
  compat.drawIeFilter = function (declaration, text, element) {
    draw(declaration, text, element, window);
  };
  compat.needPart('style');
  // Linked sheets not yet loaded as the page is parsed are read once it has
  // loaded.
  var rules = [];
  var read = new WeakSet();
  function readSheets() {
    var found = sheetRules(document, window, read);
    found.forEach(function (entry) { entry.rule.style.filter = entry.text; });
    rules = rules.concat(found);
  }
  compat.whenParsed(document, readSheets);
  window.addEventListener('load', readSheets);

  // Style attributes written for IE lose the filter in the engine's parser,
  // in elements that scripts insert too; the markup still holds it.
  var styled = new WeakSet();
  function drawStyleAttributes() {
    var found = document.querySelectorAll('[style*="filter" i]');
    for (var i = 0; i < found.length; i++) {
      if (styled.has(found[i])) continue;
      styled.add(found[i]);
      var declared = FILTER_DECLARATION.exec(found[i].getAttribute('style'));
      var value = declared && unquoted(declared[1]);
      if (value && !window.CSS.supports('filter', value) && found[i].style.filter !== value) found[i].style.filter = value;
    }
  }
  compat.watchInsertions(function (parsed) {
    if (parsed) drawStyleAttributes();
  });
  compat.whenParsed(document, drawStyleAttributes);

  // element.filters: the filters of the text the element shows that the
  // layer draws or plays, by index and by name ("alpha",
  // "DXImageTransform.Microsoft.Alpha"); a name it does not hold gives
  // undefined, as IE gave null, and so does one it cannot draw, so that a
  // page's test for it takes the page's other way. An element whose opacity comes from
  // CSS has an alpha filter of that opacity, which pages written for both
  // read.
  // `served` holds the places in the text of the filters the element's
  // filters give, which a page numbers from 0.
  var lists = new WeakMap(); // element -> {text, own, list, served, objects}
  function listOf(element) {
    var text = filterTextOf(element, rules, window);
    var kept = lists.get(element);
    if (!kept || kept.text !== text || element.style.filter !== kept.own) {
      var list = compat.ieFilterList(text);
      var own = isOwnFilter(element, window);
      var served = [];
      list.forEach(function (filter, at) {
        if (isServed(filter, own)) served.push(at);
      });
      kept = { text: text, own: element.style.filter, list: list, served: served, objects: [] };
      lists.set(element, kept);
    }
    return kept;
  }
  // The element draws its lights with a filter text of its own.
  function redrawOf(element) {
    return function () { element.style.filter = filterTextOf(element, rules, window); };
  }
  function objectAt(element, kept, index) {
    if (!kept.objects[index]) {
      kept.objects[index] = filterObject(element, index, function () { return listOf(element).list; }, redrawOf(element));
    }
    return kept.objects[index];
  }
  function find(element, key) {
    var kept = listOf(element);
    if (typeof key === 'number' || /^\d+$/.test(key)) {
      return Number(key) < kept.served.length ? objectAt(element, kept, kept.served[Number(key)]) : undefined;
    }
    var wanted = String(key).toLowerCase();
    for (var i = 0; i < kept.served.length; i++) {
      var filter = kept.list[kept.served[i]];
      if (filter.key === wanted || filter.name.toLowerCase() === wanted) return objectAt(element, kept, kept.served[i]);
    }
    if (wanted === 'alpha' || wanted === 'dximagetransform.microsoft.alpha') return opacityAlpha(element);
    return undefined;
  }
  function opacityAlpha(element) {
    var alpha = {};
    var get = function () { return Math.round(Number(window.getComputedStyle(element).opacity) * 100); };
    var set = function (percent) { element.style.filter = compat.withFilterOpacity(element.style.filter, percent); };
    ['opacity', 'Opacity'].forEach(function (name) { compat.defineAccessor(alpha, name, get, set); });
    compat.defineValue(alpha, 'enabled', true);
    compat.defineValue(alpha, 'Enabled', true);
    return alpha;
  }
  var collections = new WeakMap();
  compat.defineAccessor(compat.membersOf(window.Element), 'filters', function () {
    var element = this;
    var collection = collections.get(element);
    if (collection) return collection;
    var item = function item(key) {
      var found = find(element, key);
      return found === undefined ? null : found;
    };
    collection = new Proxy({}, {
      get: function (target, key) {
        if (key === 'length') return listOf(element).served.length;
        if (key === 'item') return item;
        if (typeof key !== 'string') return undefined;
        return find(element, key);
      },
      set: function () { return true; },
      has: function (target, key) { return key === 'length' || key === 'item' || find(element, key) !== undefined; },
    });
    collections.set(element, collection);
    return collection;
  });
});
