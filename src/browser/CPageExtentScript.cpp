/*
 * Builds the measuring script by filling two placeholders in a constant text. In the page, the
 * load event, and later each size change of the body, asks for a measure; requests made while one
 * is waiting join it. The measure compares the boxes at the window's width with the same boxes at
 * 4000 pixels, restores the root's style and sends the result as JSON through `prompt`. A result
 * equal to the last one sent is not sent again, so a size change that leaves the extent alone
 * costs no message.
 */
#include "browser/CPageExtentScript.h"

#include "address/CBookUrl.h"
#include "browser/CScriptLiteral.h"
#include "browser/CWindowOpenScript.h"

namespace {

// A page flows with the window when what it shows (its text, and every box
// whose width does not follow the window) reaches further once the page is
// laid out at a much greater width, or when its widest content is text; a
// page laid out for a fixed size keeps its extent, set by its boxes. The wider layout lasts the measuring alone: it is
// undone before the engine paints or a page's script runs.
const char SCRIPT[] = R"JS((function () {
  if (window.__quirePageExtent || location.protocol !== BOOK_PROTOCOL) return;
  window.__quirePageExtent = true;
  var tellMarker = TELL_MARKER;
  var ask = window.prompt.bind(window);
  var WIDE = 4000;
  // How long a page is shown before it is measured: a page that moves on
  // at load (a redirecting page, a book turning its pages by script) has
  // gone by then, where the next page's navigation may not yet have begun
  // after one frame. The fitted view still follows the page's first frames.
  var SETTLE_MS = 50;
  var MAX_NODES = 20000;
  var told = '';
  var scheduled = false;
  var leaving = false;

  function boxes() {
    var list = [];
    var body = document.body;
    var walker = document.createTreeWalker(body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    var range = document.createRange();
    for (var node = walker.nextNode(), n = 0; node && n < MAX_NODES; node = walker.nextNode(), n++) {
      if (node.nodeType === Node.TEXT_NODE) {
        if (!/\S/.test(node.data)) continue;
        range.selectNodeContents(node);
        list.push({node: node, rect: range.getBoundingClientRect(), text: true});
      } else {
        list.push({node: node, rect: node.getBoundingClientRect(), text: false});
      }
    }
    return list;
  }
  function extentOf(list, stretchy) {
    var e = {left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity, boxRight: -Infinity};
    for (var i = 0; i < list.length; i++) {
      var r = list[i].rect;
      if (r.width <= 0 || r.height <= 0 || (stretchy && stretchy[i])) continue;
      e.left = Math.min(e.left, r.left + scrollX);
      e.top = Math.min(e.top, r.top + scrollY);
      e.right = Math.max(e.right, r.right + scrollX);
      e.bottom = Math.max(e.bottom, r.bottom + scrollY);
      if (!list[i].text) e.boxRight = Math.max(e.boxRight, r.right + scrollX);
    }
    return e;
  }
  function background() {
    var colours = [document.body, document.documentElement].map(function (element) {
      return getComputedStyle(element).backgroundColor;
    });
    for (var i = 0; i < colours.length; i++)
      if (colours[i] && colours[i] !== 'transparent' && !/rgba\(.*,\s*0\)$/.test(colours[i])) return colours[i];
    return 'rgb(255, 255, 255)';
  }
  function measure() {
    var root = document.documentElement;
    var body = document.body;
    if (!root || !body || body.tagName === 'FRAMESET') return {fixed: false, width: 0, height: 0};
    var atWindow = boxes();
    var hadStyle = root.hasAttribute('style');
    var style = root.getAttribute('style');
    root.style.setProperty('width', WIDE + 'px', 'important');
    root.style.setProperty('overflow', 'hidden', 'important');
    var wide = [];
    for (var i = 0; i < atWindow.length; i++) {
      var item = atWindow[i];
      wide.push(item.text ? (function () {
        var range = document.createRange();
        range.selectNodeContents(item.node);
        return range.getBoundingClientRect();
      })() : item.node.getBoundingClientRect());
    }
    if (hadStyle) root.setAttribute('style', style); else root.removeAttribute('style');
    // Boxes as wide as the window follow it; what they hold still counts.
    var stretchy = atWindow.map(function (item, i) {
      return !item.text && Math.abs(wide[i].width - item.rect.width) > 1;
    });
    var here = extentOf(atWindow, stretchy);
    if (here.right <= here.left) return {fixed: false, width: 0, height: 0};
    var there = extentOf(atWindow.map(function (item, i) { return {rect: wide[i], text: item.text}; }), stretchy);
    // Text alone in boxes that follow the window flows with it, however
    // short its lines: the page's width is a box's, given by its author.
    var flows = there.right - there.left > here.right - here.left + 1 || there.left > here.left + 1
                || here.boxRight < here.right - 2;
    // The page as its author saw it: its content with the margin before it
    // repeated after it. Boxes at a zoom end a hair past their pixel; that
    // hair would fit the page a step smaller, where it ends on the pixel, and
    // so on for ever.
    return {fixed: !flows, width: Math.ceil(here.right + Math.max(0, here.left) - 0.01),
            height: Math.ceil(here.bottom + Math.max(0, here.top) - 0.01)};
  }
  function tell() {
    scheduled = false;
    if (leaving) return;
    var extent = measure();
    extent.command = 'page-extent';
    extent.background = document.body ? background() : '';
    var text = JSON.stringify(extent);
    if (text === told) return;
    told = text;
    ask(tellMarker, text);
  }
  function later() {
    if (scheduled) return;
    scheduled = true;
    requestAnimationFrame(function () { setTimeout(tell, SETTLE_MS); });
  }
  // Measured after the loaded page's next frame and a moment, off the load
  // event: the page's own load handlers run first, and a page that moves on
  // at load is not measured while the next one loads. Content a script adds, images
  // and movies taking their size later: the body's size changes with them
  // (the observer's first report joins the measure already asked for).
  window.addEventListener('load', function () {
    later();
    if (window.ResizeObserver && document.body) new ResizeObserver(later).observe(document.body);
  });
  // A page that stays after all (its own question before leaving answered
  // No) is measured a moment later; one that goes takes the timer with it.
  window.addEventListener('beforeunload', function () {
    leaving = true;
    setTimeout(function () { leaving = false; later(); }, 1000);
  });
})();)JS";

} // namespace

std::string CPageExtentScript::Source()
{
    // The literal brings its own quotes, so the placeholder stands bare in the script. The script
    // compares it strictly with `location.protocol`, which is lower case and ends in a colon; a
    // constant of another form would make the script leave every page at once, with nothing
    // measured. Each placeholder may stand in the script text once only, its comments included,
    // because `Fill` replaces a single one.
    const std::string filled = CScriptLiteral::Fill(SCRIPT, "BOOK_PROTOCOL", Quire::Viewer::CBookUrl::PROTOCOL);
    // The marker becomes the prompt's message and the JSON its default text, which is how the
    // viewer can tell a measure from a question the page puts to the reader. The script binds
    // `prompt` at document start, so a page that later puts a function of its own in its place
    // does not cut the messages off. The prompt's answer is not used.
    return CScriptLiteral::Fill(filled, "TELL_MARKER",
                                CWindowOpenScript::PromptMessage(CWindowOpenScript::EPrompt::Tell));
}
