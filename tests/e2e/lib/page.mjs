// Drives the viewer page the way a user does: choose a file in the chooser, then play, seek
// and pause with the video element's own controls (the media element's methods), and read
// what the page shows.
export { INITIAL_TEXT, UNPLAYABLE_TEXT } from '../../lib/page-texts.mjs';

// Everything a test compares, read in one go so the values belong together.
const READ_STATE = `
  const video = document.getElementById('video');
  const file = document.getElementById('videoInput').files[0];
  return {
    display: document.getElementById('timeDisplay').innerText,
    currentTime: video.currentTime,
    duration: video.duration,
    paused: video.paused,
    ended: video.ended,
    error: video.error ? video.error.code : null,
    lastModified: file ? file.lastModified : null,
  };`;

export const readState = (session) => session.execute(`${READ_STATE}`);

// Waits in the page for `event` on the video after `action` (page-side source) has run,
// then returns the state. Rejects if `fail` fires first.
function afterEvent(session, event, action, fail = null) {
  return session.executeAsync(`
    const done = arguments[arguments.length - 1];
    const video = document.getElementById('video');
    const readState = () => { ${READ_STATE} };
    const finish = (ok) => setTimeout(() => done({ ok, state: readState() }), 50);
    video.addEventListener(${JSON.stringify(event)}, () => finish(true), { once: true });
    ${fail ? `video.addEventListener(${JSON.stringify(fail)}, () => finish(false), { once: true });` : ''}
    ${action}
  `);
}

// Chooses `path` in the file chooser; resolves once the video's metadata (or an error) arrived.
export async function chooseFile(session, path) {
  const input = await session.find('#videoInput');
  await session.execute(`
    const video = document.getElementById('video');
    // Choosing the file that is already chosen fires no change: start each choice afresh.
    document.getElementById('videoInput').value = '';
    window.__velmoraTest = { settled: null };
    const settle = (what) => { if (!window.__velmoraTest.settled) window.__velmoraTest.settled = what; };
    video.addEventListener('loadedmetadata', () => settle('metadata'), { once: true });
    video.addEventListener('error', () => settle('error'), { once: true });`);
  await session.sendKeys(input, path);
  const deadline = Date.now() + 20000;
  while (Date.now() < deadline) {
    const settled = await session.execute('return window.__velmoraTest.settled;');
    if (settled) return { settled, state: await readState(session) };
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`neither metadata nor an error arrived for ${path}`);
}

export async function seek(session, seconds) {
  const { state } = await afterEvent(session, 'seeked', `video.currentTime = ${Number(seconds)};`);
  return state;
}

export async function pause(session) {
  const { state } = await afterEvent(session, 'pause', 'video.pause();');
  return state;
}

// Plays until the position reaches `seconds` (media time), then pauses there.
export async function playUntil(session, seconds) {
  await session.execute('document.getElementById("video").play();');
  const deadline = Date.now() + 20000;
  while (Date.now() < deadline) {
    const state = await readState(session);
    if (state.currentTime >= seconds || state.ended) return pause(session);
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`playback did not reach ${seconds}s`);
}

export async function playToEnd(session) {
  const { state } = await afterEvent(session, 'ended', 'video.play();');
  return state;
}

export const setPlaybackRate = (session, rate) =>
  session.execute(`document.getElementById('video').playbackRate = ${Number(rate)};`);
