// Shared set-up for the page tests: a static server for src/ on the loopback interface, a
// headless Chromium in a given time zone, and page actions that wait for the media events
// they cause instead of sleeping.

import { mkdtemp, readFile, rm } from "node:fs/promises";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize, sep } from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

export const srcDir = fileURLToPath(new URL("../../src/", import.meta.url));

export { INITIAL_TEXT, UNKNOWN_LENGTH_TEXT, UNPLAYABLE_TEXT } from "../lib/page-texts.mjs";

const contentTypes = {
  ".html": "text/html",
  ".css": "text/css",
  ".js": "text/javascript",
  ".svg": "image/svg+xml",
};

/** Serves src/ on 127.0.0.1 at a free port, the page at the origin root. */
export async function startServer() {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const relative = normalize(path === "/" ? "index.html" : path.slice(1));
    const type = contentTypes[extname(relative)];
    if (!type || relative.startsWith("..") || relative.split(sep).includes("..")) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(join(srcDir, relative));
      response.writeHead(200, { "Content-Type": type }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return { origin, close: () => new Promise((resolve) => server.close(resolve)) };
}

/**
 * Debian's Chromium, headless, with a fresh profile, kept off the network, and with TZ set
 * for its processes so local-time conversion uses that zone's real rules.
 */
export async function launchChromium({ timeZone }) {
  const userDataDir = await mkdtemp(join(tmpdir(), "velmora-chromium-"));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: [
      "--headless",
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      // Any host name other than the loopback server's address fails to resolve.
      "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
      // The tests start playback from script, without a user gesture.
      "--autoplay-policy=no-user-gesture-required",
    ],
    env: { ...process.env, TZ: timeZone },
  });
  return {
    context,
    close: async () => {
      await context.close();
      await rm(userDataDir, { recursive: true, force: true });
    },
  };
}

/** Starts the server and the browser and opens the page; `close` undoes all of it. */
export async function openViewer({ timeZone }) {
  const server = await startServer();
  const browser = await launchChromium({ timeZone });
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  await page.goto(`${server.origin}/`);
  return {
    page,
    origin: server.origin,
    close: async () => {
      await browser.close();
      await server.close();
    },
  };
}

export const readDisplay = (page) =>
  page.evaluate(() => document.getElementById("timeDisplay").innerText);

/**
 * Chooses a file through the file input (so its lastModified comes from the file's mtime) and
 * waits until the video fires `until` ("loadedmetadata" by default, or "error"). The selection
 * is emptied first: choosing the file that is already selected would fire no change event.
 */
export async function chooseFile(page, path, until = "loadedmetadata") {
  await page.setInputFiles("#videoInput", []);
  await page.evaluate((type) => {
    const video = document.getElementById("video");
    window.testArrival = new Promise((resolve) => {
      video.addEventListener(type, () => resolve(), { once: true });
    });
  }, until);
  await page.setInputFiles("#videoInput", path);
  await page.evaluate(() => window.testArrival);
}

/**
 * Seeks the paused video and reads the display together with the position once the seek has
 * completed (the position update is dispatched before "seeked").
 */
export function seekAndRead(page, seconds) {
  return page.evaluate(async (target) => {
    const video = document.getElementById("video");
    await new Promise((resolve) => {
      video.addEventListener("seeked", resolve, { once: true });
      video.currentTime = target;
    });
    return {
      text: document.getElementById("timeDisplay").innerText,
      position: video.currentTime,
      duration: video.duration,
    };
  }, seconds);
}

/** Plays from the current position to the end and reads what is shown when playback ends. */
export function playToEnd(page) {
  return page.evaluate(async () => {
    const video = document.getElementById("video");
    await new Promise((resolve, reject) => {
      video.addEventListener("ended", resolve, { once: true });
      video.play().catch(reject);
    });
    return {
      text: document.getElementById("timeDisplay").innerText,
      position: video.currentTime,
      duration: video.duration,
    };
  });
}

/**
 * Records, after the page's own handler has run, the display and the duration at every
 * position update from now on; read them back with `takeUpdates`.
 */
export async function recordUpdates(page) {
  await page.evaluate(() => {
    const video = document.getElementById("video");
    const display = document.getElementById("timeDisplay");
    window.testUpdates = [];
    video.addEventListener("timeupdate", () => {
      window.testUpdates.push({
        text: display.innerText,
        position: video.currentTime,
        duration: video.duration,
      });
    });
  });
}

export const takeUpdates = (page) => page.evaluate(() => window.testUpdates.splice(0));
