// Runs in the bridge's own script world, which page scripts cannot reach. Forwards calls from
// this frame's page to the host, adding the frame's address as the engine knows it, and hands
// the host's reply back.
(function () {
  'use strict';
  const handlers = window.webkit && window.webkit.messageHandlers;
  const host = handlers && handlers.velmora;
  if (!host) return;

  const reply = (id, outcome) =>
    document.dispatchEvent(
      new CustomEvent('velmora-ipc-reply', { detail: JSON.stringify(Object.assign({ id }, outcome)) }));

  document.addEventListener('velmora-ipc', (event) => {
    if (typeof event.detail !== 'string') return;
    let id;
    try {
      id = JSON.parse(event.detail).id;
    } catch (_) {
      return;
    }
    const message = JSON.stringify({ call: event.detail, frame: location.href, top: window === window.top });
    host.postMessage(message).then(
      (text) => {
        let outcome;
        try {
          outcome = JSON.parse(text);
        } catch (_) {
          outcome = { ok: false, error: 'the host sent an unreadable reply' };
        }
        reply(id, outcome);
      },
      (error) => reply(id, { ok: false, error: String(error && error.message ? error.message : error) }));
  });
  document.addEventListener('velmora-ipc-probe', () =>
    document.dispatchEvent(new CustomEvent('velmora-ipc-ready')));
  document.dispatchEvent(new CustomEvent('velmora-ipc-ready'));
})();
