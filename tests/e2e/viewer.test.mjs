// The capture-time viewer in the real engine: real files made by ffmpeg, chosen through the
// page's file chooser, played, sought and paused; the display must show what the capture-time
// rule gives for the values the page itself sees. Run once per time zone (VELMORA_TEST_TZ).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  expectedDisplay, makeBrokenFile, makeFractionalMp4, makeMp4, makeVideoDir, makeWebm,
  removeVideoDir, setMtime,
} from '../lib/videos.mjs';
import { startVelmora } from './lib/velmora.mjs';
import {
  INITIAL_TEXT, UNPLAYABLE_TEXT, chooseFile, pause, playToEnd, playUntil, readState, seek,
  setPlaybackRate,
} from './lib/page.mjs';

const tz = process.env.VELMORA_TEST_TZ ?? 'Asia/Seoul';
process.env.TZ = tz;  // expectations are computed in the same zone as the program's

// Literal texts across the United States' 2024 change to daylight-saving time
// (2024-03-10 07:00:00 UTC): the video starts before it and the sought frame lies after it.
const DST_EXPECTED = {
  'Asia/Seoul': { start: '2024-03-10 15:59:55', after: '2024-03-10 16:00:01' },
  'America/New_York': { start: '2024-03-10 01:59:55', after: '2024-03-10 03:00:01' },
};

const shows = (state) => expectedDisplay(state.lastModified, state.duration, state.currentTime);

let videos;
let app;
const files = {};

before(async () => {
  videos = await makeVideoDir();
  files.mp4 = await makeMp4(videos, 'clip.mp4', { rate: '10', frames: 30 });
  files.webm = await makeWebm(videos, 'clip.webm', { rate: '10', frames: 20 });
  files.fractional = await makeFractionalMp4(videos);
  files.dst = await makeMp4(videos, 'dst.mp4', { rate: '10', frames: 100 });
  files.broken = await makeBrokenFile(videos);
  await setMtime(files.mp4, '2024-03-05 09:07:03');
  await setMtime(files.webm, '2023-11-20 18:30:45');
  await setMtime(files.fractional, Date.UTC(2024, 5, 1, 12, 0, 0));
  await setMtime(files.dst, Date.UTC(2024, 2, 10, 7, 0, 5));
  app = await startVelmora({ tz });
});

after(async () => {
  await app?.cleanup();
  if (videos) await removeVideoDir(videos);
});

test('shows the prompt until a position update follows the metadata', async () => {
  assert.equal((await readState(app.session)).display, INITIAL_TEXT);
  const { settled, state } = await chooseFile(app.session, files.mp4);
  assert.equal(settled, 'metadata');
  assert.equal(state.currentTime, 0);
  assert.equal(state.display, INITIAL_TEXT);
});

test('seeking, playing and pausing show the capture time of the frame on screen', async () => {
  const { state: chosen } = await chooseFile(app.session, files.mp4);
  // This engine reports lastModified in whole seconds.
  assert.equal(chosen.lastModified % 1000, 0);

  const sought = await seek(app.session, 1.5);
  assert.equal(sought.currentTime, 1.5);
  assert.equal(sought.display, shows(sought));

  const played = await playUntil(app.session, 2.2);
  assert.ok(played.paused);
  assert.equal(played.display, shows(played));

  const back = await seek(app.session, 0);
  assert.equal(back.display, shows(back));
  assert.equal(back.display, expectedDisplay(Date.parse('2024-03-05T09:07:03') , 3, 0));

  if (process.env.VELMORA_ARTIFACTS) {
    await seek(app.session, 1.2);
    writeFileSync(join(process.env.VELMORA_ARTIFACTS, `velmora-capture-time-${tz.replace('/', '_')}.png`),
      Buffer.from(await app.session.screenshot(), 'base64'));
  }
});

test('at the end the time shown is the last-modified time', async () => {
  await chooseFile(app.session, files.webm);
  const ended = await playToEnd(app.session);
  assert.ok(ended.ended);
  assert.equal(ended.currentTime, ended.duration);
  assert.equal(ended.display, shows(ended));
  assert.equal(ended.display, expectedDisplay(ended.lastModified, 0, 0));
});

test('a fractional-millisecond duration ends one second before a whole-second mtime', async () => {
  const { state } = await chooseFile(app.session, files.fractional);
  assert.ok(!Number.isInteger(state.duration * 1000), `duration ${state.duration}`);
  const ended = await playToEnd(app.session);
  assert.equal(ended.display, shows(ended));
  assert.equal(ended.display, expectedDisplay(state.lastModified - 1000, 0, 0));
});

test('the time follows the media position, not elapsed time, at playback rate 2', async () => {
  await chooseFile(app.session, files.mp4);
  await seek(app.session, 0);
  await setPlaybackRate(app.session, 2);
  const started = Date.now();
  const paused = await playUntil(app.session, 2.0);
  const elapsed = (Date.now() - started) / 1000;
  await setPlaybackRate(app.session, 1);
  assert.equal(paused.display, shows(paused));
  assert.ok(paused.currentTime > elapsed * 1.3, `position ${paused.currentTime}s after ${elapsed}s`);
});

test('a second file takes over once its metadata has loaded', async () => {
  await chooseFile(app.session, files.mp4);
  const first = await seek(app.session, 2);
  const { state: second } = await chooseFile(app.session, files.webm);
  // The display is never cleared: it keeps the first file's last time, or shows the first
  // file's start if the engine reports the position's reset to 0.
  assert.ok([first.display, expectedDisplay(first.lastModified, first.duration, 0)]
    .includes(second.display), second.display);
  const sought = await seek(app.session, 1);
  assert.equal(sought.display, shows(sought));
});

test('an unplayable file says so, and the good file before it still works', async () => {
  await chooseFile(app.session, files.mp4);
  const good = await seek(app.session, 1);
  const { settled, state } = await chooseFile(app.session, files.broken);
  assert.equal(settled, 'error');
  assert.equal(state.display, UNPLAYABLE_TEXT);

  await chooseFile(app.session, files.mp4);
  const again = await seek(app.session, 1);
  assert.equal(again.display, good.display);
});

test('the local time zone and its daylight-saving rules apply', async () => {
  await chooseFile(app.session, files.dst);
  const start = await seek(app.session, 0);
  const later = await seek(app.session, 6);
  assert.equal(start.display, shows(start));
  assert.equal(later.display, shows(later));
  if (DST_EXPECTED[tz]) {
    assert.equal(start.display, DST_EXPECTED[tz].start);
    assert.equal(later.display, DST_EXPECTED[tz].after);
  }
});
