// The game's page in headless chromium as a phone shows it (390×844 CSS pixels, touch, device
// pixel ratio 3), served on 127.0.0.1. Scenarios, one page load each, in one browser profile:
//   first     the first frame is drawn on a canvas of the screen's pixels (prints the time to it)
//   touch     taps with touch events fire balls; a second finger down while the first is held
//             presses too; the browser's back stays on the page
//   saves     the bot wins two levels; a reload (a fresh page, same profile) shows level 3
//   offline   with the network gone, the page loads again from its offline copy and plays
//   private   a browser that refuses IndexedDB (private mode): the game plays and says that
//             progress cannot be saved
//   desktop   a fixed-step run's last frame matches the desktop window's (RINGTOWER_NATIVE)
// Usage: node GamePageTest.mjs NODE_MODULES PAGE_FOLDER SCENARIO,...   Exit 77: nothing could run.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve } from '../../scripts/serve-web.mjs';
import { openChromium } from './Chromium.mjs';
import { readPng } from './PngImage.mjs';

const [modules, root, scenarioList] = process.argv.slice(2);
const phone = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const limit = { timeout: 240000, polling: 100 };

const server = await serve(root);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await openChromium(modules, phone);
const tab = browser.context.pages()[0] || await browser.context.newPage();
tab.on('console', (m) => { if (!m.text().includes('GL Driver Message')) console.log(m.text()); });
tab.on('pageerror', (e) => console.log('page error: ' + e.message));

const state = () => tab.evaluate(() => window.ringtower);
async function open(query) {
  await tab.goto(address + query);
  await tab.waitForFunction(() => window.ringtower.ready || window.ringtower.error, null, limit);
  const s = await state();
  if (s.error) throw new Error(`${query}: the page says: ${s.error}`);
  return s;
}
function check(ok, what) {
  if (!ok) throw new Error(what);
}

// The two pictures, pixel by pixel: the mean absolute difference of the colour channels (0-255)
// and the share of pixels that differ by more than 48 in any channel.
function compare(a, b) {
  check(a.width === b.width && a.height === b.height, `sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  let sum = 0, far = 0;
  for (let p = 0; p < a.width * a.height; ++p) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(a.rgba[p * 4 + c] - b.rgba[p * 4 + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > 48) ++far;
  }
  return { mean: sum / (a.width * a.height * 3), farShare: far / (a.width * a.height) };
}

const scenarios = {
  async first() {
    const s = await open('?data=first');
    const canvas = await tab.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(canvas[0] === 1170 && canvas[1] === 2532, `the canvas has ${canvas} pixels, not the screen's 1170,2532`);
    console.log(`first frame ${s.firstFrameMs.toFixed(0)} ms after the navigation`);
  },
  async touch() {
    await open('?data=touch');
    // The first taps leave the start screen and the level's card; the later ones shoot.
    for (let i = 0; i < 60 && (await state()).shots < 2; ++i) {
      await tab.touchscreen.tap(195, 500);
      await tab.waitForTimeout(250);
    }
    check((await state()).shots >= 2, 'taps fired no balls');
    // Two thumbs in turn: the second comes down while the first is still held, and is a press too.
    const cdp = await browser.context.newCDPSession(tab);
    const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    const first = { x: 150, y: 500, id: 1 }, second = { x: 240, y: 500, id: 2 };
    const pressed = (await state()).presses;
    await touch('touchStart', [first]);
    await touch('touchStart', [first, second]);
    await touch('touchEnd', [first]);
    await touch('touchEnd', []);
    await tab.waitForFunction((n) => window.ringtower.presses >= n + 2, pressed, { timeout: 20000, polling: 50 })
      .catch(() => {});
    const presses = (await state()).presses - pressed;
    check(presses === 2, `two fingers down one after the other made ${presses} press(es), not 2`);
    // The browser's back is the game's (it pauses the level): the page stays and plays on.
    const before = await state();
    await tab.goBack();
    await tab.waitForFunction((f) => window.ringtower && window.ringtower.frame > f + 10, before.frame, limit);
    check(tab.url().endsWith('?data=touch'), `the browser's back left the page for ${tab.url()}`);
  },
  async saves() {
    await open('?autoplay&levels=2&speed=8&data=saves');
    await tab.waitForFunction(() => window.ringtower.won >= 2 && window.ringtower.saved, null, limit);
    const s = await open('?data=saves');
    check(s.level === 3, `after two won levels a reload shows level ${s.level}`);
  },
  async offline() {
    await open('?data=offline');
    await tab.evaluate(() => navigator.serviceWorker.ready);
    await browser.context.setOffline(true);
    try {
      const s = await open('?data=offline');
      await tab.waitForFunction((f) => window.ringtower.frame > f + 10, s.frame, limit);
    } finally {
      await browser.context.setOffline(false);
    }
  },
  async private() {
    const refused = await browser.context.newPage();
    const said = [];
    refused.on('console', (m) => said.push(m.text()));
    await refused.addInitScript(() => Object.defineProperty(window, 'indexedDB', { get() { throw new Error('denied'); } }));
    try {
      await refused.goto(address + '?data=private');
      await refused.waitForFunction(() => window.ringtower.frame > 30 || window.ringtower.error, null, limit);
      const s = await refused.evaluate(() => window.ringtower);
      check(!s.error, `without IndexedDB the page says: ${s.error}`);
      check(!s.saved, 'without IndexedDB the page calls its progress saved');
      check(said.some((t) => t.includes('progress cannot be saved')), 'without IndexedDB nothing says so');
    } finally {
      await refused.close();
    }
  },
  async desktop() {
    const native = process.env.RINGTOWER_NATIVE;
    if (!native || !existsSync(native) || !existsSync('/usr/bin/xvfb-run')) {
      console.log('skipped: no desktop game (RINGTOWER_NATIVE) or no xvfb-run');
      return 'skipped';
    }
    const work = mkdtempSync(path.join(tmpdir(), 'ringtower-shot-'));
    try {
      const picture = path.join(work, 'desktop.png');
      execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x2600x24', native, '--screenshot', picture, '--frames', '200',
        '--seed', '3', '--window-size', '1170x2532', '--no-audio', '--data-dir', path.join(work, 'data')], { stdio: 'ignore' });
      await open('?frames=200&seed=3&data=desktop');
      await tab.waitForFunction(() => window.ringtower.frame >= 200, null, limit);
      const page = readPng(await tab.screenshot());
      const result = compare(page, readPng(readFileSync(picture)));
      console.log(`page vs desktop after 200 frames: mean channel difference ${result.mean.toFixed(3)}, ` +
        `${(result.farShare * 100).toFixed(3)}% of pixels off by more than 48`);
      check(result.mean < 1.5 && result.farShare < 0.005, 'the page does not look like the desktop window');
    } finally {
      rmSync(work, { recursive: true, force: true });
    }
  },
};

let status = 0, ran = 0;
try {
  for (const name of scenarioList.split(',')) {
    const started = Date.now();
    const result = await scenarios[name]();
    if (result !== 'skipped') ++ran;
    console.log(`-- ${name}: ok (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  }
} catch (e) {
  console.log('browser test: ' + e.message);
  status = 1;
} finally {
  await browser.close();
  server.close();
}
process.exit(status === 0 && ran === 0 ? 77 : status);
