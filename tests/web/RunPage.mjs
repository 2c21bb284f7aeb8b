// Opens a page of the web build in Debian's headless chromium (through playwright-core) from a
// static server on 127.0.0.1, prints its console, and exits with the status the page sets in
// window.testExit. PAGES may list several, comma-separated: they load one after another in the
// same browser profile (a reload keeps what the page stored), and the first failure ends the run.
// Usage: node RunPage.mjs NODE_MODULES ROOT PAGES [TIMEOUT_SECONDS]
import { serve } from '../../scripts/serve-web.mjs';
import { openChromium } from './Chromium.mjs';

const [modules, root, pages, timeoutArg] = process.argv.slice(2);
const timeoutMs = Number(timeoutArg || 180) * 1000;

const server = await serve(root);

let status = 1;
let browser;
try {
  browser = await openChromium(modules);
  const tab = browser.context.pages()[0] || await browser.context.newPage();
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
  if (browser) await browser.close();
  server.close();
}
process.exit(status);
