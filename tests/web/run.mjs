// The browser test of the web build: Debian's Chromium, a 20:9 phone in landscape with a touch
// screen, the page served as a person would open it.
//
//   node tests/web/run.mjs [SITE_DIR] [OUT_DIR]     (default build-web/site, build-web/web-test)
//
// 1. The page loads the start-up scene (the intro) without console errors; it is not blank.
// 2. The intro gives way to the menu, and a tap on its Start button starts the game.
// 3. A stage draws a picture that is not blank, with the touch controls; a touch on the
//    on-screen jump control makes the player leave the ground.
// 4. A stored setting written through the game's store survives a reload, as do the game's own
//    settings and save file.
// 5. After the first visit the page starts and plays with the server gone (offline).
// 6. A frame cap of 30 (the settings panel's frame rate) holds the page near 30 frames a
//    second, and the menu's Quit, which cannot close a page, brings back the title card.
// Screenshots go to OUT_DIR. Exit status 1 on the first failed check.
import fs from "node:fs";
import path from "node:path";
import {
  ROOT, PHONE, fail, startServer, launchChromium, openPhone, waitForFrames, waitGameSeconds, state, probe,
  componentOf,
} from "./harness.mjs";

const site = path.resolve(process.argv[2] || path.join(ROOT, "build-web/site"));
const out = path.resolve(process.argv[3] || path.join(ROOT, "build-web/web-test"));
if (!fs.existsSync(path.join(site, "index.html"))) fail(site + " has no index.html: run bash scripts/web/build.sh");
fs.mkdirSync(out, { recursive: true });

const STAGE = "?scene=2&seed=7";

function noErrors(errors, when) {
  if (errors.length) fail("console errors " + when + ":\n  " + errors.join("\n  "));
}

/**
 * Looks at a screenshot in a blank page: a picture that is not blank has many colours and
 * is not one colour nearly everywhere.
 */
async function pictureStats(browser, png) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const img = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const canvas = new OffscreenCanvas(img.width, img.height);
      const g = canvas.getContext("2d");
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, img.width, img.height).data;
      const counts = new Map();
      for (let i = 0; i < px.length; i += 4) {
        const key = (px[i] << 16) | (px[i + 1] << 8) | px[i + 2];
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      const total = px.length / 4;
      const top = Math.max(...counts.values());
      return { width: img.width, height: img.height, colours: counts.size, dominantShare: top / total };
    }, png.toString("base64"));
  } finally {
    await page.close();
  }
}

async function checkNotBlank(browser, page, file) {
  const png = await page.screenshot({ path: path.join(out, file) });
  const s = await pictureStats(browser, png);
  console.log(`  ${file}: ${s.width}x${s.height}, ${s.colours} colours, the commonest covers ${(s.dominantShare * 100).toFixed(1)} %`);
  if (s.colours < 16 || s.dominantShare > 0.97) fail(file + " looks blank");
}

/**
 * Where the jump control is drawn, in CSS pixels. The window scales a logical picture of the
 * camera's reference height by a whole number and centres it; the control sits at an anchor
 * of that picture plus an offset (the "touch" section of the bindings, or the shipped layout).
 */
async function jumpControlPoint(page, dump) {
  const info = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    let bindings = null;
    try {
      bindings = JSON.parse(new TextDecoder().decode(Module.FS.readFile("/assets/input/bindings.json")));
    } catch {}
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight, bindings };
  });
  let ref = [480, 270];
  for (const e of dump.entities) {
    const cam = componentOf(e, "Camera2D");
    if (cam && Array.isArray(cam.fields.referenceResolution)) ref = cam.fields.referenceResolution;
  }
  let control = { anchor: [1, 1], offset: [-34, -34] };
  const listed = info.bindings && info.bindings.touch && info.bindings.touch.controls;
  if (Array.isArray(listed)) {
    const jump = listed.find((c) => c.control === "Jump");
    if (!jump) fail("the bindings' touch layout has no Jump control");
    control = { anchor: jump.anchor || [1, 1], offset: jump.offset || [0, 0] };
  }
  return picturePoint(info, ref, control);
}

