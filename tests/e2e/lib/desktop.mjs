// A private stand-in for the desktop's services, so that tests can see what the program asks the
// system to open without a real browser or file manager ever starting:
// - a session bus of its own, with no service files (nothing can be started on demand);
// - a fake file manager on it (org.freedesktop.FileManager1) that records every call;
// - a recording default handler for web, mail and phone addresses and for folders, installed in
//   the program's private home, with system data folders that hold no other application.
import { execFileSync } from 'node:child_process';
import {
  chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launch, stop } from './velmora.mjs';

const buildDir = resolve(process.env.VELMORA_BUILD_DIR ?? 'build');
export const fakeFileManagerBinary =
  process.env.VELMORA_FAKE_FILE_MANAGER ?? join(buildDir, 'tests/velmora_fake_file_manager');

const HANDLER_ID = 'velmora-test-handler.desktop';
const HANDLED_TYPES = [
  'x-scheme-handler/http',
  'x-scheme-handler/https',
  'x-scheme-handler/mailto',
  'x-scheme-handler/tel',
  'inode/directory',
];

// Lines appended to a file by another process; complete lines only.
export class LineLog {
  constructor(path, parse = (line) => line) {
    this.path = path;
    this.parse = parse;
    this.seen = 0;
  }

  all() {
    if (!existsSync(this.path)) return [];
    const text = readFileSync(this.path, 'utf8');
    return text.slice(0, text.lastIndexOf('\n') + 1).split('\n').filter(Boolean).map(this.parse);
  }

  // The lines added since the last take.
  take() {
    const lines = this.all();
    const fresh = lines.slice(this.seen);
    this.seen = lines.length;
    return fresh;
  }

  // Waits until at least `count` lines have been added since the last take, then takes them.
  async waitFor(count, ms = 15000) {
    const end = Date.now() + ms;
    while (this.all().length - this.seen < count) {
      if (Date.now() > end) {
        throw new Error(`timed out waiting for ${count} new line(s) in ${this.path}; have ${
          JSON.stringify(this.all().slice(this.seen))}`);
      }
      await new Promise((r) => setTimeout(r, 50));
    }
    return this.take();
  }
}

// Resolves with the first stdout line of a launched process that `match` accepts.
function firstLine(proc, match, what, ms = 10000) {
  return new Promise((done, fail) => {
    let buffered = '';
    const timer = setTimeout(() => finish(new Error(`timed out waiting for ${what}`)), ms);
    const onData = (chunk) => {
      buffered += chunk;
      const line = buffered.split('\n').slice(0, -1).find(match);
      if (line !== undefined) finish(null, line);
    };
    const onExit = () => finish(new Error(`${what}: the process ended early`));
    function finish(error, line) {
      clearTimeout(timer);
      proc.child.stdout.off('data', onData);
      proc.child.off('exit', onExit);
      if (error) {
        proc.exited.then(({ stderr }) => fail(new Error(`${error.message}\n${stderr}`)));
        if (proc.child.exitCode === null) stop(proc);
      } else {
        done(line);
      }
    }
    proc.child.stdout.on('data', onData);
    proc.child.once('exit', onExit);
  });
}

function busConfig(socket) {
  // Only what a test needs: a socket, the usual authentication and no restrictions. No service
  // folders, so a call to a name nobody owns fails instead of starting a real program.
  return `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=${socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`;
}

