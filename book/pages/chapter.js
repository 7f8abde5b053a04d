// When a chapter is shown in the content frame of frames.htm, it tells the
// table of contents which chapter is on display.
window.onload = function () {
  if (window.parent === window) return;
  var toc = window.parent.frames["toc"];
  if (toc && typeof toc.chapterShown === "function") toc.chapterShown(document.title);
};
