// The page's side of the command bridge: invoke(cmd, payload) returns a promise that settles
// with the host's reply. Calls travel as DOM events to the bridge's isolated script world,
// which alone can talk to the host; calls made before it is ready wait in a queue.
(function () {
  'use strict';
  const internals = window.__VELMORA_INTERNALS__;
  if (!internals || internals.invoke) return;

  const RUN_KEY = '@RUN_KEY@';
  const pending = new Map();
  const queue = [];
  let nextId = 1;
  let ready = false;

  const post = (text) => document.dispatchEvent(new CustomEvent('velmora-ipc', { detail: text }));

  document.addEventListener('velmora-ipc-ready', () => {
    ready = true;
    queue.splice(0).forEach(post);
  });
  document.addEventListener('velmora-ipc-reply', (event) => {
    let reply;
    try {
      reply = JSON.parse(event.detail);
    } catch (_) {
      return;
    }
    const call = pending.get(reply.id);
    if (!call) return;
    pending.delete(reply.id);
    if (reply.ok) call.resolve(reply.value);
    else call.reject(reply.error);
  });

  function toBase64(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary);
  }

  function encode(id, cmd, payload) {
    const call = { id, cmd: String(cmd), key: RUN_KEY };
    if (payload instanceof ArrayBuffer) {
      call.bytes = toBase64(new Uint8Array(payload));
    } else if (ArrayBuffer.isView(payload)) {
      call.bytes = toBase64(new Uint8Array(payload.buffer, payload.byteOffset, payload.byteLength));
    } else {
      call.payload = payload === undefined ? {} : payload;
    }
    return JSON.stringify(call);
  }

  function invoke(cmd, payload) {
    return new Promise((resolve, reject) => {
      const id = nextId++;
      let text;
      try {
        text = encode(id, cmd, payload);
      } catch (error) {
        reject(String(error && error.message ? error.message : error));
        return;
      }
      pending.set(id, { resolve, reject });
      if (ready) post(text);
      else queue.push(text);
    });
  }

  Object.defineProperty(internals, 'invoke', { value: invoke, enumerable: true });
  Object.defineProperty(internals, 'pattern', {
    value: Object.freeze({ pattern: '@PATTERN@' }),
    enumerable: true,
  });
  // The transport may already be waiting: ask it to announce itself.
  document.dispatchEvent(new CustomEvent('velmora-ipc-probe'));
})();
