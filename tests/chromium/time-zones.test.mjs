// The same video shows different wall-clock times under different time zones, and a
// daylight-saving change between the start and the moment shown is applied. Each zone gets
// its own browser started with TZ set, so the engine's real zone rules are used.

import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import {
  expectedDisplay,
  makeVideoDir,
  makeWebm,
  removeVideoDir,
  setMtime,
} from "../lib/videos.mjs";
import { chooseFile, openViewer, seekAndRead } from "./support.mjs";

// Ten seconds of VP8 last modified at 07:00:05 UTC on 2024-03-10, so it started at 06:59:55
// UTC: five seconds before New York moved its clocks from 02:00 EST to 03:00 EDT.
const MTIME = Date.parse("2024-03-10T07:00:05.000Z");
const DURATION = 10;

const zones = [
  {
    timeZone: "America/New_York",
    expected: [
      [0, "2024-03-10 01:59:55"],
      [4.999, "2024-03-10 01:59:59"],
      [5, "2024-03-10 03:00:00"],
      [9.5, "2024-03-10 03:00:04"],
    ],
  },
  {
    timeZone: "Asia/Seoul",
    expected: [
      [0, "2024-03-10 15:59:55"],
      [4.999, "2024-03-10 15:59:59"],
      [5, "2024-03-10 16:00:00"],
      [9.5, "2024-03-10 16:00:04"],
    ],
  },
];

let dir;
let video;

before(async () => {
  dir = await makeVideoDir();
  video = await makeWebm(dir, "dst.webm", { rate: "10", frames: DURATION * 10 });
  await setMtime(video, MTIME);
});

after(async () => {
  if (dir) await removeVideoDir(dir);
});

for (const { timeZone, expected } of zones) {
  describe(`TZ=${timeZone}`, () => {
    let viewer;
    before(async () => {
      viewer = await openViewer({ timeZone });
    });
    after(() => viewer?.close());

    test("shows local wall-clock times across 2024-03-10 06:59:55 to 07:00:05 UTC", async () => {
      const { page } = viewer;
      await chooseFile(page, video);
      for (const [target, text] of expected) {
        const shown = await seekAndRead(page, target);
        assert.equal(shown.duration, DURATION);
        assert.equal(shown.text, text, `at ${target} s`);
      }
    });

    test("the reference formula in Node gives the same texts for this zone", () => {
      const saved = process.env.TZ;
      process.env.TZ = timeZone;
      try {
        for (const [target, text] of expected) {
          assert.equal(expectedDisplay(MTIME, DURATION, target), text, `at ${target} s`);
        }
      } finally {
        if (saved === undefined) delete process.env.TZ;
        else process.env.TZ = saved;
      }
    });
  });
}
