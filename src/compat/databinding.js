// IE's data binding in the book's pages: data source objects (an XML
// island, or the Tabular Data Control reading a text file of the book) and
// the elements bound to them by DATASRC and DATAFLD. A bound table repeats
// its body's rows for each record, a page of DATAPAGESIZE records at a time
// (nextPage, previousPage, firstPage, lastPage); other bound elements show
// the current record's field, which the source's recordset moves through;
// a bound field the reader edits changes the record.

var TDC_CLASS_ID = /333c7bc4-460f-11d0-bc04-0080c7055a83/i;

// A flag of the control's parameters, as COM read "True", "1" and "False".
function flag(value, missing) {
  if (value === null || value === undefined || value === '') return missing;
  return !/^\s*(false|0|no)\s*$/i.test(value);
}

// The records of a text file as the Tabular Data Control read it: rows by
// `rowDelimiter`, fields by `fieldDelimiter`, a field in `qualifier`s may
// hold either (a doubled qualifier is one); the first row names the fields
// where `useHeader` ("name:Int" gives numbers), else they are Column1...
compat.tabularData = function (text, options) {
  var fieldDelimiter = options.fieldDelimiter || ',';
  var rowDelimiter = options.rowDelimiter || '\n';
  var qualifier = options.qualifier === undefined ? '"' : options.qualifier;
  var rows = [];
  var row = [];
  var field = '';
  var quoted = false;
  var source = String(text).replace(/^\ufeff/, '');
  if (rowDelimiter === '\n') source = source.replace(/\r\n?/g, '\n');
  for (var i = 0; i < source.length; i++) {
    var c = source[i];
    if (quoted) {
      if (c === qualifier) {
        if (source[i + 1] === qualifier) { field += c; i++; } else { quoted = false; }
      } else {
        field += c;
      }
    } else if (qualifier && c === qualifier && field.trim() === '') {
      quoted = true;
      field = '';
    } else if (source.startsWith(fieldDelimiter, i)) {
      row.push(field);
      field = '';
      i += fieldDelimiter.length - 1;
    } else if (source.startsWith(rowDelimiter, i)) {
      row.push(field);
      rows.push(row);
      row = [];
      field = '';
      i += rowDelimiter.length - 1;
    } else {
      field += c;
    }
  }
  if (field !== '' || row.length > 0) {
    row.push(field);
    rows.push(row);
  }
  rows = rows.filter(function (cells) { return !(cells.length === 1 && cells[0].trim() === ''); });
  var names = [];
  var types = [];
  if (options.useHeader && rows.length > 0) {
    rows.shift().forEach(function (heading) {
      var parts = heading.trim().split(':');
      names.push(parts[0].trim());
      types.push((parts[1] || '').trim().toLowerCase());
    });
  } else {
    var width = rows.reduce(function (most, cells) { return Math.max(most, cells.length); }, 0);
    for (var n = 1; n <= width; n++) names.push('Column' + n);
  }
  return {
    fields: names,
    records: rows.map(function (cells) {
      return names.map(function (name, index) {
        var value = cells[index] === undefined ? '' : cells[index];
        if (/^(int|float)$/.test(types[index]) && value.trim() !== '' && !isNaN(Number(value))) return Number(value);
        return value;
      });
    }),
  };
};

// An XML island's records: its root's children, each field a child element
// of the record (or an attribute), by name.
compat.xmlData = function (root) {
  var names = [];
  var rows = [];
  if (!root) return { fields: names, records: [] };
  var records = Array.prototype.filter.call(root.childNodes, function (node) { return node.nodeType === 1; });
  records.forEach(function (record) {
    var values = {};
    Array.prototype.forEach.call(record.attributes || [], function (attribute) {
      if (names.indexOf(attribute.name) < 0) names.push(attribute.name);
      values[attribute.name] = attribute.value;
    });
    Array.prototype.forEach.call(record.childNodes, function (child) {
      if (child.nodeType !== 1) return;
      if (names.indexOf(child.nodeName) < 0) names.push(child.nodeName);
      values[child.nodeName] = child.textContent;
    });
    rows.push(values);
  });
  return {
    fields: names,
    records: rows.map(function (values) {
      return names.map(function (name) { return values[name] === undefined ? '' : values[name]; });
    }),
  };
};

