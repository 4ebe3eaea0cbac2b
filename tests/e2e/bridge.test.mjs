// The command bridge as a page uses it: invoke from the page, one reply per call, the gate's
// refusals, and calls from pages and frames that are not our own.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { createServer } from 'node:http';
import { startVelmora } from './lib/velmora.mjs';

const GREETING = " You've been greeted by velmora's native host!";
const greeting = (name) => `Hello, ${name}!${GREETING}`;
const args = (reason) => `invalid args \`name\` for command \`greet\`: ${reason}`;
const MISSING = args('command greet missing required key name');
const acl = (key) => `Command ${key} not allowed by ACL`;

let app;
let server;
let remote;

before(async () => {
  // A remote origin on loopback: a page and a frame that are not ours.
  server = createServer((request, response) => {
    response.writeHead(200, { 'content-type': 'text/html' });
    response.end('<!DOCTYPE html><title>remote</title><p>remote page</p>');
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  remote = `http://127.0.0.1:${server.address().port}/`;
  app = await startVelmora();
});

after(async () => {
  await app?.cleanup();
  server?.close();
});

// Invokes through the page's bridge; `bytes` sends the payload text as raw bytes.
function invoke(cmd, payload, { bytes = false, via = 'internals' } = {}) {
  return app.session.executeAsync(`
    const [cmd, payload, bytes, via, done] = arguments;
    const invoke = via === 'global' ? window.__VELMORA__.core.invoke : window.__VELMORA_INTERNALS__.invoke;
    const body = bytes ? new TextEncoder().encode(payload) : payload;
    invoke(cmd, body).then((value) => done({ ok: true, value }), (error) => done({ ok: false, error }));
  `, cmd, payload, bytes, via);
}

test('greet answers every payload with its greeting or the argument error', async () => {
  const cases = [
    [{ name: 'Alice' }, { ok: true, value: greeting('Alice') }],
    [{ name: '' }, { ok: true, value: greeting('') }],
    [{ name: 'Alice', age: 30, extra: [1] }, { ok: true, value: greeting('Alice') }],
    [{ name: '"quoted"\nline\t한국어' }, { ok: true, value: greeting('"quoted"\nline\t한국어') }],
    [{}, { ok: false, error: MISSING }],
    [[], { ok: false, error: MISSING }],
    [null, { ok: false, error: MISSING }],
    [5, { ok: false, error: MISSING }],
    [2.5, { ok: false, error: MISSING }],
    [true, { ok: false, error: MISSING }],
    [{ name: null }, { ok: false, error: args('invalid type: null, expected a borrowed string') }],
    [{ name: 5 }, { ok: false, error: args('invalid type: integer `5`, expected a borrowed string') }],
  ];
  for (const [payload, expected] of cases) {
    assert.deepEqual(await invoke('greet', payload), expected, JSON.stringify(payload));
  }
  assert.deepEqual(await invoke('greet', { name: 'Bob' }, { via: 'global' }),
    { ok: true, value: greeting('Bob') });
});

test('raw bytes are refused even when they hold valid JSON', async () => {
  assert.deepEqual(await invoke('greet', '{"name":"Alice"}', { bytes: true }), {
    ok: false,
    error: args('command greet expected a value for key name but the IPC call used a bytes payload'),
  });
});

test('the gate and routing answer every other key', async () => {
  const cases = [
    ['Greet', 'Command Greet not found'],
    ['greet ', 'Command greet  not found'],
    ['plugin:window|title', 'Command title not found'],
    ['plugin:tray|new', 'Command new not found'],
    ['plugin:__VELMORA_CHANNEL__|fetch', 'Command fetch not found'],
    ['plugin:window|set_title', acl('plugin:window|set_title')],
    ['plugin:opener|open_path', acl('plugin:opener|open_path')],
    ['plugin:Window|title', acl('plugin:Window|title')],
    ['plugin:window|Title', acl('plugin:window|Title')],
    ['plugin:nowhere|thing', acl('plugin:nowhere|thing')],
  ];
  for (const [key, error] of cases) {
    assert.deepEqual(await invoke(key, {}), { ok: false, error }, key);
  }
});

test('a call without this run\'s key is rejected and not dispatched', async () => {
  // Posted the way the bridge posts, but with a wrong key and with none at all.
  const replies = await app.session.executeAsync(`
    const done = arguments[arguments.length - 1];
    const forged = [{ id: 'wrong-key', key: '0'.repeat(32) }, { id: 'no-key' }];
    const replies = {};
    document.addEventListener('velmora-ipc-reply', (event) => {
      const reply = JSON.parse(event.detail);
      if (!forged.some((f) => f.id === reply.id)) return;
      replies[reply.id] = reply;
      if (Object.keys(replies).length === forged.length) done(replies);
    });
    for (const call of forged) {
      document.dispatchEvent(new CustomEvent('velmora-ipc', {
        detail: JSON.stringify({ ...call, cmd: 'greet', payload: { name: 'Mallory' } }),
      }));
    }
  `);
  for (const id of ['wrong-key', 'no-key']) {
    assert.equal(replies[id].ok, false, id);
    assert.match(replies[id].error, /does not carry this run's bridge key; it was not dispatched/, id);
  }
});

test('a remote frame inside our page is not local, whatever it sends', async () => {
  const frame = await app.session.executeAsync(`
    const done = arguments[arguments.length - 1];
    const frame = document.createElement('iframe');
    frame.src = arguments[0];
    frame.onload = () => done(frame);
    document.body.appendChild(frame);
  `, remote);
  await app.session.cmd('POST', '/frame', { id: frame });
  try {
    assert.equal(await app.session.execute('return location.href;'), remote);
    assert.deepEqual(await invoke('greet', { name: 'Eve' }), { ok: false, error: acl('greet') });
    assert.deepEqual(await invoke('plugin:window|title', {}),
      { ok: false, error: acl('plugin:window|title') });
  } finally {
    await app.session.cmd('POST', '/frame/parent', {});
  }
  // The page around it is still ours.
  assert.deepEqual(await invoke('greet', { name: 'Alice' }), { ok: true, value: greeting('Alice') });
});

test('a remote page is refused, naming the command', async () => {
  await app.session.cmd('POST', '/url', { url: remote });
  assert.equal(await app.session.execute('return location.href;'), remote);
  assert.deepEqual(await invoke('greet', { name: 'Eve' }), { ok: false, error: acl('greet') });
});
