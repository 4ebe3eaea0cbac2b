// Adds the opener's functions to the global interface object as its read-only "opener" member.
// Does nothing in a page where the global interface object does not exist.
(function () {
  'use strict';
  const api = window.__VELMORA__;
  if (!api || Object.prototype.hasOwnProperty.call(api, 'opener')) return;
  const invoke = (cmd, args) => api.core.invoke(cmd, args);
  const withProgram = (args, program) => (program === undefined ? args : { ...args, with: program });
  const opener = Object.freeze({
    async openUrl(url, program) {
      await invoke('plugin:opener|open_url', withProgram({ url }, program));
    },
    async openPath(path, program) {
      await invoke('plugin:opener|open_path', withProgram({ path }, program));
    },
    async revealItemInDir(paths) {
      return invoke('plugin:opener|reveal_item_in_dir', {
        paths: typeof paths === 'string' ? [paths] : paths,
      });
    },
  });
  try {
    Object.defineProperty(api, 'opener', {
      value: opener,
      writable: false,
      enumerable: false,
      configurable: false,
    });
  } catch (_) {
    // A frozen interface object cannot take the member; leave the page as it is.
  }
})();