// A recordset over `data`, as pages read one: moveFirst...moveNext, BOF,
// EOF, RecordCount, AbsolutePosition, fields(name or index).value; `moved`
// is told when the current record changes.
compat.recordset = function (data, moved) {
  var position = data.records.length > 0 ? 0 : -1;
  var set = {};
  function fieldIndex(key) {
    if (typeof key === 'number') return key >= 0 && key < data.fields.length ? key : -1;
    var lower = String(key).toLowerCase();
    for (var i = 0; i < data.fields.length; i++) {
      if (data.fields[i].toLowerCase() === lower) return i;
    }
    return -1;
  }
  function field(key) {
    var index = fieldIndex(key);
    if (index < 0) throw compat.ieError(-2146825023, 'Item cannot be found in the collection corresponding to the requested name or ordinal.');
    var made = {};
    var value = function () {
      if (position < 0 || position >= data.records.length) throw compat.ieError(-2146825267, 'Either BOF or EOF is True, or the current record has been deleted.');
      return data.records[position][index];
    };
    var assign = function (text) {
      if (position >= 0 && position < data.records.length) {
        data.records[position][index] = text;
        moved(true);
      }
    };
    compat.defineValue(made, 'name', data.fields[index]);
    compat.defineValue(made, 'Name', data.fields[index]);
    compat.defineAccessor(made, 'value', value, assign);
    compat.defineAccessor(made, 'Value', value, assign);
    return made;
  }
  var fields = function (key) { return field(key); };
  compat.defineValue(fields, 'item', field);
  compat.defineValue(fields, 'Item', field);
  ['count', 'Count', 'length'].forEach(function (name) {
    compat.defineAccessor(fields, name, function () { return data.fields.length; });
  });
  function go(to) {
    position = Math.max(-1, Math.min(data.records.length, to));
    moved(false);
  }
  var members = {
    moveFirst: function () { go(data.records.length > 0 ? 0 : -1); },
    moveLast: function () { go(data.records.length - 1); },
    moveNext: function () { if (position >= data.records.length) throw compat.ieError(-2146825267, 'Either BOF or EOF is True, or the current record has been deleted.'); go(position + 1); },
    movePrevious: function () { if (position < 0) throw compat.ieError(-2146825267, 'Either BOF or EOF is True, or the current record has been deleted.'); go(position - 1); },
    move: function (count) { go(position + Number(count)); },
  };
  Object.keys(members).forEach(function (name) {
    compat.defineValue(set, name, members[name]);
    compat.defineValue(set, name.charAt(0).toUpperCase() + name.slice(1), members[name]);
  });
  compat.defineValue(set, 'fields', fields);
  compat.defineValue(set, 'Fields', fields);
  compat.defineAccessor(set, 'EOF', function () { return data.records.length === 0 || position >= data.records.length; });
  compat.defineAccessor(set, 'BOF', function () { return data.records.length === 0 || position < 0; });
  ['RecordCount', 'recordCount'].forEach(function (name) {
    compat.defineAccessor(set, name, function () { return data.records.length; });
  });
  ['AbsolutePosition', 'absolutePosition'].forEach(function (name) {
    compat.defineAccessor(set, name, function () {
      return position >= 0 && position < data.records.length ? position + 1 : -1;
    }, function (value) { go(Number(value) - 1); });
  });
  compat.defineValue(set, 'current', function () { return position; });
  return set;
};

