// IE's window.createPopup(): a borderless box above the page with a
// document of its own, which the page fills and shows with show(x, y,
// width, height, element) at a place relative to the element (to the
// screen without one). It takes no focus and closes at a click elsewhere,
// or when the page goes.

// Where a popup goes in the page's view: relative to `element`'s box, or
// to the screen, which the view's own place on it turns into view points.
compat.popupPlace = function (x, y, element, viewOnScreen) {
  if (element && element.getBoundingClientRect) {
    var box = element.getBoundingClientRect();
    return { left: box.left + Number(x || 0), top: box.top + Number(y || 0) };
  }
  return { left: Number(x || 0) - viewOnScreen.left, top: Number(y || 0) - viewOnScreen.top };
};

function popupOf(window) {
  var document = window.document;
  var frame = document.createElement('iframe');
  frame.setAttribute('frameborder', '0');
  frame.setAttribute('scrolling', 'no');
  frame.tabIndex = -1;
  frame.style.cssText = 'position: fixed; display: none; border: 0; margin: 0; padding: 0; z-index: 2147483646;'
                        + ' background: white; box-shadow: none';
  document.documentElement.appendChild(frame);
  var popupDocument = frame.contentDocument;
  popupDocument.open();
  popupDocument.write('<html><head></head><body style="margin: 0; overflow: hidden"></body></html>');
  popupDocument.close();
  var open = false;

  function hide() {
    open = false;
    frame.style.display = 'none';
  }
  // A click anywhere in the page closes it, as IE did.
  window.addEventListener('mousedown', function () { if (open) hide(); }, true);

  var popup = {};
  compat.defineAccessor(popup, 'document', function () { return popupDocument; });
  compat.defineAccessor(popup, 'isOpen', function () { return open; });
  compat.defineValue(popup, 'show', function show(x, y, width, height, element) {
    // The view's top left corner on the screen: the window's, past its frame.
    var view = {
      left: window.screenX + (window.outerWidth - window.innerWidth) / 2,
      top: window.screenY + window.outerHeight - window.innerHeight,
    };
    var place = compat.popupPlace(x, y, element, view);
    frame.style.left = Math.round(place.left) + 'px';
    frame.style.top = Math.round(place.top) + 'px';
    frame.style.width = Math.max(0, Math.round(Number(width) || 0)) + 'px';
    frame.style.height = Math.max(0, Math.round(Number(height) || 0)) + 'px';
    frame.style.display = 'block';
    open = true;
  });
  compat.defineValue(popup, 'hide', function () { hide(); });
  return popup;
}

compat.onInstall('popup', function (window) {
  compat.defineValue(window, 'createPopup', function createPopup() { return popupOf(window); });
});
