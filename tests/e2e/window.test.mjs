// The program as a process and a window: what the window system sees, how it ends, and how it
// fails without a display.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { existsSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { freePort, launch, privateHome, productBinary, startVelmora, stop } from './lib/velmora.mjs';
import { request } from './lib/webdriver.mjs';
import { windowIcon, windowsNamed } from './lib/x11.mjs';

const timeout = (ms) => new Promise((r) => setTimeout(() => r('timeout'), ms));

async function waitFor(check, ms = 15000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const value = await check();
    if (value) return value;
    await timeout(100);
  }
  return check();
}

// The 16-pixel icon the program is built with, as RGBA bytes.
function builtInIcon() {
  const inc = readFileSync(resolve(import.meta.dirname, '../../host/config/window_icon_rgba.inc'), 'utf8');
  return inc.split('\n').filter((l) => !l.startsWith('//'))
    .join(',').split(',').map((s) => s.trim()).filter(Boolean).map(Number);
}

test('arguments are ignored; the window is titled velmora, 800x600, with its icon; closing exits 0', async () => {
  const app = await startVelmora({ args: ['--help', '--version', '--display=:4242', 'movie.mp4'] });
  try {
    const [window] = await waitFor(() => windowsNamed('velmora').length && windowsNamed('velmora'));
    assert.ok(window, 'no window titled velmora');
    assert.equal(window.width, 800);
    assert.equal(window.height, 600);
    assert.deepEqual(await app.session.windowRect().then(({ width, height }) => ({ width, height })),
      { width: 800, height: 600 });
    assert.equal(await app.session.title(), 'velmora 확인 프로그램');

    const [width, height, ...argb] = windowIcon(window.id);
    assert.deepEqual([width, height], [16, 16]);
    const rgba = builtInIcon();
    const expected = [];
    for (let i = 0; i < rgba.length; i += 4) {
      expected.push(((rgba[i + 3] << 24) | (rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]) >>> 0);
    }
    assert.deepEqual(argb.slice(0, 256), expected);

    // The web view keeps its profile in folders named after the identifier.
    assert.ok(existsSync(join(app.home.env.XDG_DATA_HOME, 'com.quorvik.velmora')));
    assert.ok(existsSync(join(app.home.env.XDG_CACHE_HOME, 'com.quorvik.velmora')));

    await app.session.closeWindow().catch(() => {});
    const exit = await Promise.race([app.app.exited, timeout(10000)]);
    assert.notEqual(exit, 'timeout', 'velmora did not end after its window closed');
    assert.equal(exit.code, 0, exit.stderr);
    assert.doesNotMatch(exit.stderr, /velmora: thread/);
  } finally {
    await app.cleanup();
  }
});

test('two instances run side by side, each with its own window', async () => {
  const first = await startVelmora();
  const home = privateHome();
  const second = launch(productBinary, [], { ...process.env, ...home.env });
  try {
    assert.ok(await waitFor(() => windowsNamed('velmora').length === 2), 'expected two windows');
    // The first thread keeps the program's name, which ps and top show.
    assert.equal(readFileSync(`/proc/${second.child.pid}/comm`, 'utf8'), 'velmora\n');
    await first.session.closeWindow().catch(() => {});
    assert.equal((await Promise.race([first.app.exited, timeout(10000)])).code, 0);
    assert.equal(second.child.exitCode, null, 'the second instance ended with the first');
    assert.equal(windowsNamed('velmora').length, 1);
  } finally {
    await stop(second);
    await first.cleanup();
    home.remove();
  }
});

test('without a display it reports the failure and exits 101', async () => {
  const env = { ...process.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const home = privateHome();
  try {
    const { exited } = launch(productBinary, ['--ignored'], { ...env, ...home.env });
    const exit = await Promise.race([exited, timeout(10000)]);
    assert.notEqual(exit, 'timeout');
    assert.equal(exit.code, 101);
    assert.match(exit.stderr,
      /velmora: thread 'main' failed: error while running application: failed to initialize GTK: cannot open display/);
  } finally {
    home.remove();
  }
});

test('the product executable does not accept automation', async () => {
  const inspector = await freePort();
  const port = await freePort();
  const home = privateHome();
  const app = launch(productBinary, [], {
    ...process.env, ...home.env, WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${inspector}`,
  });
  const driver = launch('WebKitWebDriver', [`--port=${port}`, `--target=127.0.0.1:${inspector}`],
    process.env);
  try {
    assert.ok(await waitFor(() => windowsNamed('velmora').length === 1));
    const base = `http://127.0.0.1:${port}`;
    assert.ok(await waitFor(() => request(base, 'GET', '/status').then(() => true, () => false)));
    // However the refusal shows (an error or no answer at all), no session may come of it.
    const session = await request(base, 'POST', '/session', { capabilities: { alwaysMatch: {} } },
      10000).then((value) => value, () => null);
    assert.equal(session, null, 'an automation session was created on the product executable');
    assert.equal(app.child.exitCode, null);
  } finally {
    await Promise.all([stop(driver), stop(app)]);
    home.remove();
  }
});
