// Chromium for the suite: Debian's browser driven by playwright-core, a fresh
// profile per launch, and pages that record every console error, uncaught
// exception and failed request so each test can insist there were none.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

export const here = path.dirname(path.dirname(new URL(import.meta.url).pathname));

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('chromium not found: install it (scripts/bootstrap) or set CHROMIUM');
}

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lumireel-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
  ];
  // Chromium refuses its sandbox to root.
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args,
    viewport: { width: 1024, height: 900 },
  });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The clock belongs to the browser context and only moves forward, so every
// clocked page starts far beyond where the previous one stopped.
let clockStart = 1_000_000;

// Opens a published page (a file, or an http address), closing the pages
// opened before (one page at a time keeps the shared clock from replaying
// old pages' timers). With `clock`, timers are under the test's control
// (page.clock.runFor) from before the page's scripts run. `waitUntil` as
// Playwright's goto takes it; `viewport` sizes the page before it loads.
export async function open(context, file, { clock = false, waitUntil = 'load', viewport } = {}) {
  for (const old of context.pages()) await old.close();
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} (${r.failure()?.errorText})`));
  if (clock) {
    // Time stands still until the test moves it: timers fire only in runFor.
    clockStart += 1_000_000_000;
    await page.clock.install({ time: clockStart });
    await page.clock.pauseAt(clockStart + 1);
  }
  if (viewport) await page.setViewportSize(viewport);
  await page.goto(/^https?:/.test(file) ? file : pathToFileURL(file).href, { waitUntil });
  return { page, problems };
}

export function fixtures() {
  const dir = process.env.LUMIREEL_FIXTURES;
  if (!dir) throw new Error('LUMIREEL_FIXTURES is not set: run the suite through tests/browser/run');
  return JSON.parse(fs.readFileSync(path.join(dir, 'fixtures.json'), 'utf8'));
}

// What a visitor sees of one slideshow: the 1-based visible slides, their
// labels, the caption and the active thumbnails.
export async function state(page, id) {
  return page.evaluate((elementId) => {
    const root = document.getElementById(elementId);
    const slides = [...root.querySelectorAll('.slide')];
    const visible = slides.map((s, i) => [s, i + 1]).filter(([s]) => getComputedStyle(s).display !== 'none');
    const thumbs = [...root.querySelectorAll('.thumbnail img')];
    return {
      visible: visible.map(([, n]) => n),
      label: visible.map(([s]) => s.querySelector('.pagination').textContent),
      caption: root.querySelector('.caption .title').innerHTML,
      active: thumbs.map((t, i) => [t, i + 1]).filter(([t]) => t.classList.contains('active')).map(([, n]) => n),
    };
  }, id);
}
