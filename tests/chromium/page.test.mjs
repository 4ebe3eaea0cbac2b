// The page's files as stored, and the page as Chromium loads it from the origin root.

import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { INITIAL_TEXT, openViewer, srcDir } from "./support.mjs";

describe("front-end files", () => {
  // The host packs these byte for byte and sniffs their content type, so the bytes matter.
  for (const name of ["index.html", "styles.css", "main.js"]) {
    test(`${name}: UTF-8 without BOM, CR LF line ends, no final line end`, async () => {
      const bytes = await readFile(join(srcDir, name));
      assert.doesNotThrow(() => new TextDecoder("utf-8", { fatal: true }).decode(bytes));
      assert.notDeepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], "byte-order mark");
      const text = bytes.toString("utf8");
      assert.ok(text.includes("\r\n"), "has CR LF line ends");
      assert.doesNotMatch(text, /(?<!\r)\n/, "a line feed without carriage return");
      assert.doesNotMatch(text, /\r(?!\n)/, "a carriage return without line feed");
      assert.ok(!text.endsWith("\n"), "line end after the last line");
    });
  }

  test("each file starts with bytes a content sniffer reads as its own type", async () => {
    const start = async (name) => (await readFile(join(srcDir, name), "utf8")).slice(0, 16);
    assert.match(await start("index.html"), /^<!DOCTYPE html>/);
    const script = await start("main.js");
    assert.ok(!script.startsWith("<") && !script.startsWith("#!"), script);
  });
});

describe("page in Chromium", () => {
  let viewer;
  const requests = [];
  const problems = [];

  before(async () => {
    viewer = await openViewer({ timeZone: "UTC" });
    const { page } = viewer;
    page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
    page.on("requestfailed", (request) => problems.push(`failed: ${request.url()}`));
    page.on("request", (request) => requests.push(request.url()));
    // Load again with the listeners in place.
    await page.reload();
  });
  after(() => viewer?.close());

  test("loads its style sheet and module script from the origin root without errors", async () => {
    const { page, origin } = viewer;
    const loaded = requests.map((url) => url.replace(origin, "")).filter((p) => p !== "/favicon.ico");
    assert.deepEqual(loaded.sort(), ["/", "/main.js", "/styles.css"]);
    assert.deepEqual(problems, []);
    assert.equal(await page.title(), "velmora 확인 프로그램");
    assert.equal(await page.locator("h1").innerText(), "velmora 확인 프로그램");
    assert.equal(await page.locator("#timeDisplay").innerText(), INITIAL_TEXT);
  });

  test("the style sheet applies to each element it names", async () => {
    const styles = await viewer.page.evaluate(() => {
      const css = (selector) => getComputedStyle(document.querySelector(selector));
      const body = css("body");
      const card = css(".container");
      const heading = css("h1");
      const chooser = css("#videoInput");
      const time = css("#timeDisplay");
      const video = css("video");
      return {
        bodyMargin: body.marginTop,
        bodyBackground: body.backgroundColor,
        bodyFont: body.fontFamily,
        cardWidth: card.maxWidth,
        cardRadius: card.borderTopLeftRadius,
        cardShadow: card.boxShadow,
        cardAlign: card.textAlign,
        headingGap: heading.marginBottom,
        chooserGap: chooser.marginBottom,
        timeSize: time.fontSize,
        timeWeight: time.fontWeight,
        timeColor: time.color,
        timeMargin: time.margin,
        videoMaxHeight: video.maxHeight,
        videoBackground: video.backgroundColor,
        videoRadius: video.borderTopLeftRadius,
      };
    });
    assert.deepEqual(styles, {
      bodyMargin: "0px",
      bodyBackground: "rgb(242, 244, 247)",
      bodyFont: '"Malgun Gothic", sans-serif',
      cardWidth: "900px",
      cardRadius: "10px",
      cardShadow: "rgba(0, 0, 0, 0.15) 0px 0px 15px 0px",
      cardAlign: "center",
      headingGap: "25px",
      chooserGap: "20px",
      timeSize: "32px",
      timeWeight: "700",
      timeColor: "rgb(214, 0, 0)",
      timeMargin: "20px 0px",
      videoMaxHeight: "600px",
      videoBackground: "rgb(0, 0, 0)",
      videoRadius: "8px",
    });
  });

  test("the chooser takes videos, the video has bare controls, and no script state is global",
       async () => {
    const facts = await viewer.page.evaluate(() => {
      const input = document.getElementById("videoInput");
      const video = document.getElementById("video");
      return {
        lang: document.documentElement.lang,
        inputType: input.type,
        accept: input.accept,
        controls: video.controls,
        autoplay: video.autoplay,
        loop: video.loop,
        muted: video.muted,
        source: video.getAttribute("src"),
        globals: ["input", "display", "startTime", "modifiedTime"].filter((name) => name in window),
      };
    });
    assert.deepEqual(facts, {
      lang: "ko",
      inputType: "file",
      accept: "video/*",
      controls: true,
      autoplay: false,
      loop: false,
      muted: false,
      source: null,
      globals: [],
    });
  });
});
