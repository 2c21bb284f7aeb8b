// Opens a page of the web build in Debian's headless chromium (through playwright-core) from a
// static server on 127.0.0.1, prints its console, and exits with the status the page sets in
// window.testExit. PAGES may list several, comma-separated: they load one after another in the
// same browser profile (a reload keeps what the page stored), and the first failure ends the run.
// Usage: node RunPage.mjs NODE_MODULES ROOT PAGES [TIMEOUT_SECONDS]
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

const [modules, root, pages, timeoutArg] = process.argv.slice(2);
const timeoutMs = Number(timeoutArg || 180) * 1000;
const require = createRequire(path.join(path.resolve(modules), 'index.js'));
const { chromium } = require('playwright-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json' };
const server = createServer(async (req, res) => {
  const file = path.join(path.resolve(root), path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)));
  if (!file.startsWith(path.resolve(root))) { res.writeHead(403).end(); return; }
  try {
    const body = await readFile(file);
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' }).end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));

const profile = mkdtempSync(path.join(tmpdir(), 'ringtower-chromium-'));
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
// Chromium refuses to run as root with its sandbox.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
let status = 1;
let context;
try {
  context = await chromium.launchPersistentContext(profile, { executablePath: '/usr/bin/chromium', headless: true, args });
  const tab = context.pages()[0] || await context.newPage();
  tab.on('console', (m) => console.log(m.text()));
  tab.on('pageerror', (e) => console.log('page error: ' + e.message));
  for (const page of pages.split(',')) {
    console.log(`-- ${page}`);
    await tab.goto(`http://127.0.0.1:${server.address().port}/${page}`);
    await tab.waitForFunction(() => window.testExit !== undefined, null, { timeout: timeoutMs, polling: 100 });
    status = await tab.evaluate(() => window.testExit);
    if (status !== 0) break;
  }
} catch (e) {
  console.log('browser test: ' + e.message);
} finally {
  if (context) await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(status);
