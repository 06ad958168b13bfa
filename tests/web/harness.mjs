// Shared by the browser test and the web budgets: the static server, the machine's Chromium
// driven by playwright-core, a phone-shaped page, and readers of the page's game hook.
import { spawn, execFileSync } from "node:child_process";
import { createInterface } from "node:readline";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

/** A 20:9 phone held in landscape, touch screen on. */
export const PHONE = {
  viewport: { width: 915, height: 412 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
};

export function fail(message) {
  throw new Error(message);
}

/** Serves `siteDir` with the project's own server on a free port. */
export async function startServer(siteDir) {
  const child = spawn("python3", [path.join(ROOT, "scripts/web/serve.py"), "--port", "0", "--quiet", "--dir", siteDir], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const url = await new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout });
    lines.once("line", (line) => resolve(line.trim()));
    child.once("exit", (code) => reject(new Error("the web server stopped at once (exit " + code + ")")));
  });
  return {
    url,
    stop: () =>
      new Promise((resolve) => {
        if (child.exitCode !== null) return resolve();
        child.once("exit", () => resolve());
        child.kill("SIGTERM");
      }),
  };
}

/** Debian's chromium from PATH; playwright-core never brings a browser of its own. */
export async function launchChromium() {
  let executablePath;
  try {
    executablePath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    fail("no chromium on PATH (bash scripts/web/browser-deps.sh installs it)");
  }
  const root = typeof process.getuid === "function" && process.getuid() === 0;
  return chromium.launch({
    executablePath,
    headless: true,
    // Chromium's sandbox cannot run as root; only then is it turned off (--no-sandbox).
    chromiumSandbox: !root,
    args: [
      "--disable-gpu",
      "--enable-unsafe-swiftshader",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--autoplay-policy=no-user-gesture-required",
    ],
  });
}

/** A page in a fresh phone context that records console errors and uncaught exceptions. */
export async function openPhone(browser) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push("uncaught: " + (e.stack || e.message || String(e))));
  page.on("crash", () => errors.push("the page crashed"));
  return { context, page, errors };
}

/** Waits until the game has drawn `frames` frames; fails on a stop or after `timeoutMs`. */
export async function waitForFrames(page, frames, timeoutMs = 60000) {
  try {
    await page.waitForFunction(
      (n) => window.undercroft && (window.undercroft.stopped || window.undercroft.frames >= n),
      frames,
      { timeout: timeoutMs, polling: 50 },
    );
  } catch (e) {
    const seen = await page.evaluate(() => window.undercroft && window.undercroft.frames).catch(() => "?");
    fail("the game did not reach " + frames + " frames within " + timeoutMs + " ms (it drew " + seen + ")");
  }
  const stopped = await page.evaluate(() => window.undercroft.stopped);
  if (stopped) fail("the game stopped: " + stopped.message);
}

/** Waits `seconds` of the game's own frames (at its display rate), not of the test's clock. */
export async function waitGameSeconds(page, seconds, timeoutMs = 120000) {
  const start = await page.evaluate(() => window.undercroft.frames);
  await waitForFrames(page, start + Math.round(seconds * 60), timeoutMs);
}

export const state = (page) => page.evaluate(() => window.undercroft.state());
export const probe = (page, tag) => page.evaluate((t) => window.undercroft.probe(t), tag);

/** The first entity carrying `tag`, from the state dump. */
export function entityWithTag(dump, tag) {
  return dump.entities.find((e) => e.tag === tag);
}

export function componentOf(entity, type) {
  return entity && entity.components.find((c) => c.type === type);
}
