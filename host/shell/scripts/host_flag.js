// Tells scripts that they run inside the velmora host. Creates the bridge's namespace object,
// which the later injected scripts fill in.
(function () {
  'use strict';
  if (window.__VELMORA_INTERNALS__) return;
  const internals = {};
  Object.defineProperty(internals, 'inHost', { value: true, enumerable: true });
  Object.defineProperty(window, '__VELMORA_INTERNALS__', {
    value: internals,
    writable: false,
    enumerable: false,
    configurable: false,
  });
})();