/** Where a point of the logical picture (an anchor plus an offset in logical pixels) is drawn, in CSS pixels. */
function picturePoint(info, ref, control) {
  const W = info.width, H = info.height;
  const refH = Math.max(1, Math.round(ref[1]));
  const minW = Math.floor((refH * 4 + 2) / 3), maxW = Math.floor((refH * 21 + 8) / 9);
  const lw = Math.min(maxW, Math.max(minW, Math.round(refH * (W / H))));
  const lh = refH;
  let scale = Math.min(Math.floor(W / lw), Math.floor(H / lh));
  if (scale < 1) scale = Math.min(W / lw, H / lh);
  const vx = Math.floor((W - Math.round(lw * scale)) / 2), vy = Math.floor((H - Math.round(lh * scale)) / 2);
  const lx = control.anchor[0] * lw + control.offset[0], ly = control.anchor[1] * lh + control.offset[1];
  // Canvas pixels to CSS pixels (the canvas may be backed at the device's pixel ratio).
  return { x: (vx + lx * scale) * (info.cssWidth / W), y: (vy + ly * scale) * (info.cssHeight / H) };
}

/** The canvas's size, for picturePoint. */
const canvasInfo = (page) =>
  page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
  });

async function touch(page, cdp, point, holdMs) {
  const tp = [{ x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: tp });
  await page.waitForTimeout(holdMs);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function playerMotion(page) {
  const player = (await probe(page, "Player")).entity;
  if (!player) return null;
  const motor = componentOf(player, "PlatformerCharacter2D");
  return {
    active: player.activeInHierarchy,
    y: player.position[1],
    grounded: motor ? motor.fields.m_Grounded : undefined,
  };
}

async function main() {
  const server = await startServer(site);
  const browser = await launchChromium();
  let failed = false;
  const step = async (name, fn) => {
    if (failed) return;
    const t0 = Date.now();
    try {
      await fn();
      console.log(`PASS ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed = true;
      console.log(`FAIL ${name}: ${e.message}`);
    }
  };
  console.log(`web test: ${server.url} in ${PHONE.viewport.width}x${PHONE.viewport.height} touch, screenshots in ${out}`);
  try {
    await step("the page loads the intro without console errors and it is not blank", async () => {
      const { context, page, errors } = await openPhone(browser);
      await page.goto(server.url, { waitUntil: "load" });
      await waitForFrames(page, 1);
      await waitGameSeconds(page, 2);
      const scene = (await probe(page, "")).scene;
      if (scene !== 0) fail("the page started in scene " + scene + ", not the start-up scene");
      await checkNotBlank(browser, page, "intro.png");
      noErrors(errors, "on the intro");
      await context.close();
    });

    await step("the intro gives way to the menu, and a tap on its Start button starts the game", async () => {
      const { context, page, errors } = await openPhone(browser);
      await page.goto(server.url, { waitUntil: "load" });
      await waitForFrames(page, 1);
      // A first start plays the whole intro (logo and message, 13 s) before the menu.
      let scene = 0;
      for (let i = 0; i < 300 && scene !== 1; i++) {
        await page.waitForTimeout(100);
        scene = (await probe(page, "")).scene;
      }
      if (scene !== 1) fail("the intro never gave way to the menu (scene " + scene + ")");
      await waitGameSeconds(page, 1);
      const cdp = await context.newCDPSession(page);
      // The menu's Start button: the button column sits 22 below the middle, Start 55 above its own.
      const start = picturePoint(await canvasInfo(page), [480, 270], { anchor: [0.5, 0.5], offset: [0, 22 - 55] });
      await touch(page, cdp, start, 80);
      for (let i = 0; i < 60 && scene === 1; i++) {
        await page.waitForTimeout(100);
        scene = (await probe(page, "")).scene;
      }
      if (scene !== 5 && scene !== 2) fail("the tap on Start left the page in scene " + scene);
      noErrors(errors, "after the tap");
      await context.close();
    });

    await step("a frame cap of 30 holds near 30 frames a second, and Quit goes back to the title card", async () => {
      const { context, page, errors } = await openPhone(browser);
      await page.goto(server.url, { waitUntil: "load" });
      await waitForFrames(page, 1);
      // The game's own frames (its clock), over two seconds of the test's.
      const rate = async () => {
        const a = (await probe(page, "")).frame, t0 = Date.now();
        await page.waitForTimeout(2000);
        const b = (await probe(page, "")).frame;
        return (b - a) / ((Date.now() - t0) / 1000);
      };
      const free = await rate();
      await page.evaluate(() => window.undercroft.setSetting("FrameCap", 30));
      const capped = await rate();
      await page.evaluate(() => window.undercroft.setSetting("FrameCap", 0));
      console.log(`  ${free.toFixed(1)} frames a second at the browser's rate, ${capped.toFixed(1)} under a cap of 30`);
      if (capped > 33) fail(`a cap of 30 let ${capped.toFixed(1)} frames a second through`);
      if (free > 45 && capped < 24) fail(`a cap of 30 held the page at ${capped.toFixed(1)} frames a second`);
      let scene = (await probe(page, "")).scene;
      for (let i = 0; i < 300 && scene !== 1; i++) {
        await page.waitForTimeout(100);
        scene = (await probe(page, "")).scene;
      }
      if (scene !== 1) fail("the intro never gave way to the menu (scene " + scene + ")");
      await waitGameSeconds(page, 1);
      const cdp = await context.newCDPSession(page);
      // The menu's Quit button: the button column sits 22 below the middle, Quit 55 below its own.
      const quit = picturePoint(await canvasInfo(page), [480, 270], { anchor: [0.5, 0.5], offset: [0, 22 + 55] });
      await touch(page, cdp, quit, 80);
      for (let i = 0; i < 60 && scene === 1; i++) {
        await page.waitForTimeout(100);
        scene = (await probe(page, "")).scene;
      }
      if (scene !== 0) fail("Quit left the page in scene " + scene + ", not on the title card");
      noErrors(errors, "around Quit");
      await context.close();
    });

    const { context, page, errors } = await openPhone(browser);
    await step("a stage is drawn and a touch on the jump control lifts the player off the ground", async () => {
      await page.goto(server.url + STAGE, { waitUntil: "load" });
      await waitForFrames(page, 1);
      // The stage builds itself over its first seconds behind a load screen; the player
      // appears and lands.
      let before = null, loaded = false;
      for (let i = 0; i < 240 && !(before && loaded); i++) {
        await waitGameSeconds(page, 0.25);
        const m = await playerMotion(page);
        before = m && m.active && m.grounded === true ? m : null;
        const manager = componentOf((await probe(page, "type:GameManager")).entity, "GameManager");
        loaded = !manager || manager.fields.hasLoaded === true;
      }
      if (!loaded) fail("the stage's load screen never lifted");
      if (!before) fail("the player never stood on the ground in the stage");
      await waitGameSeconds(page, 0.5);
      await checkNotBlank(browser, page, "stage.png");
      before = await playerMotion(page);
      const point = await jumpControlPoint(page, await state(page));
      console.log(`  jump control at (${point.x.toFixed(0)}, ${point.y.toFixed(0)}); player at y ${before.y.toFixed(2)}`);
      const cdp = await context.newCDPSession(page);
      await touch(page, cdp, point, 150);
      let left = false, top = before.y;
      for (let i = 0; i < 40 && !left; i++) {
        const m = await playerMotion(page);
        top = Math.max(top, m.y);
        if (m.grounded === false && m.y > before.y + 0.25) left = true;
        else await page.waitForTimeout(25);
      }
      await page.screenshot({ path: path.join(out, "stage-jump.png") });
      console.log(`  highest y seen ${top.toFixed(2)}`);
      if (!left) fail("the player stayed on the ground after the touch");
      noErrors(errors, "in the stage");
    });

    await step("stored settings and the save survive a reload", async () => {
      const key = "WebReloadCheck", value = 3.25;
      const syncs = await page.evaluate(() => window.undercroft.syncs);
      await page.evaluate(([k, v]) => window.undercroft.setSetting(k, v), [key, value]);
      await page.waitForFunction((n) => window.undercroft.syncs > n && !window.undercroft.pendingSync, syncs, { timeout: 10000 });
      const settings = (await probe(page, "")).settings;
      const files = await page.evaluate(() => window.undercroft.files());
      if (settings[key] !== value) fail("the setting did not take: " + JSON.stringify(settings));
      await page.reload({ waitUntil: "load" });
      await waitForFrames(page, 1);
      const after = (await probe(page, "")).settings;
      const afterFiles = await page.evaluate(() => window.undercroft.files());
      if (after[key] !== value) fail(`after the reload ${key} is ${after[key]}, not ${value}`);
      for (const k of Object.keys(settings))
        if (!(k in after)) fail(`the stored setting "${k}" was lost in the reload`);
      for (const f of Object.keys(files))
        if (!(f in afterFiles)) fail(`the file "${f}" of the data folder was lost in the reload`);
      console.log(`  kept ${Object.keys(settings).length} settings and ${Object.keys(files).join(", ") || "no files"}`);
      noErrors(errors, "around the reload");
    });

    await step("after the first visit the game starts offline", async () => {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 20000 });
      await server.stop();
      await context.setOffline(true);
      await page.reload({ waitUntil: "load" });
      await waitForFrames(page, 1);
      await waitGameSeconds(page, 1);
      noErrors(errors, "offline");
    });
    await context.close();
  } finally {
    await browser.close();
    await server.stop();
  }
  if (failed) process.exit(1);
  console.log("web test: all passed");
}

main().catch((e) => {
  console.log("FAIL " + (e.stack || e.message));
  process.exit(1);
});
