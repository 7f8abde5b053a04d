// ActiveXObject as IE gave it to the book's pages, for the few controls the
// layer stands in for: XMLHTTP on the book's own files here, the XML
// document (xmldom.js) and Flash detection (flash.js). Every other ProgID
// throws as IE did for a control that was not installed, so nothing here
// starts a program, reads outside the book or reaches the network.

var controls = []; // {kind, pattern, create}

// Makes `create(progId)` answer the ProgIDs that `pattern` matches.
compat.registerControl = function (kind, pattern, create) {
  controls.push({ kind: kind, pattern: pattern, create: create });
};

function controlFor(progId) {
  for (var i = 0; i < controls.length; i++) {
    if (controls[i].pattern.test(progId)) return controls[i];
  }
  return null;
}

// The kind of control a ProgID gives ("xmlhttp", "xmldom", ...), or null.
compat.controlKind = function (progId) {
  var control = controlFor(String(progId).trim());
  return control ? control.kind : null;
};

// The parts of the layer that a page has not yet used may register controls
// of their own (the XML document, the media player): a ProgID none of the
// controls in place knows brings them in first.
var CONTROL_PARTS = ['xml', 'media'];

compat.createControl = function (progId) {
  var name = String(progId).trim();
  var control = controlFor(name);
  if (!control && CONTROL_PARTS.filter(compat.needPart).length > 0) control = controlFor(name);
  if (!control) {
    compat.warn('no ActiveX control "' + name + '"');
    throw compat.ieError(-2146827859, "Automation server can't create object");
  }
  return control.create(name);
};

// A flag as COM turned a script value into one: the texts "false" and "0"
// are false too; a missing value takes the default.
compat.comBoolean = function (value, missing) {
  if (value === undefined || value === null) return missing;
  if (typeof value === 'string') return !/^\s*(false|0)\s*$/i.test(value) && value.trim() !== '';
  return Boolean(value);
};

// Only the book's own files may be asked for: IE's answer to an address it
// refused.
compat.requireBookUrl = function (url, window) {
  var target = new window.URL(String(url), window.document.baseURI);
  if (target.protocol !== 'quire-book:') {
    compat.warn('refused ' + target.href + ': only files of the book may be read');
    throw compat.ieError(-2147024891, 'Access is denied.');
  }
  return target.href;
};

var BookRequest = null;

// XMLHTTP is the engine's XMLHttpRequest (synchronous too) held to the
// book's files; asynchronous unless told otherwise, as IE's was. Its
// responseXML is an MSXML document (xmldom.js).
function bookRequestClass() {
  if (!BookRequest) {
    BookRequest = class XMLHTTPRequest extends window.XMLHttpRequest {
      open(method, url, async, user, password) {
        var target = compat.requireBookUrl(url, window);
        if (user === undefined) {
          super.open(method, target, compat.comBoolean(async, true));
        } else {
          super.open(method, target, compat.comBoolean(async, true), user, password);
        }
      }

      get responseXML() {
        compat.needPart('xml');
        return compat.msxmlResponse(this, super.responseXML);
      }
    };
  }
  return BookRequest;
}

compat.registerControl('xmlhttp', /^(microsoft|msxml2)\.xmlhttp(\.[3-6]\.0)?$/i, function () {
  return new (bookRequestClass())();
});

compat.onInstall('activex', function (window) {
  compat.defineValue(window, 'ActiveXObject', function ActiveXObject(progId) {
    return compat.createControl(progId);
  });
});
