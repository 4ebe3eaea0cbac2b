// What the page shows for chosen videos: start = mtime - duration, shown = start + position,
// both truncated to whole milliseconds, in the browser's local zone (UTC here, so the literal
// texts below read as plain UTC). Chromium keeps milliseconds in File.lastModified, so the
// millisecond cases live here.

import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { after, before, test } from "node:test";

import {
  expectedDisplay,
  makeBrokenFile,
  makeFractionalMp4,
  makeMp4,
  makeVideoDir,
  removeVideoDir,
  setMtime,
} from "../lib/videos.mjs";
import {
  INITIAL_TEXT,
  UNPLAYABLE_TEXT,
  chooseFile,
  openViewer,
  playToEnd,
  readDisplay,
  recordUpdates,
  seekAndRead,
  takeUpdates,
} from "./support.mjs";

process.env.TZ = "UTC";

let dir;
let viewer;
const videos = {};

before(async () => {
  dir = await makeVideoDir();
  // Two seconds of H.264 each (Debian's Chromium plays H.264), told apart by their mtimes.
  videos.first = await makeMp4(dir, "first.mp4");
  videos.second = await makeMp4(dir, "second.mp4");
  videos.fractional = await makeFractionalMp4(dir);
  videos.broken = await makeBrokenFile(dir);
  await setMtime(videos.first, Date.parse("2024-05-01T12:00:00.250Z"));
  await setMtime(videos.second, Date.parse("2023-11-20T08:30:00.000Z"));
  await setMtime(videos.fractional, Date.parse("2024-05-01T12:00:00.000Z"));
  viewer = await openViewer({ timeZone: "UTC" });
});

after(async () => {
  await viewer?.close();
  if (dir) await removeVideoDir(dir);
});

test("the initial text stays until the first position update after the metadata loads", async () => {
  const { page } = viewer;
  assert.equal(await readDisplay(page), INITIAL_TEXT);
  await chooseFile(page, videos.first);
  assert.equal(await readDisplay(page), INITIAL_TEXT);
  const shown = await seekAndRead(page, 0);
  assert.equal(shown.text, "2024-05-01 11:59:58");
});

test("paused, the display shows the seek target's time, milliseconds of the mtime included",
     async () => {
  const { page } = viewer;
  await chooseFile(page, videos.first);
  // Start is 11:59:58.250, so 0.75 s in is exactly 11:59:59.000 and 0.7 s in is still
  // 11:59:58.950; an mtime cut to whole seconds would shift both by one second.
  const cases = [
    [0.7, "2024-05-01 11:59:58"],
    [0.75, "2024-05-01 11:59:59"],
    [1.3, "2024-05-01 11:59:59"],
    [1.75, "2024-05-01 12:00:00"],
    [0.25, "2024-05-01 11:59:58"],
  ];
  for (const [target, text] of cases) {
    const shown = await seekAndRead(page, target);
    assert.equal(shown.position, target);
    assert.equal(shown.text, text, `at ${target} s`);
    assert.equal(shown.text, expectedDisplay(Date.parse("2024-05-01T12:00:00.250Z"),
                                              shown.duration, shown.position));
  }
});

test("at the end of a fractional-millisecond video the second before a whole-second mtime shows",
     async () => {
  const { page } = viewer;
  await chooseFile(page, videos.fractional);
  const end = await playToEnd(page);
  assert.ok(!Number.isInteger(end.duration * 1000), `duration ${end.duration} s`);
  assert.equal(end.position, end.duration);
  assert.equal(end.text, "2024-05-01 11:59:59");
  assert.equal(end.text, expectedDisplay(Date.parse("2024-05-01T12:00:00.000Z"),
                                         end.duration, end.position));
});

test("a second file keeps the display, then its own start applies after its metadata",
     async () => {
  const { page } = viewer;
  await chooseFile(page, videos.first);
  assert.equal((await seekAndRead(page, 1.75)).text, "2024-05-01 12:00:00");
  await recordUpdates(page);
  await chooseFile(page, videos.second);
  // Loading resets the position to 0; that one update still uses the first file's start.
  assert.deepEqual((await takeUpdates(page)).map((update) => update.text),
                   ["2024-05-01 11:59:58"]);
  assert.equal(await readDisplay(page), "2024-05-01 11:59:58");
  assert.equal((await seekAndRead(page, 0.5)).text, "2023-11-20 08:29:58");
  assert.equal((await seekAndRead(page, 1.999)).text, "2023-11-20 08:29:59");
});

test("an unplayable file shows a message and the next good file works as before", async () => {
  const { page } = viewer;
  await chooseFile(page, videos.second);
  assert.equal((await seekAndRead(page, 1)).text, "2023-11-20 08:29:59");
  await chooseFile(page, videos.broken, "error");
  assert.equal(await readDisplay(page), UNPLAYABLE_TEXT);
  await chooseFile(page, videos.first);
  assert.equal(await readDisplay(page), UNPLAYABLE_TEXT);
  assert.equal((await seekAndRead(page, 0.75)).text, "2024-05-01 11:59:59");
});

test("a year below 1000 is written without leading zeros", async (t) => {
  // ext4 clamps mtimes to 1901 and later; tmpfs keeps the year 900.
  const base = existsSync("/dev/shm") ? "/dev/shm" : undefined;
  const oldDir = await makeVideoDir(base);
  t.after(() => removeVideoDir(oldDir));
  const path = await makeMp4(oldDir, "old.mp4");
  const wanted = Date.parse("0900-01-01T12:00:00.000Z");
  if ((await setMtime(path, wanted)) !== wanted) {
    t.skip("no file system here keeps a modification time in the year 900");
    return;
  }
  const { page } = viewer;
  await chooseFile(page, path);
  assert.equal((await seekAndRead(page, 1)).text, "900-01-01 11:59:59");
});
