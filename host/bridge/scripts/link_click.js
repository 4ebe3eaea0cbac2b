// Links meant for a new window (target "_blank", or any link clicked with Ctrl or Shift) to a
// web, mail or phone address open in the system's handler instead of the web view. Every other
// click is left alone.
(function () {
  'use strict';
  const internals = window.__VELMORA_INTERNALS__;
  if (!internals || typeof internals.invoke !== 'function') return;
  const EXTERNAL = ['http:', 'https:', 'mailto:', 'tel:'];

  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = event.composedPath().find(
      (node) => typeof node.nodeName === 'string' && node.nodeName.toUpperCase() === 'A');
    if (!anchor || !anchor.href) return;
    if (anchor.target !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try {
      url = new URL(anchor.href);
    } catch (_) {
      return;
    }
    if (!EXTERNAL.includes(url.protocol)) return;
    event.preventDefault();
    // The outcome is the system's business; a refusal changes nothing on the page.
    internals.invoke('plugin:opener|open_url', { url: url.href }).catch(() => {});
  });
})();