compat.onInstall('binding', function (window) {
  var document = window.document;
  var sources = new WeakMap(); // source element -> {data, recordset, bound: [elements], tables}
  var bindings = new WeakMap(); // bound table -> its binding

  function decode(bytes, charset) {
    var named = charset || '';
    if (!named) {
      try {
        return new window.TextDecoder('utf-8', { fatal: true }).decode(bytes);
      } catch (error) {
        named = compat.settings.textCharset || 'windows-1252';
      }
    }
    try {
      return new window.TextDecoder(named).decode(bytes);
    } catch (error) {
      compat.warn('the data\'s CharSet "' + named + '" is not known');
      return new window.TextDecoder('windows-1252').decode(bytes);
    }
  }

  // The file of the book a control reads, as bytes.
  function readFile(url) {
    var request = new window.XMLHttpRequest();
    request.open('GET', compat.requireBookUrl(url, window), false);
    request.overrideMimeType('text/plain; charset=x-user-defined');
    request.send();
    if (request.status !== 200 && request.status !== 0) throw new Error('status ' + request.status);
    var text = request.responseText;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  }

  function params(element) {
    var found = {};
    Array.prototype.forEach.call(element.getElementsByTagName('param'), function (param) {
      found[String(param.getAttribute('name') || '').toLowerCase()] = param.getAttribute('value');
    });
    return found;
  }

  function tabularDataOf(element) {
    var given = params(element);
    var url = element.DataURL || given.dataurl;
    if (!url) return { fields: [], records: [] };
    try {
      var text = decode(readFile(url), given.charset);
      var delimiter = function (value, missing) {
        return value === undefined || value === null || value === '' ? missing : value.replace(/\\t/g, '\t').replace(/\\n/g, '\n');
      };
      return compat.tabularData(text, {
        fieldDelimiter: delimiter(given.fielddelim, ','),
        rowDelimiter: delimiter(given.rowdelim, '\n'),
        qualifier: given.textqualifier === undefined || given.textqualifier === null ? '"' : given.textqualifier,
        useHeader: flag(given.useheader, false),
      });
    } catch (error) {
      compat.warn('the Tabular Data Control ' + (element.id || '') + ' cannot read ' + url + ': ' + error.message);
      return { fields: [], records: [] };
    }
  }

  function xmlDataOf(island) {
    var xml = island.XMLDocument;
    if (xml && xml.documentElement) return compat.xmlData(xml.documentElement);
    var text = island.getAttribute('src') ? decode(readFile(island.getAttribute('src'))) : island.innerHTML;
    var parsed = new window.DOMParser().parseFromString(text, 'text/xml');
    return compat.xmlData(parsed.documentElement);
  }

  function isSource(element) {
    return element.localName === 'xml' || (element.localName === 'object' && TDC_CLASS_ID.test(element.getAttribute('classid') || ''));
  }

  function sourceNamed(datasrc) {
    var id = String(datasrc || '').trim().replace(/^#/, '');
    var element = id ? document.getElementById(id) : null;
    return element && isSource(element) ? sourceOf(element) : null;
  }

  // A source's data, read once and kept with its recordset.
  function sourceOf(element) {
    var source = sources.get(element);
    if (source) return source;
    source = { element: element, bound: [], tables: [] };
    sources.set(element, source);
    load(source);
    compat.defineAccessor(element, 'recordset', function () { return source.recordset; });
    if (element.localName === 'object') {
      var url = params(element).dataurl || '';
      compat.defineAccessor(element, 'DataURL', function () { return url; }, function (value) { url = String(value); });
      compat.defineValue(element, 'reset', function reset() {
        load(source);
        render(source);
        complete(source);
      });
    }
    compat.defineAccessor(element, 'readyState', function () { return 4; });
    return source;
  }

  function load(source) {
    var element = source.element;
    source.data = element.localName === 'xml' ? xmlDataOf(element) : tabularDataOf(element);
    source.recordset = compat.recordset(source.data, function (edited) {
      showCurrent(source);
      if (edited) source.tables.forEach(renderTable);
    });
  }

  // The source tells the page its data is in, as IE did once the file was read.
  function complete(source) {
    window.setTimeout(function () {
      var element = source.element;
      element.dispatchEvent(new window.Event('datasetcomplete'));
      var text = element.getAttribute('ondatasetcomplete');
      if (text) new window.Function('event', text).call(element, window.event);
    });
  }

  function fieldValue(data, record, name) {
    var lower = String(name).toLowerCase();
    for (var i = 0; i < data.fields.length; i++) {
      if (data.fields[i].toLowerCase() === lower) return record ? record[i] : '';
    }
    compat.warn('no field "' + name + '" in the data');
    return '';
  }

  function show(element, value) {
    var text = value === undefined || value === null ? '' : String(value);
    var format = String(element.getAttribute('dataformatas') || 'text').toLowerCase();
    switch (element.localName) {
    case 'input':
      if (/^(checkbox|radio)$/i.test(element.type)) {
        element.checked = element.type.toLowerCase() === 'radio' ? element.value === text : flag(text, false);
      } else {
        element.value = text;
      }
      return;
    case 'textarea':
    case 'select':
      element.value = text;
      return;
    case 'img':
    case 'iframe':
    case 'frame':
      element.src = text;
      return;
    case 'a':
      element.href = text;
      return;
    }
    if (format === 'html') element.innerHTML = text; else element.textContent = text;
  }

  // A record's fields into the elements bound within `root`.
  function fill(root, data, record, includeRoot) {
    var bound = Array.prototype.slice.call(root.querySelectorAll('[datafld]'));
    if (includeRoot && root.hasAttribute('datafld')) bound.unshift(root);
    bound.forEach(function (element) {
      show(element, fieldValue(data, record, element.getAttribute('datafld')));
    });
  }

  function showCurrent(source) {
    var position = source.recordset.current();
    var record = source.data.records[position];
    source.bound.forEach(function (element) {
      show(element, record ? fieldValue(source.data, record, element.getAttribute('datafld')) : '');
    });
  }

  // A bound table keeps its body's rows as the template of each record's.
  function renderTable(table) {
    var binding = bindings.get(table);
    var data = binding.source.data;
    var size = binding.pageSize();
    var first = size > 0 ? binding.page * size : 0;
    var records = size > 0 ? data.records.slice(first, first + size) : data.records;
    binding.bodies.forEach(function (body, index) {
      var template = binding.templates[index];
      while (body.firstChild) body.removeChild(body.firstChild);
      records.forEach(function (record) {
        var copy = template.cloneNode(true);
        fill(copy, data, record, false);
        while (copy.firstChild) body.appendChild(copy.firstChild);
      });
    });
  }

  function bindTable(table, source) {
    var bodies = Array.prototype.slice.call(table.tBodies);
    var binding = {
      source: source,
      page: 0,
      bodies: bodies,
      templates: bodies.map(function (body) { return body.cloneNode(true); }),
      pageSize: function () {
        var size = parseInt(table.getAttribute('datapagesize'), 10);
        return isNaN(size) || size < 0 ? 0 : size;
      },
    };
    bindings.set(table, binding);
    function pages() {
      var size = binding.pageSize();
      return size > 0 ? Math.max(1, Math.ceil(source.data.records.length / size)) : 1;
    }
    function turn(to) {
      binding.page = Math.max(0, Math.min(pages() - 1, to));
      renderTable(table);
    }
    compat.defineValue(table, 'nextPage', function nextPage() { turn(binding.page + 1); });
    compat.defineValue(table, 'previousPage', function previousPage() { turn(binding.page - 1); });
    compat.defineValue(table, 'firstPage', function firstPage() { turn(0); });
    compat.defineValue(table, 'lastPage', function lastPage() { turn(pages() - 1); });
    compat.defineAccessor(table, 'dataPageSize', binding.pageSize, function (value) {
      table.setAttribute('datapagesize', String(value));
      turn(0);
    });
    source.tables.push(table);
    renderTable(table);
  }

  // A field the reader edits goes back into the record.
  function bindElement(element, source) {
    source.bound.push(element);
    if (/^(input|textarea|select)$/.test(element.localName)) {
      element.addEventListener('change', function () {
        var field = element.getAttribute('datafld');
        try {
          source.recordset.fields(field).value = /^(checkbox)$/i.test(element.type) ? element.checked : element.value;
        } catch (error) {
          compat.warn(error.message);
        }
      });
    }
  }

  compat.whenParsed(document, function () {
    var touched = [];
    Array.prototype.forEach.call(document.querySelectorAll('[datasrc]'), function (element) {
      var source = sourceNamed(element.getAttribute('datasrc'));
      if (!source) {
        compat.warn('no data source "' + element.getAttribute('datasrc') + '"');
        return;
      }
      if (touched.indexOf(source) < 0) touched.push(source);
      if (element.localName === 'table') {
        bindTable(element, source);
      } else if (element.hasAttribute('datafld') && !element.closest('table[datasrc]')) {
        bindElement(element, source);
      }
    });
    // A control no element binds still gives its recordset to scripts.
    Array.prototype.forEach.call(document.querySelectorAll('object[classid]'), function (element) {
      if (!isSource(element)) return;
      var source = sourceOf(element);
      if (touched.indexOf(source) < 0) touched.push(source);
    });
    touched.forEach(function (source) {
      showCurrent(source);
      complete(source);
    });
  });
});
