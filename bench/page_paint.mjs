// The published page's largest paint against a bare page holding only its
// first picture, in headless Chromium over a local HTTP server with the
// network throttled through the DevTools protocol to a Fast 3G link (150 ms,
// 1.6 Mbit/s down, 750 kbit/s up). Rounds take the pages in turns, each with
// an empty cache; the medians are printed as ratios to the bare page. A third
// page, the published one without its preload, shows what the preload gains.
// The published page's layout shift is measured at 480 and 900 pixels wide,
// and that of the same page without the rule that keeps the first picture's box.
//
//   node bench/page_paint.mjs BUILD_DIR [ROUNDS]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch } from '../tests/browser/lib/browser.mjs';
import { serve } from '../tests/browser/lib/server.mjs';

const [buildArg, roundsArg] = process.argv.slice(2);
if (!buildArg) {
  console.error('usage: node bench/page_paint.mjs BUILD_DIR [ROUNDS]');
  process.exit(2);
}
const build = path.resolve(buildArg);
const rounds = Number(roundsArg || 7);
const run = (program, args) => execFileSync(path.join(build, 'bin', program), args, { encoding: 'utf8' });

// Six slides and their thumbnails: the first picture and eleven others.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'lumireel-paint-'));
const pictures = run('make_samples', [path.join(work, 'pictures'), '--count', '6', '--size', '640x400', '--thumb', '160x100'])
  .trim().split('\n').map((line) => line.split('\t'));
const project = path.join(work, 'page.qsp');
run('qshost', ['new', project, ...pictures.flatMap(([image, thumb, title]) => ['--thumbnail', thumb, '--title', title, image])]);
run('qshost', ['set', project, 'interval=0']);
const site = path.join(work, 'site');
run('qshost', ['publish', project, '--out', site]);

const published = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
const first = published.match(/<img src="([^"]+)"/)[1];
fs.writeFileSync(path.join(site, 'no-preload.html'), published.replace(/<link rel="preload"[^>]*>\r\n/, ''));
fs.writeFileSync(path.join(site, 'no-box.html'), published.replace(/#\w+ \.slide:first-child img\r\n\{\r\n   aspect-ratio:[^\r]*\r\n\}\r\n/, ''));
fs.writeFileSync(path.join(site, 'bare.html'), [
  '<!DOCTYPE html>', '<html lang="en">', '<head>', '<meta charset="utf-8">',
  '<meta name="viewport" content="width=device-width, initial-scale=1">', '<title>bare</title>', '</head>', '<body>',
  '<div style="width: 480px; max-width: 100%; margin: 0 auto 24px;">', `<img src="${first}" alt="" style="width: 100%">`,
  '</div>', '</body>', '</html>', ''].join('\r\n'));
const pages = { published: 'index.html', 'without preload': 'no-preload.html', bare: 'bare.html' };

const server = await serve(site);
const browser = await launch();

// Loads a page on the throttled link with nothing cached; its largest paint
// (ms from navigation) and its summed layout shift.
async function measure(file, width) {
  for (const old of browser.context.pages()) await old.close();
  const page = await browser.context.newPage();
  await page.setViewportSize({ width, height: 900 });
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: (1.6e6 / 8), uploadThroughput: (750e3 / 8),
  });
  await page.addInitScript(() => {
    window.paints = [];
    window.shift = 0;
    new PerformanceObserver((list) => window.paints.push(...list.getEntries().map((e) => e.startTime)))
      .observe({ type: 'largest-contentful-paint', buffered: true });
    new PerformanceObserver((list) => { for (const e of list.getEntries()) if (!e.hadRecentInput) window.shift += e.value; })
      .observe({ type: 'layout-shift', buffered: true });
  });
  await page.goto(server.url(file), { waitUntil: 'load', timeout: 120_000 });
  // Entries arrive with the frames drawn after the last picture.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.waitForTimeout(300);
  const result = await page.evaluate(() => ({ paint: window.paints.at(-1), shift: window.shift }));
  await cdp.detach();
  return result;
}

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const paints = Object.fromEntries(Object.keys(pages).map((name) => [name, []]));
const shifts = { 480: [], 900: [] };
const shiftsWithoutBox = { 480: [], 900: [] };
const names = Object.keys(pages);
for (let round = 0; round < rounds; ++round) {
  // Each round starts with another page, so that no page always goes first.
  for (let k = 0; k < names.length; ++k) {
    const name = names[(round + k) % names.length];
    paints[name].push((await measure(pages[name], 900)).paint);
  }
  for (const width of [480, 900]) {
    shifts[width].push((await measure(pages.published, width)).shift);
    shiftsWithoutBox[width].push((await measure('no-box.html', width)).shift);
  }
}
await browser.close();
await server.close();
fs.rmSync(work, { recursive: true, force: true });

const bare = median(paints.bare);
console.log(`largest paint on Fast 3G (150 ms, 1.6 Mbit/s), medians of ${rounds} interleaved rounds, 900 px wide:`);
for (const name of names) {
  console.log(`  ${name.padEnd(16)} ${median(paints[name]).toFixed(0).padStart(6)} ms, ${(median(paints[name]) / bare).toFixed(2)} x the bare page`);
}
for (const width of [480, 900]) {
  console.log(`  layout shift of the published page at ${width} px: ${median(shifts[width]).toFixed(4)}, ` +
              `${median(shiftsWithoutBox[width]).toFixed(4)} without the kept box (medians)`);
}