export class Desktop {
  // Use startDesktop().
  constructor(dir, bus, address) {
    this.dir = dir;
    this.bus = bus;
    this.address = address;
    this.fileManager = null;
    this.handlerLog = new LineLog(join(dir, 'handler.log'));
    this.fileManagerLog = new LineLog(join(dir, 'file-manager.log'), JSON.parse);
    const systemData = join(dir, 'share');
    const systemConfig = join(dir, 'etc-xdg');
    mkdirSync(systemData);
    mkdirSync(systemConfig);
    // The toolkit aborts without settings schemas, and content types come from the MIME
    // database; applications/ stays out, so no installed program can be chosen.
    mkdirSync(join(systemData, 'glib-2.0'));
    for (const [from, to] of [['glib-2.0/schemas', 'glib-2.0/schemas'], ['mime', 'mime']]) {
      const system = join('/usr/share', from);
      if (existsSync(system)) symlinkSync(system, join(systemData, to));
    }
    // What the program needs to use these services instead of the real ones.
    this.env = {
      DBUS_SESSION_BUS_ADDRESS: address,
      XDG_DATA_DIRS: systemData,
      XDG_CONFIG_DIRS: systemConfig,
    };
  }

  // Makes the recording handler the default for our address schemes and for folders in a
  // private home (the variables privateHome() gives). Suits startVelmora's `prepare`.
  installHandler(homeEnv) {
    const script = join(homeEnv.HOME, 'bin', 'velmora-test-handler');
    mkdirSync(join(homeEnv.HOME, 'bin'), { recursive: true });
    writeFileSync(script, `#!/bin/sh
# Records what the desktop was asked to open, one argument a line.
for arg in "$@"; do printf '%s\\n' "$arg" >> '${this.handlerLog.path}'; done
`);
    chmodSync(script, 0o755);

    const applications = join(homeEnv.XDG_DATA_HOME, 'applications');
    mkdirSync(applications, { recursive: true });
    writeFileSync(join(applications, HANDLER_ID), `[Desktop Entry]
Type=Application
Name=Velmora test handler
Exec="${script}" %u
NoDisplay=true
MimeType=${HANDLED_TYPES.join(';')};
`);
    mkdirSync(homeEnv.XDG_CONFIG_HOME, { recursive: true });
    writeFileSync(join(homeEnv.XDG_CONFIG_HOME, 'mimeapps.list'),
      `[Default Applications]\n${HANDLED_TYPES.map((t) => `${t}=${HANDLER_ID}\n`).join('')}`);
  }

  // Whether some process owns `name` on the private bus.
  nameHasOwner(name) {
    const out = execFileSync('gdbus', ['call', '--session', '--dest', 'org.freedesktop.DBus',
      '--object-path', '/org/freedesktop/DBus', '--method', 'org.freedesktop.DBus.NameHasOwner', name],
    { env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: this.address }, encoding: 'utf8' });
    return out.includes('true');
  }

  async startFileManager() {
    if (this.fileManager) return;
    const proc = launch(fakeFileManagerBinary, [this.fileManagerLog.path],
      { ...process.env, DBUS_SESSION_BUS_ADDRESS: this.address });
    await firstLine(proc, (line) => line === 'ready', 'the fake file manager');
    this.fileManager = proc;
  }

  // Stops the fake file manager and waits until its name has left the bus.
  async stopFileManager() {
    if (!this.fileManager) return;
    await stop(this.fileManager);
    this.fileManager = null;
    const end = Date.now() + 10000;
    while (this.nameHasOwner('org.freedesktop.FileManager1')) {
      if (Date.now() > end) throw new Error('the file manager name is still owned');
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  async stop() {
    await this.stopFileManager().catch(() => {});
    await stop(this.bus);
    rmSync(this.dir, { recursive: true, force: true });
  }
}

// Starts a private session bus; the fake file manager is started separately.
export async function startDesktop() {
  const dir = mkdtempSync(join(tmpdir(), 'velmora-desktop-'));
  const config = join(dir, 'bus.conf');
  writeFileSync(config, busConfig(join(dir, 'bus')));
  const bus = launch('dbus-daemon', [`--config-file=${config}`, '--nofork', '--print-address=1'],
    { ...process.env });
  try {
    const address = await firstLine(bus, (line) => line.startsWith('unix:'), 'the session bus');
    return new Desktop(dir, bus, address);
  } catch (e) {
    rmSync(dir, { recursive: true, force: true });
    throw e;
  }
}
