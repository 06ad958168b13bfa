// Budgets of the web build measured in headless Chromium on a phone-shaped page. Prints
// "BENCH <name> <value> <unit>" lines and never fails on a number.
//
//   node tests/web/bench.mjs [SITE_DIR]
//
// web_time_to_first_frame: from the start of a first visit's navigation (nothing cached) to
//   the end of the game's first frame.
// web_stage_fps: frames the game drew per second of a stage, over 5 s after it has built.
// web_stage_longest_frame: the longest gap between two of those frames.
// web_stage_fps_cpu4x, web_stage_longest_frame_cpu4x: the same with the page's CPU slowed four
//   times by DevTools (Emulation.setCPUThrottlingRate) from before it loads: a slow phone.
import path from "node:path";
import { ROOT, startServer, launchChromium, openPhone, waitForFrames, waitGameSeconds } from "./harness.mjs";

const site = path.resolve(process.argv[2] || path.join(ROOT, "build-web/site"));

// Frames the game draws over 5 s of the page's clock: their rate and the longest gap between two.
function stageFrames(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        const hook = window.undercroft;
        const times = [];
        const prev = Module.postMainLoop;
        Module.postMainLoop = () => {
          prev();
          times.push(performance.now());
        };
        setTimeout(() => {
          Module.postMainLoop = prev;
          let longest = 0;
          for (let i = 1; i < times.length; i++) longest = Math.max(longest, times[i] - times[i - 1]);
          const span = (times[times.length - 1] - times[0]) / 1000;
          resolve({ fps: (times.length - 1) / span, longest, stopped: hook.stopped });
        }, 5000);
      }),
  );
}

async function main() {
  const server = await startServer(site);
  const browser = await launchChromium();
  try {
    {
      const { context, page } = await openPhone(browser);
      await page.goto(server.url, { waitUntil: "load" });
      await waitForFrames(page, 1);
      const ms = await page.evaluate(() => window.undercroft.firstFrameMs);
      console.log(`BENCH web_time_to_first_frame ${Math.round(ms)} ms`);
      await context.close();
    }
    for (const rate of [1, 4]) {
      const { context, page } = await openPhone(browser);
      if (rate !== 1) {
        const cdp = await context.newCDPSession(page);
        await cdp.send("Emulation.setCPUThrottlingRate", { rate });
      }
      await page.goto(server.url + "?scene=2&seed=7", { waitUntil: "load" });
      await waitForFrames(page, 1, 60000 * rate);
      await waitGameSeconds(page, 8, 120000 * rate);
      const r = await stageFrames(page);
      if (r.stopped) throw new Error("the game stopped: " + r.stopped.message);
      const suffix = rate === 1 ? "" : `_cpu${rate}x`;
      console.log(`BENCH web_stage_fps${suffix} ${r.fps.toFixed(1)} fps`);
      console.log(`BENCH web_stage_longest_frame${suffix} ${r.longest.toFixed(1)} ms`);
      await context.close();
    }
  } finally {
    await browser.close();
    await server.stop();
  }
}

main().catch((e) => {
  console.error("web bench: " + (e.stack || e.message));
  process.exit(1);
});
