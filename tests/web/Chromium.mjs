// Debian's headless chromium through playwright-core (no browser download), in a fresh profile
// that lives until close(). Options are playwright's context options (viewport, touch, ...).
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

export async function openChromium(modules, options = {}) {
  const require = createRequire(path.join(path.resolve(modules), 'index.js'));
  const { chromium } = require('playwright-core');
  const profile = mkdtempSync(path.join(tmpdir(), 'ringtower-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
  // Chromium refuses to run as root with its sandbox.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  try {
    const context = await chromium.launchPersistentContext(profile,
      { executablePath: '/usr/bin/chromium', headless: true, args, ...options });
    return {
      context,
      async close() {
        await context.close();
        rmSync(profile, { recursive: true, force: true });
      },
    };
  } catch (e) {
    rmSync(profile, { recursive: true, force: true });
    throw e;
  }
}
