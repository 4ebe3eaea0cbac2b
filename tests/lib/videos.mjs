// Test videos made with ffmpeg at test time, plus the reference for the capture time that the
// viewer page must show. Nothing here depends on a browser engine or a test framework, so the
// same helpers serve browser-level tests and tests against the desktop program.

import { execFile, spawn } from "node:child_process";
import { createWriteStream } from "node:fs";
import { mkdtemp, rm, stat, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";

const run = promisify(execFile);

// A synthetic picture source; small frames keep encoding fast.
const lavfiSource = (rate) => ["-f", "lavfi", "-i", `testsrc2=size=160x120:rate=${rate}`];
const quiet = ["-hide_banner", "-loglevel", "error", "-y"];

/** Makes a fresh folder for test videos under `base` (the system temp folder by default). */
export async function makeVideoDir(base = tmpdir()) {
  return mkdtemp(join(base, "velmora-videos-"));
}

export async function removeVideoDir(dir) {
  await rm(dir, { recursive: true, force: true });
}

async function ffmpeg(args) {
  try {
    await run("ffmpeg", [...quiet, ...args]);
  } catch (error) {
    throw new Error(`ffmpeg ${args.join(" ")} failed: ${error.stderr || error.message}`);
  }
}

/**
 * H.264 in MP4. `frames` frames at `rate` (an ffmpeg rate such as "10" or "30000/1001").
 * B-frames are off so the file needs no edit list and its duration is frames / rate.
 * `movieTimescale` is the clock of the container's overall duration (ffmpeg's default of
 * 1000 rounds that duration to whole milliseconds).
 */
export async function makeMp4(dir, name, { rate = "10", frames = 20, movieTimescale = 1000 } = {}) {
  const path = join(dir, name);
  await ffmpeg([
    ...lavfiSource(rate),
    "-frames:v", String(frames),
    "-c:v", "libx264", "-preset", "ultrafast", "-bf", "0", "-pix_fmt", "yuv420p",
    "-movie_timescale", String(movieTimescale),
    path,
  ]);
  return path;
}

/** VP8 in WebM, written to a seekable file so the container records its duration. */
export async function makeWebm(dir, name, { rate = "10", frames = 20 } = {}) {
  const path = join(dir, name);
  await ffmpeg([
    ...lavfiSource(rate),
    "-frames:v", String(frames),
    "-c:v", "libvpx", "-b:v", "200k", "-deadline", "realtime",
    path,
  ]);
  return path;
}

/**
 * An MP4 whose duration in milliseconds has a fraction: 31 frames at 30000/1001 fps last
 * 31031/30000 s = 1034.3666... ms. Checked with ffprobe so a changed encoder cannot
 * silently turn it into a whole number.
 */
export async function makeFractionalMp4(dir, name = "fractional.mp4") {
  const path = await makeMp4(dir, name, { rate: "30000/1001", frames: 31, movieTimescale: 30000 });
  const seconds = await probeDuration(path);
  if (seconds === undefined || Number.isInteger(seconds * 1000)) {
    throw new Error(`${path}: expected a fractional-millisecond duration, ffprobe says ${seconds}`);
  }
  return path;
}

/**
 * A VP8 WebM streamed through a pipe: the muxer cannot seek back to write the duration or the
 * cues, so the file carries no length and players learn it only by reaching the end.
 */
export async function makeUnknownDurationWebm(dir, name = "unknown-length.webm",
                                              { rate = "10", frames = 10 } = {}) {
  const path = join(dir, name);
  const child = spawn("ffmpeg", [
    ...quiet,
    ...lavfiSource(rate),
    "-frames:v", String(frames),
    "-c:v", "libvpx", "-b:v", "200k", "-deadline", "realtime",
    "-f", "webm", "pipe:1",
  ], { stdio: ["ignore", "pipe", "pipe"] });
  let stderr = "";
  child.stderr.on("data", (chunk) => { stderr += chunk; });
  const written = new Promise((resolve, reject) => {
    const out = createWriteStream(path);
    child.stdout.pipe(out);
    out.on("finish", resolve);
    out.on("error", reject);
  });
  const code = await new Promise((resolve, reject) => {
    child.on("error", reject);
    child.on("close", resolve);
  });
  await written;
  if (code !== 0) throw new Error(`ffmpeg to a pipe failed (${code}): ${stderr}`);
  if ((await probeDuration(path)) !== undefined) {
    throw new Error(`${path}: expected no duration in the container`);
  }
  return path;
}

/** Bytes that no decoder accepts, under a video file name. Seeded so every run sees the same. */
export async function makeBrokenFile(dir, name = "broken.mp4", size = 64 * 1024) {
  const bytes = Buffer.alloc(size);
  let state = 0x2545f491;
  for (let i = 0; i < size; i += 1) {
    // xorshift32
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    bytes[i] = state & 0xff;
  }
  const path = join(dir, name);
  await writeFile(path, bytes);
  return path;
}

/** The container duration in seconds according to ffprobe, or undefined when it has none. */
export async function probeDuration(path) {
  const { stdout } = await run("ffprobe", [
    "-v", "error", "-show_entries", "format=duration", "-of", "default=nw=1:nk=1", path,
  ]);
  const seconds = Number.parseFloat(stdout.trim());
  return Number.isFinite(seconds) ? seconds : undefined;
}

/**
 * Sets the file's modification time with `touch -d`. `when` is a number of milliseconds since
 * 1970-01-01 UTC (fractions of a second are kept) or any text that `touch -d` accepts.
 * Returns the modification time as the file system now reports it, in whole milliseconds,
 * which differs from the request when the file system clamps dates outside its range.
 */
export async function setMtime(path, when) {
  const date = typeof when === "number" ? `@${formatEpochSeconds(when)}` : when;
  await run("touch", ["-m", "-d", date, path]);
  const { mtimeNs } = await stat(path, { bigint: true });
  return Number(floorDiv(mtimeNs, 1_000_000n));
}

function floorDiv(a, b) {
  const q = a / b;
  return a % b !== 0n && (a < 0n) !== (b < 0n) ? q - 1n : q;
}

function formatEpochSeconds(ms) {
  if (!Number.isInteger(ms)) throw new Error(`whole milliseconds expected, got ${ms}`);
  const sign = ms < 0 ? "-" : "";
  const abs = Math.abs(ms);
  return `${sign}${Math.floor(abs / 1000)}.${String(abs % 1000).padStart(3, "0")}`;
}

const pad2 = (value) => String(value).padStart(2, "0");

/**
 * The text the viewer must show for a file last modified at `lastModifiedMs` whose video lasts
 * `durationS` seconds, at playback position `positionS`: the start is the modification time
 * less the duration, truncated to whole milliseconds; the shown moment is the start plus the
 * position, truncated again, written in this process's local time zone (TZ) to the second.
 */
export function expectedDisplay(lastModifiedMs, durationS, positionS) {
  const start = Math.trunc(lastModifiedMs - durationS * 1000);
  const shown = new Date(Math.trunc(start + positionS * 1000));
  return `${shown.getFullYear()}-${pad2(shown.getMonth() + 1)}-${pad2(shown.getDate())} ` +
    `${pad2(shown.getHours())}:${pad2(shown.getMinutes())}:${pad2(shown.getSeconds())}`;
}
