// Installs every concern of the layer's core into this frame; the parts come
// where a page reaches for them.
compat.installers.forEach(compat.runInstaller);
