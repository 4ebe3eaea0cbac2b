// Reads what the X server knows about velmora's windows (name, size, icon), through the
// standard x11-utils tools.
import { execFileSync } from 'node:child_process';

// Shown top-level windows named `name`, with their ids and sizes. (GTK also names its hidden
// group-leader window after the program; it is never mapped, so it is left out.)
export function windowsNamed(name) {
  const tree = execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' });
  const found = [];
  for (const line of tree.split('\n')) {
    const m = line.match(/^\s*(0x[0-9a-f]+) "(.*?)": \(.*?\)\s+(\d+)x(\d+)\+/);
    if (m && m[2] === name && isViewable(m[1])) {
      found.push({ id: m[1], width: Number(m[3]), height: Number(m[4]) });
    }
  }
  return found;
}

function isViewable(id) {
  try {
    return /Map State: IsViewable/.test(execFileSync('xwininfo', ['-id', id], { encoding: 'utf8' }));
  } catch {
    return false;  // the window went away meanwhile
  }
}

// The window's _NET_WM_ICON as [width, height, ...ARGB pixels].
export function windowIcon(id) {
  // A plain list of numbers instead of xprop's picture of the icon.
  const out = execFileSync('xprop', ['-id', id, '-f', '_NET_WM_ICON', '32c', ' = $0+\n', '_NET_WM_ICON'],
    { encoding: 'utf8' });
  const values = out.slice(out.indexOf('=') + 1).split(/[\s,]+/).filter(Boolean).map(Number);
  return values;
}
