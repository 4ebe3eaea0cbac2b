// The opener against desktop services: which links and addresses reach the default handler,
// what the file manager is asked to show, and what is refused, with its text. The desktop is a
// private stand-in (lib/desktop.mjs): nothing here can start a real browser or file manager.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { startDesktop } from './lib/desktop.mjs';
import { startVelmora } from './lib/velmora.mjs';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
const CONTROL = '\uE009';
const notAllowed = (url, program) =>
  `Not allowed to open url ${url}${program === undefined ? '' : ` with ${program}`}`;

let desktop;
let app;
let server;
let remote;
let ownPage;
let files;
let markers = 0;

before(async () => {
  // Somewhere for a plain link to lead: a page that is not ours, on loopback.
  server = createServer((request, response) => {
    response.writeHead(200, { 'content-type': 'text/html' });
    response.end('<!DOCTYPE html><title>elsewhere</title><p>elsewhere</p>');
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  remote = `http://127.0.0.1:${server.address().port}/elsewhere`;

  // Real files in two folders; one name needs escaping in a URI.
  const root = mkdtempSync(join(tmpdir(), 'velmora-opener-'));
  files = {
    root,
    a: join(root, 'a'),
    b: join(root, 'b'),
    one: join(root, 'a', 'one.txt'),
    two: join(root, 'a', 'second file.txt'),
    three: join(root, 'b', 'three.txt'),
    missing: join(root, 'a', 'missing.txt'),
  };
  mkdirSync(files.a);
  mkdirSync(files.b);
  for (const file of [files.one, files.two, files.three]) writeFileSync(file, 'text\n');

  desktop = await startDesktop();
  await desktop.startFileManager();
  app = await startVelmora({ env: desktop.env, prepare: (home) => desktop.installHandler(home) });
  ownPage = await app.session.url();
});

after(async () => {
  await app?.cleanup();
  await desktop?.stop();
  server?.close();
  if (files) rmSync(files.root, { recursive: true, force: true });
});

const uri = (path) => pathToFileURL(path).href;

// Calls a function of the page's opener interface; reports how its promise settled.
function callOpener(name, ...args) {
  return app.session.executeAsync(`
    const [name, args, done] = arguments;
    window.__VELMORA__.opener[name](...args).then(
      (value) => done({ ok: true, value: value === undefined ? 'undefined' : value }),
      (error) => done({ ok: false, error }));
  `, name, args);
}

// Invokes a command with a payload the page interface would not build.
function invoke(cmd, payload) {
  return app.session.executeAsync(`
    const [cmd, payload, done] = arguments;
    window.__VELMORA_INTERNALS__.invoke(cmd, payload)
      .then((value) => done({ ok: true, value }), (error) => done({ ok: false, error }));
  `, cmd, payload);
}

// Opens a fresh address and waits until the handler has it. Whatever the handler was given
// before it comes back too, so a test can show that nothing else was opened.
async function handlerLinesUpToMarker() {
  const marker = `https://marker.example.test/${++markers}`;
  assert.deepEqual(await callOpener('openUrl', marker), { ok: true, value: 'undefined' });
  const lines = await desktop.handlerLog.waitFor(1);
  return lines.map((line) => (line === marker ? 'MARKER' : line));
}

// Puts a link on top of our page and returns its element. Marks the page so that a reload or
// navigation would show, and notes whether the next click's default action was prevented (this
// listener comes after the link-click script's, so it sees that script's decision).
async function addLink(href, target) {
  await app.session.execute(`
    const [href, target] = arguments;
    document.getElementById('test-link')?.remove();
    const a = document.createElement('a');
    a.id = 'test-link';
    a.href = href;
    if (target) a.target = target;
    a.textContent = 'a link for the test';
    a.style.cssText = 'position:fixed;left:20px;top:20px;z-index:2147483647;' +
      'font-size:32px;background:white;padding:8px';
    document.body.appendChild(a);
    window.__stillHere = true;
    window.__clickPrevented = null;
    window.addEventListener('click', (event) => { window.__clickPrevented = event.defaultPrevented; },
      { once: true });
  `, href, target ?? null);
  return app.session.find('#test-link');
}

async function pageState() {
  return app.session.execute(() => ({
    url: location.href,
    stillHere: window.__stillHere === true,
    clickPrevented: window.__clickPrevented,
  }));
}

async function ctrlClick(element) {
  await app.session.cmd('POST', '/actions', {
    actions: [
      {
        type: 'key',
        id: 'keyboard',
        actions: [{ type: 'keyDown', value: CONTROL }, { type: 'pause' }, { type: 'pause' },
          { type: 'pause' }, { type: 'keyUp', value: CONTROL }],
      },
      {
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pause' }, { type: 'pointerMove', origin: { [ELEMENT]: element }, x: 0, y: 0 },
          { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }, { type: 'pause' }],
      },
    ],
  });
  await app.session.cmd('DELETE', '/actions');
}

test('a link meant for a new window opens in the default handler and the page stays', async () => {
  const cases = [
    ['target _blank', 'https://example.test/blank?x=1#top', '_blank', (el) => app.session.click(el)],
    ['Ctrl-click', 'https://example.test/ctrl', null, ctrlClick],
  ];
  for (const [name, href, target, click] of cases) {
    const element = await addLink(href, target);
    await click(element);
    assert.deepEqual(await desktop.handlerLog.waitFor(1), [href], name);
    assert.deepEqual(await pageState(), { url: ownPage, stillHere: true, clickPrevented: true }, name);
  }
});

test('a _blank link with another scheme is left to the web view', async () => {
  await app.session.click(await addLink('ftp://example.test/file', '_blank'));
  assert.deepEqual(await pageState(), { url: ownPage, stillHere: true, clickPrevented: false });
  assert.deepEqual(await handlerLinesUpToMarker(), ['MARKER']);
});

test('a plain link navigates the web view and opens nothing', async () => {
  await app.session.click(await addLink(remote));
  const end = Date.now() + 15000;
  while ((await app.session.url()) !== remote && Date.now() < end) {
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.equal(await app.session.url(), remote);
  assert.equal(await app.session.title(), 'elsewhere');

  await app.session.cmd('POST', '/url', { url: ownPage });
  assert.equal(await app.session.url(), ownPage);
  assert.deepEqual(await handlerLinesUpToMarker(), ['MARKER']);
});

test('openUrl hands web, mail and phone addresses to the default handler', async () => {
  const urls = ['https://example.test/path?q=a%20b#part', 'http://127.0.0.1:9/',
    'mailto:someone@example.test', 'tel:+15551234567'];
  for (const url of urls) {
    assert.deepEqual(await callOpener('openUrl', url), { ok: true, value: 'undefined' }, url);
    assert.deepEqual(await desktop.handlerLog.waitFor(1), [url], url);
  }
});

test('openUrl refuses what the scope does not allow and opens nothing', async () => {
  const cases = [
    ['HTTPS://example.test/'],
    ['file:///etc/hosts'],
    ['/etc/hosts'],
    ['ftp://example.test/'],
    ['https://example.test/', 'xdg-open'],
    ['https://example.test/', 'inAppBrowser'],
    ['mailto:someone@example.test', 'inAppBrowser'],
  ];
  for (const [url, program] of cases) {
    const args = program === undefined ? [url] : [url, program];
    assert.deepEqual(await callOpener('openUrl', ...args), { ok: false, error: notAllowed(url, program) },
      args.join(' '));
  }
  assert.deepEqual(await handlerLinesUpToMarker(), ['MARKER']);
  assert.deepEqual(desktop.fileManagerLog.take(), []);
});

test('revealItemInDir asks the file manager once per folder, with the items selected', async () => {
  const showItems = (...paths) => ({ method: 'ShowItems', uris: paths.map(uri) });
  const cases = [
    ['one file', [files.one], [showItems(files.one)]],
    ['a single text', files.two, [showItems(files.two)]],
    ['two files in one folder', [files.one, files.two], [showItems(files.one, files.two)]],
    ['files in two folders', [files.three, files.one, files.two],
      [showItems(files.one, files.two), showItems(files.three)]],
    ['a path through another folder', [join(files.b, '..', 'a', 'one.txt')], [showItems(files.one)]],
    ['an empty list', [], []],
  ];
  // The order in which folders are visited is the opener's choice.
  const byFirstUri = (x, y) => x.uris[0].localeCompare(y.uris[0]);
  for (const [name, paths, calls] of cases) {
    assert.deepEqual(await callOpener('revealItemInDir', paths), { ok: true, value: null }, name);
    assert.deepEqual(desktop.fileManagerLog.take().sort(byFirstUri), calls, name);
  }
});

test('revealItemInDir reports bad paths and arguments and shows nothing', async () => {
  const args = (reason) => `invalid args \`paths\` for command \`reveal_item_in_dir\`: ${reason}`;
  const missing = { ok: false, error: "path doesn't exist" };
  assert.deepEqual(await callOpener('revealItemInDir', [files.missing]), missing);
  assert.deepEqual(await callOpener('revealItemInDir', [files.one, files.missing, files.three]), missing);
  assert.deepEqual(await callOpener('revealItemInDir', ''),
    { ok: false, error: 'cannot make an empty path absolute' });

  const cases = [
    [{ paths: 5 }, args('invalid type: integer `5`, expected a sequence')],
    [{ paths: files.one }, args(`invalid type: string ${JSON.stringify(files.one)}, expected a sequence`)],
    [{ paths: [files.one, 5] }, args('invalid type: integer `5`, expected a string')],
    [{}, args('command reveal_item_in_dir missing required key paths')],
  ];
  for (const [payload, error] of cases) {
    assert.deepEqual(await invoke('plugin:opener|reveal_item_in_dir', payload), { ok: false, error },
      JSON.stringify(payload));
  }
  assert.deepEqual(desktop.fileManagerLog.take(), []);
});

test('openPath is refused by the gate before it reaches the system', async () => {
  const refused = { ok: false, error: 'Command plugin:opener|open_path not allowed by ACL' };
  // A folder would go to the file manager, so a call that got through would show in its log.
  assert.deepEqual(await callOpener('openPath', files.a), refused);
  assert.deepEqual(await callOpener('openPath', files.one, 'inAppBrowser'), refused);
  assert.deepEqual(desktop.fileManagerLog.take(), []);
  assert.deepEqual(await handlerLinesUpToMarker(), ['MARKER']);
});

// Last: it takes the file manager away.
test('without a file manager, revealItemInDir opens each folder in the default handler', async () => {
  await desktop.stopFileManager();
  assert.deepEqual(await callOpener('revealItemInDir', [files.one, files.three, files.two]),
    { ok: true, value: null });
  // The handler may be given a local folder as a path or as a file URI.
  const asPath = (line) => (line.startsWith('file:') ? fileURLToPath(line) : line);
  const opened = (await desktop.handlerLog.waitFor(2)).map(asPath);
  assert.deepEqual(opened.sort(), [files.a, files.b].sort());
  assert.deepEqual(desktop.fileManagerLog.take(), []);
});
