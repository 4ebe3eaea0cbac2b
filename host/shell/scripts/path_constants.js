// The host's path separator constants, for scripts that build file paths.
(function () {
  'use strict';
  const internals = window.__VELMORA_INTERNALS__;
  if (!internals || internals.path) return;
  Object.defineProperty(internals, 'path', {
    value: Object.freeze({ sep: '@SEP@', delimiter: '@DELIMITER@' }),
    enumerable: true,
  });
})();
