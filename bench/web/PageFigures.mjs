// The page's figures in headless chromium, as a phone shows it (390×844, touch, pixel ratio 3):
//   first visit     bytes the server sent on a first visit (page and offline worker), and gzip -9
//                   of the same bodies (aim: at most 4 MB compressed)
//   first frame     from the navigation to the first frame drawn, first visit and a reload from
//                   the offline copy, median of 5 fresh profiles (aim: at most 2 s on loopback)
//   frame loop      p50/p99 of the time between animation frames and of each frame's work
//                   over 600 frames of the bot's play at real time (?stats)
//   play frame      the bot's game frames (step and layout, no drawing) in wasm in the page, next
//                   to the native headless game playing the same seed's same frames, same run
// Usage: node PageFigures.mjs NODE_MODULES PAGE_FOLDER NATIVE_RINGTOWER
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve } from '../../scripts/serve-web.mjs';
import { openChromium } from '../../tests/web/Chromium.mjs';

const [modules, root, native] = process.argv.slice(2);
const phone = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const limit = { timeout: 300000, polling: 50 };
let bodies = [];
const server = await serve(root, 0, (file, body) => bodies.push({ file, body }));
const address = `http://127.0.0.1:${server.address().port}/`;
const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const median = (values) => quantile(values, 0.5);

async function withPage(run) {
  const browser = await openChromium(modules, phone);
  try {
    const tab = browser.context.pages()[0] || await browser.context.newPage();
    return await run(tab, browser.context);
  } finally {
    await browser.close();
  }
}
async function ready(tab, query) {
  await tab.goto(address + query);
  await tab.waitForFunction(() => window.ringtower.ready || window.ringtower.error, null, limit);
  return tab.evaluate(() => window.ringtower);
}

// First visits and reloads.
const first = [], again = [];
let sentBytes = 0, gzipBytes = 0;
for (let i = 0; i < 5; ++i) {
  await withPage(async (tab) => {
    bodies = [];
    first.push((await ready(tab, '?data=figures')).firstFrameMs);
    await tab.evaluate(() => navigator.serviceWorker.ready);
    await tab.waitForTimeout(500);
    if (i === 0) {
      sentBytes = bodies.reduce((n, b) => n + b.body.length, 0);
      gzipBytes = bodies.reduce((n, b) => n + gzipSync(b.body, { level: 9 }).length, 0);
      console.log('first visit fetched: ' + bodies.map((b) => `${path.basename(b.file)} ${b.body.length}`).join(', '));
    }
    again.push((await ready(tab, '?data=figures')).firstFrameMs);
  });
}
console.log(`aim first visit: ${(gzipBytes / 1e6).toFixed(2)} MB compressed (gzip -9), ` +
  `${(sentBytes / 1e6).toFixed(2)} MB as sent (at most 4 MB compressed): ${gzipBytes <= 4e6 ? 'holds' : 'fails'}`);
console.log(`aim first frame: ${median(first).toFixed(0)} ms after the navigation on a first visit ` +
  `(runs ${first.map((t) => t.toFixed(0)).join(', ')}; at most 2000 ms): ${median(first) <= 2000 ? 'holds' : 'fails'}; ` +
  `from the offline copy ${median(again).toFixed(0)} ms`);

// The frame loop at real time, and the bot's frames on the fixed clock at 64 a drawn frame.
const frameTimes = (tab) => tab.evaluate(() => JSON.parse(UTF8ToString(Module._ringtower_frame_times())));
await withPage(async (tab) => {
  await ready(tab, '?data=loop&stats&player=human');
  const gaps = await tab.evaluate(() => new Promise((done) => {
    const times = [];
    const next = (t) => { times.push(t); if (times.length > 600) done(times.slice(1).map((x, i) => x - times[i])); else requestAnimationFrame(next); };
    requestAnimationFrame(next);
  }));
  const work = (await frameTimes(tab)).slice(-600).map((f) => f[2]);
  console.log(`frame loop (front end, real time): between frames p50 ${quantile(gaps, 0.5).toFixed(2)} ms, ` +
    `p99 ${quantile(gaps, 0.99).toFixed(2)} ms; a frame's work p50 ${quantile(work, 0.5).toFixed(2)} ms, ` +
    `p99 ${quantile(work, 0.99).toFixed(2)} ms over ${work.length} frames`);
});

const levels = Number(process.env.LEVELS || 40), seed = 3;
const stepMs = await withPage(async (tab) => {
  await ready(tab, `?data=play&stats&autoplay&levels=${levels}&seed=${seed}&speed=64`);
  await tab.waitForFunction((n) => window.ringtower.won >= n, levels, limit);
  const times = await frameTimes(tab);
  const full = times.filter((f) => f[0] === 64).map((f) => f[1]);
  return { steps: times.reduce((n, f) => n + f[0], 0), ms: times.reduce((n, f) => n + f[1], 0), drawn: times.length,
    median64: median(full), p99of64: quantile(full, 0.99) };
});
const work = mkdtempSync(path.join(tmpdir(), 'ringtower-figures-'));
// The headless game's own summary: its frames and the seconds of its loop, best of 3.
function headless(command, args) {
  let ms = Infinity, frames = 0;
  for (let i = 0; i < 3; ++i) {
    const out = execFileSync(command, [...args, '--headless', '--autoplay', '--levels', String(levels), '--seed',
      String(seed), '--data-dir', path.join(work, `run${i}`)], { encoding: 'utf8' });
    const summary = out.match(/autoplay: .* (\d+) frames, .* ([0-9.e-]+) s/);
    frames = Number(summary[1]);
    ms = Math.min(ms, Number(summary[2]) * 1000);
    rmSync(path.join(work, `run${i}`), { recursive: true, force: true });
  }
  return { frames, perFrame: ms / frames };
}
let nativeRun, nodeRun;
try {
  nativeRun = headless(native, []);
  nodeRun = headless(process.execPath, ['--no-experimental-fetch', path.join(root, '..', 'bin', 'ringtower.js')]);
} finally {
  rmSync(work, { recursive: true, force: true });
}
const nativeFrames = nativeRun.frames, nativePerFrame = nativeRun.perFrame, pagePerFrame = stepMs.ms / stepMs.steps;
// The page's clock counts in steps of 0.1 ms (it is not cross-origin isolated): a drawn frame's 64
// game frames are timed together.
console.log(`page: a drawn frame's 64 game frames took ${stepMs.median64.toFixed(2)} ms (median), ` +
  `${stepMs.p99of64.toFixed(2)} ms (p99); the first frames include the browser's compiling`);
console.log(`the same wasm game headless under node: ${(nodeRun.perFrame * 1000).toFixed(1)} µs a frame, ` +
  `${(nativePerFrame / nodeRun.perFrame).toFixed(2)} of native speed`);
console.log(`aim play frame: page (wasm) ${(pagePerFrame * 1000).toFixed(1)} µs a game frame over ${stepMs.steps} frames ` +
  `(${stepMs.drawn} drawn); native headless ${(nativePerFrame * 1000).toFixed(1)} µs over ${nativeFrames} frames ` +
  `(best of 3); wasm at ${(nativePerFrame / pagePerFrame).toFixed(2)} of native speed (at least 0.5): ` +
  `${nativePerFrame / pagePerFrame >= 0.5 ? 'holds' : 'fails'}`);
server.close();
