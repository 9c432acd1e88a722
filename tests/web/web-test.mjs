// The browser build in Debian's chromium, headless, driven as a player drives it: touches on the
// canvas, reloads, other window shapes, damaged saved data. Run by scripts/web-test.sh, which
// builds build/web and the desktop program the map screenshot is compared with.
//   node --test web-test.mjs     (QUIZZLO_WEB=build/web, QUIZZLO_DESKTOP_MAP=map.png)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

const webDir = process.env.QUIZZLO_WEB || "../../build/web";
const desktopMap = process.env.QUIZZLO_DESKTOP_MAP;
const seed = "?arg=--seed&arg=1";
let server, url, browser, profile;

before(async () => {
  ({ server, url } = await serve(webDir));
  profile = mkdtempSync(join(tmpdir(), "quizzlo-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                `--user-data-dir=${profile}`, "--autoplay-policy=user-gesture-required",
                "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  // headless: false keeps puppeteer from adding a headless flag of its own to the ones above.
  browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
                                     headless: false, args });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page of its own (its own IndexedDB when `fresh`), with every console error and page error
// collected: any one fails the test that opened it.
async function open(query = seed, { width = 1280, height = 720, scale = 1, context } = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: true });
  const errors = [];
  const lines = [];
  page.on("console", (m) => {
    lines.push(m.text());
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(String(e)));
  const startedAt = Date.now();
  await page.goto(url + query);
  return { page, ctx, errors, lines, startedAt };
}

const scene = (page) => page.evaluate(() =>
  window.Module && Module.calledRun ? Module.ccall("quizzlo_scene", "string", [], []) : "");

async function waitFor(what, check, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const got = await check();
    if (got) return got;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

const waitScene = (page, name, seconds) =>
  waitFor(`the screen ${name}`, async () => (await scene(page)) === name, seconds);

// Canvas pixels of the centre of a shown object's touch area, as CSS pixels of the page.
async function pointOf(page, name) {
  return page.evaluate((name) => {
    const at = Module.ccall("quizzlo_object_point", "string", ["string"], [name]);
    if (!at) return null;
    const [x, y] = at.split(" ").map(Number);
    const c = Module.canvas, box = c.getBoundingClientRect();
    return { x: box.left + (x * box.width) / c.width, y: box.top + (y * box.height) / c.height };
  }, name);
}

// A finger's press and release on the named object, as touch events.
async function touch(page, name) {
  const p = await waitFor(`${name} on screen`, () => pointOf(page, name), 10);
  const cdp = await page.createCDPSession();
  const points = [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points });
  await sleep(60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
  await sleep(120);
}

async function dataFile(page, name) {
  return page.evaluate((name) => {
    try { return FS.readFile("/data/" + name, { encoding: "utf8" }); } catch { return null; }
  }, name);
}

// The file as IndexedDB holds it (IDBFS keeps one record a file, named by its path).
async function storedFile(page, name) {
  return page.evaluate((name) => new Promise((done) => {
    const open = indexedDB.open("/data");
    open.onerror = () => done(null);
    open.onsuccess = () => {
      const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/" + name);
      get.onsuccess = () => done(get.result ? new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => done(null);
    };
  }), name);
}

async function toMap(page) {
  await waitScene(page, "MapsLevel", 60);
  await sleep(1500);  // the map's own entrance
  if (await pointOf(page, "closeAds")) await touch(page, "closeAds");
}

// Mean difference of two PNGs, 0..255 a channel, worked out by the browser's own decoder.
async function meanDifference(page, a, b) {
  return page.evaluate(async (a, b) => {
    const load = async (src) => createImageBitmap(await (await fetch(src)).blob());
    const [x, y] = [await load(a), await load(b)];
    if (x.width !== y.width || x.height !== y.height) return 255;
    const pixels = (img) => {
      const c = new OffscreenCanvas(img.width, img.height).getContext("2d");
      c.drawImage(img, 0, 0);
      return c.getImageData(0, 0, img.width, img.height).data;
    };
    const [p, q] = [pixels(x), pixels(y)];
    let sum = 0;
    for (let i = 0; i < p.length; i += 4)
      sum += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
    return sum / ((p.length / 4) * 3);
  }, a, b);
}

test("the page loads with no console error and the map appears as on the desktop", async () => {
  const { page, ctx, errors, lines, startedAt } = await open();
  await waitFor("the first frame", () => lines.some((l) => l.startsWith("quizzlo first-frame")));
  const firstFrame = lines.find((l) => l.startsWith("quizzlo first-frame"));
  await waitScene(page, "MapsLevel", 60);
  console.log(`# ${firstFrame}; map after ${Date.now() - startedAt} ms`);
  await sleep(2000);
  assert.deepEqual(errors, []);
  if (desktopMap) {
    const shot = await page.screenshot({ encoding: "base64" });
    const desktop = readFileSync(desktopMap).toString("base64");
    const diff = await meanDifference(page, `data:image/png;base64,${shot}`,
                                      `data:image/png;base64,${desktop}`);
    console.log(`# map: mean difference from the desktop's ${diff.toFixed(2)} of 255`);
    assert.ok(diff < 8, `the map differs from the desktop's by ${diff.toFixed(2)} of 255 a channel`);
  }
  await ctx.close();
});

test("level 1 is won by touch, level 2 opens from the end panel and both survive a reload",
     async () => {
  const ctx = await browser.createBrowserContext();
  const { page, errors } = await open(seed, { context: ctx });
  await toMap(page);
  // Headless chromium lets sound start without a gesture, so the context is put back to where
  // a phone's browser keeps it until the first touch.
  const audioBefore = await page.evaluate(async () => {
    await Module.SDL2.audioContext.suspend();
    return Module.SDL2.audioContext.state;
  });
  await touch(page, "MapsLevelBtn1");
  await waitScene(page, "GamesScene9");
  const audioAfter = await page.evaluate(() => Module.SDL2?.audioContext?.state);
  assert.equal(audioBefore, "suspended");
  assert.equal(audioAfter, "running", "a touch starts the sound");
  await sleep(800);
  // The note on its side: 3, 1, 4, 2 presses on its four digits.
  for (const [digit, presses] of [[0, 3], [1, 1], [2, 4], [3, 2]])
    for (let i = 0; i < presses; i++) await touch(page, `arrObjText${digit}`);
  await waitFor("the end panel", () => pointOf(page, "buttonNext"), 20);
  await sleep(1200);  // its buttons pop in before they take a press
  await touch(page, "buttonNext");
  await waitFor("level 2", async () => {
    if (await pointOf(page, "btnCancel")) await touch(page, "btnCancel");
    if (await pointOf(page, "btnCloseAd")) await touch(page, "btnCloseAd");
    return (await scene(page)) === "GamesScene23";
  });
  // Music off on the map, then a reload: what was saved comes back from IndexedDB.
  await page.reload();
  await toMap(page);
  assert.equal(JSON.parse(await dataFile(page, "prefs.json")).mud ?? 1, 1, "music starts on");
  await touch(page, "btnMusic");
  await waitFor("the music switch saved",
                async () => JSON.parse((await dataFile(page, "prefs.json")) || "{}").mud === 0);
  await waitFor("the save written through to IndexedDB",
                async () => JSON.parse((await storedFile(page, "prefs.json")) || "{}").mud === 0);
  await page.reload();
  await toMap(page);
  assert.equal(JSON.parse(await dataFile(page, "prefs.json")).mud, 0, "the music stays off");
  await touch(page, "MapsLevelBtn2");
  await waitScene(page, "GamesScene23");
  assert.deepEqual(errors, []);
  await ctx.close();
});

for (const [shape, width, height, shown, scale = 1] of [
  ["4:3", 960, 720, [960, 720]],
  ["21:9", 1680, 720, [1680, 720]],
  ["3:1, wider than 21:9", 2160, 720, [1680, 720]],
  ["portrait", 720, 1280, [720, 540]],
  ["19.5:9 phone, 3 pixels a page pixel,", 780, 360, [780, 360], 3]]) {
  test(`a ${shape} window shows the whole field`, async () => {
    const { page, ctx, errors } =
      await open(seed + "&arg=--scene&arg=MapsLevel", { width, height, scale });
    await waitScene(page, "MapsLevel");
    await sleep(500);
    const canvas = await page.evaluate(() => {
      const c = Module.canvas, box = c.getBoundingClientRect();
      return { w: c.width, h: c.height, box: [box.left, box.top, box.width, box.height] };
    });
    assert.deepEqual([canvas.w, canvas.h], shown.map((n) => n * scale),
                     "the canvas fills the allowed shape, a canvas pixel to a device pixel");
    assert.deepEqual(canvas.box, [(width - shown[0]) / 2, (height - shown[1]) / 2, ...shown]);
    // The field's corners, in the canvas's own pixels: every one inside the canvas.
    for (const name of ["MapsLevelBtn1", "btnMusic"]) {
      const p = await pointOf(page, name);
      assert.ok(p, `${name} is shown`);
      assert.ok(p.x > canvas.box[0] && p.x < canvas.box[0] + shown[0] &&
                p.y > canvas.box[1] && p.y < canvas.box[1] + shown[1], `${name} is on the canvas`);
    }
    // A touch lands where it is shown: the music switch turns off and is saved.
    await touch(page, "btnMusic");
    await waitFor("the music switch pressed",
                  async () => JSON.parse((await dataFile(page, "prefs.json")) || "{}").mud === 0, 5);
    assert.deepEqual(errors, []);
    await ctx.close();
  });
}

test("a damaged prefs.json in IndexedDB is set aside and the game starts", async () => {
  const ctx = await browser.createBrowserContext();
  const { page } = await open(seed + "&arg=--scene&arg=MapsLevel", { context: ctx });
  await waitScene(page, "MapsLevel");
  await sleep(1000);
  await page.evaluate(() => Module.pauseMainLoop());  // the game saves nothing over it now
  await sleep(500);
  await page.evaluate(() => new Promise((done, fail) => {
    FS.writeFile("/data/prefs.json", '{"muh": 3, "mud"');
    FS.syncfs(false, (e) => (e ? fail(e) : done()));
  }));
  await page.close();  // so that nothing of it is saved over the damaged file
  const { page: again, errors } = await open(seed, { context: ctx });
  await toMap(again);
  const files = await again.evaluate(() => FS.readdir("/data"));
  assert.ok(files.some((f) => f.startsWith("prefs.json.damaged-")),
            `the damaged file is kept aside (${files.join(", ")})`);
  assert.deepEqual(errors, []);
  await ctx.close();
});

test("a bare SDL program built the same way starts (the floor of the start-up figures)",
     { skip: !process.env.QUIZZLO_WEB_BARE }, async () => {
  const bare = await serve(process.env.QUIZZLO_WEB_BARE);
  try {
    const page = await browser.newPage();
    const lines = [];
    page.on("console", (m) => lines.push(m.text()));
    const startedAt = Date.now();
    await page.goto(bare.url);
    await waitFor("its first frame", () => lines.some((l) => l.startsWith("bare first-frame")));
    console.log(`# ${lines.find((l) => l.startsWith("bare first-frame"))}; ` +
                `seen by the test after ${Date.now() - startedAt} ms`);
    await page.close();
  } finally {
    bare.server.close();
  }
});

test("the browser's frame times, from the game's own profile lines", async () => {
  // The map, and the two levels whose frames are the dearest on the desktop.
  for (const where of ["MapsLevel", "GamesScene52", "GamesScene50"]) {
    const { page, ctx, lines } = await open(`${seed}&arg=--profile&arg=--frames&arg=240&arg=--scene&arg=${where}`);
    await waitFor(`the profile of ${where}`, () => lines.some((l) => l.startsWith("profile frame")), 60);
    const frame = lines.find((l) => l.startsWith("profile frame"));
    console.log(`# ${where}: ${frame}`);
    assert.match(frame, /median_ms=\d/);
    await ctx.close();
  }
});
