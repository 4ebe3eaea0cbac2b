// A WebM written to a pipe carries no duration; Chromium reports Infinity until it has read to
// the end. The page must not show a time built from an unknown length (nor the previous file's
// start), and must compute the start once the engine learns the length.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  expectedDisplay,
  makeMp4,
  makeUnknownDurationWebm,
  makeVideoDir,
  removeVideoDir,
  setMtime,
} from "../lib/videos.mjs";
import {
  UNKNOWN_LENGTH_TEXT,
  chooseFile,
  openViewer,
  readDisplay,
  recordUpdates,
  seekAndRead,
  takeUpdates,
} from "./support.mjs";

process.env.TZ = "UTC";

const KNOWN_MTIME = Date.parse("2024-05-01T12:00:00.000Z");
const STREAM_MTIME = Date.parse("2024-06-15T09:30:00.000Z");

let dir;
let viewer;
let known;
let stream;

before(async () => {
  dir = await makeVideoDir();
  known = await makeMp4(dir, "known.mp4");
  // Thirty seconds: long enough that Chromium does not reach the end while buffering the start.
  stream = await makeUnknownDurationWebm(dir, "stream.webm", { rate: "10", frames: 300 });
  await setMtime(known, KNOWN_MTIME);
  await setMtime(stream, STREAM_MTIME);
  viewer = await openViewer({ timeZone: "UTC" });
});

after(async () => {
  await viewer?.close();
  if (dir) await removeVideoDir(dir);
});

test("without a known length a message shows instead of a time, then times once it is known",
     async () => {
  const { page } = viewer;
  await chooseFile(page, known);
  assert.equal((await seekAndRead(page, 1)).text, "2024-05-01 11:59:59");

  await recordUpdates(page);
  await chooseFile(page, stream);
  assert.equal(await page.evaluate(() => document.getElementById("video").duration), Infinity);
  assert.equal(await readDisplay(page), UNKNOWN_LENGTH_TEXT);

  // Play a little while the length is still unknown; no update may show a time.
  await page.evaluate(async () => {
    const video = document.getElementById("video");
    await video.play();
    await new Promise((resolve) => {
      const check = () => {
        if (video.currentTime < 0.3) return;
        video.removeEventListener("timeupdate", check);
        resolve();
      };
      video.addEventListener("timeupdate", check);
    });
    await new Promise((resolve) => {
      video.addEventListener("pause", resolve, { once: true });
      video.pause();
    });
  });
  const whileUnknown = (await takeUpdates(page)).filter((update) => update.position > 0);
  assert.ok(whileUnknown.length > 0, "no position update while the length was unknown");
  for (const update of whileUnknown) {
    assert.equal(update.duration, Infinity);
    assert.equal(update.text, UNKNOWN_LENGTH_TEXT, `at ${update.position} s`);
  }

  // Seeking far past the end makes Chromium read to the end and learn the length.
  const duration = await page.evaluate(() => new Promise((resolve) => {
    const video = document.getElementById("video");
    video.addEventListener("durationchange", () => resolve(video.duration), { once: true });
    video.currentTime = 1e6;
  }));
  assert.ok(Math.abs(duration - 30) < 0.2, `learned duration ${duration} s`);

  const shown = await seekAndRead(page, 0.5);
  assert.equal(shown.text, expectedDisplay(STREAM_MTIME, duration, 0.5));
  assert.match(shown.text, /^2024-06-15 09:29:3\d$/);
});
