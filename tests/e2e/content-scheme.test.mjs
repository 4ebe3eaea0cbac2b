// The private content origin as the page sees it: every request path the page can make is
// answered with the right file, type and headers, straight from the program's embedded table.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { startVelmora } from './lib/velmora.mjs';

const srcDir = resolve(import.meta.dirname, '../../src');
const file = (name) => readFileSync(resolve(srcDir, name));

let app;
before(async () => { app = await startVelmora(); });
after(async () => { await app?.cleanup(); });

// Fetches each path from the page; returns status, headers and the body as base64.
function fetchAll(paths) {
  return app.session.executeAsync(`
    const done = arguments[arguments.length - 1];
    Promise.all(arguments[0].map(async (path) => {
      const r = await fetch(path);
      const bytes = new Uint8Array(await r.arrayBuffer());
      let binary = '';
      for (const b of bytes) binary += String.fromCharCode(b);
      return { path, status: r.status, headers: [...r.headers.entries()], body: btoa(binary) };
    })).then(done, (e) => done({ error: String(e) }));
  `, paths);
}

const CASES = [
  // request path, file served, content type
  ['/', 'index.html', 'text/html'],
  ['/index', 'index.html', 'text/html'],
  ['/index.html', 'index.html', 'text/html'],
  ['/styles.css?v=2#top', 'styles.css', 'text/css'],
  ['/main.js', 'main.js', 'text/javascript'],
  ['/%6Dain.js', 'main.js', 'text/javascript'],
  ['/assets/javascript.svg', 'assets/javascript.svg', 'image/svg+xml'],
  ['/assets%5Cjavascript.svg', 'assets/javascript.svg', 'image/svg+xml'],
  ['/assets/shell-logo.svg', 'assets/shell-logo.svg', 'image/svg+xml'],
  ['/assets/', 'index.html', 'text/html'],
  ['/Main.js', 'index.html', 'text/html'],
  ['/missing.svg', 'index.html', 'image/svg+xml'],
  ['/missing.png', 'index.html', 'text/html'],
];

test('every request path gets its file, type and headers', async () => {
  const responses = await fetchAll(CASES.map(([path]) => path));
  assert.ok(Array.isArray(responses), JSON.stringify(responses));
  for (const [i, [path, served, type]] of CASES.entries()) {
    const r = responses[i];
    const headers = Object.fromEntries(r.headers);
    assert.equal(r.status, 200, path);
    assert.equal(headers['content-type'], type, path);
    assert.equal(headers['access-control-allow-origin'], 'velmora://localhost', path);
    assert.equal(headers['content-security-policy'], undefined, path);
    assert.ok(Buffer.from(r.body, 'base64').equals(file(served)), `${path}: body is not ${served}`);
  }
});

test('the page itself was loaded from the origin root, byte for byte', async () => {
  const state = await app.session.execute(`return {
    url: location.href,
    origin: location.origin,
    styled: getComputedStyle(document.getElementById('timeDisplay')).color,
    module: document.querySelector('script[type=module]').src,
  };`);
  assert.equal(state.url, 'velmora://localhost/');
  assert.equal(state.module, 'velmora://localhost/main.js');
  // The style sheet arrived as CSS: the display is red (#d60000).
  assert.equal(state.styled, 'rgb(214, 0, 0)');
});

test('the shell injects its globals into the page', async () => {
  const globals = await app.session.execute(`
    const internals = Object.getOwnPropertyDescriptor(window, '__VELMORA_INTERNALS__');
    const api = Object.getOwnPropertyDescriptor(window, '__VELMORA__');
    const opener = Object.getOwnPropertyDescriptor(window.__VELMORA__, 'opener');
    return {
      inHost: window.__VELMORA_INTERNALS__.inHost,
      path: window.__VELMORA_INTERNALS__.path,
      internalsLocked: !internals.writable && !internals.configurable,
      apiLocked: !api.writable && !api.configurable,
      invoke: typeof window.__VELMORA__.core.invoke,
      opener: Object.keys(opener.value).sort(),
      openerLocked: !opener.writable && !opener.enumerable && !opener.configurable,
    };`);
  assert.deepEqual(globals, {
    inHost: true,
    path: { sep: '/', delimiter: ':' },
    internalsLocked: true,
    apiLocked: true,
    invoke: 'function',
    opener: ['openPath', 'openUrl', 'revealItemInDir'],
    openerLocked: true,
  });
});
