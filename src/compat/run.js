// Installs every concern into this frame. One that fails leaves the others
// in place and says why on the console.
compat.installers.forEach(function (installer) {
  try {
    installer.install(window);
  } catch (error) {
    compat.warn(installer.name + ' not installed: ' + error);
  }
});
