// Starts velmora-automation the way a user would start velmora (its own process, its own
// per-user folders) and attaches WebKitWebDriver to it. The test owns the process, so it can
// read the exit status.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Session, request } from './webdriver.mjs';

const buildDir = resolve(process.env.VELMORA_BUILD_DIR ?? 'build');
export const automationBinary = join(buildDir, 'host/src/velmora-automation');
export const productBinary = join(buildDir, 'host/src/velmora');

export function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

// A private home for one run: the profile folders go here, never into the real user's.
export function privateHome() {
  const home = mkdtempSync(join(tmpdir(), 'velmora-home-'));
  const env = {
    HOME: home,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_CONFIG_HOME: join(home, 'config'),
  };
  // Web processes may still be finishing their writes when the program has gone.
  const remove = () => {
    try {
      rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch {
      // Leave it to the system's temporary-file clean-up rather than fail a test over it.
    }
  };
  return { home, env, remove };
}

// Spawns a program in a process group of its own (so its engine processes can be ended with
// it) and collects its output; `exited` resolves with { code, signal, stdout, stderr }.
export function launch(binary, args, env) {
  const child = spawn(binary, args, { env, stdio: ['ignore', 'pipe', 'pipe'], detached: true });
  let stdout = '';
  let stderr = '';
  child.stdout.on('data', (d) => (stdout += d));
  child.stderr.on('data', (d) => (stderr += d));
  const exited = new Promise((done) =>
    child.on('exit', (code, signal) => done({ code, signal, stdout, stderr })));
  return { child, exited };
}

// Ends a launched program and waits until it is gone (so its files can be removed).
export async function stop({ child, exited }) {
  const signal = (name) => {
    try {
      process.kill(-child.pid, name);  // the whole group: the program and its engine processes
    } catch {
      // already gone
    }
  };
  signal('SIGTERM');
  const gone = await Promise.race([exited, new Promise((r) => setTimeout(() => r(null), 3000))]);
  if (!gone) {
    signal('SIGKILL');
    await exited;
  }
  signal('SIGKILL');  // engine processes that outlived the program
}

async function waitUntil(check, what, ms = 20000) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    try {
      const value = await check();
      if (value) return value;
    } catch (e) {
      last = e;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}${last ? `: ${last.message}` : ''}`);
}

// Starts the program and a driver session on its main window.
// Options: tz (time zone name), env (extra variables), args (command-line arguments),
// prepare (called with the private home's variables before the program starts, to put files there).
export async function startVelmora({ tz, env = {}, args = [], prepare } = {}) {
  const home = privateHome();
  if (prepare) {
    try {
      await prepare(home.env);
    } catch (e) {
      home.remove();
      throw e;
    }
  }
  const inspectorPort = await freePort();
  const driverPort = await freePort();
  const appEnv = {
    ...process.env,
    ...home.env,
    ...(tz ? { TZ: tz } : {}),
    ...env,
    WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${inspectorPort}`,
  };
  const app = launch(automationBinary, args, appEnv);
  const driver = launch('WebKitWebDriver', [`--port=${driverPort}`, `--target=127.0.0.1:${inspectorPort}`], {
    ...process.env,
  });
  const base = `http://127.0.0.1:${driverPort}`;
  const cleanup = async () => {
    await Promise.all([stop(driver), stop(app)]);
    home.remove();
  };
  try {
    await waitUntil(async () => (await request(base, 'GET', '/status')).ready, 'WebKitWebDriver');
    const session = await waitUntil(
      () => Session.create(base, { 'webkitgtk:browserOptions': { targetAddress: `127.0.0.1:${inspectorPort}` } }),
      'an automation session');
    await session.setTimeouts({ script: 30000, pageLoad: 30000, implicit: 5000 });
    await waitUntil(
      () => session.execute(() => document.readyState === 'complete' && !!document.getElementById('timeDisplay')),
      'the page');
    return { session, app, driver, home, cleanup };
  } catch (e) {
    await cleanup();
    const out = await Promise.race([app.exited, Promise.resolve(null)]);
    throw new Error(`${e.message}\napp stderr: ${out?.stderr ?? '(running)'}`);
  }
}
