// The global interface object: page scripts reach the host through window.__VELMORA__
// without importing anything. Its core.invoke forwards to the bridge.
(function () {
  'use strict';
  if (window.__VELMORA__) return;
  const internals = window.__VELMORA_INTERNALS__;
  function invoke(cmd, payload) {
    if (!internals || typeof internals.invoke !== 'function') {
      return Promise.reject('the command bridge is not available in this page');
    }
    return internals.invoke(cmd, payload);
  }
  Object.defineProperty(window, '__VELMORA__', {
    // Not frozen: other layers (the opener) attach their own read-only members.
    value: { core: Object.freeze({ invoke }) },
    writable: false,
    enumerable: false,
    configurable: false,
  });
})();
