// Largest paint of published pages against bare pages holding only their
// first picture, in headless Chromium over a local HTTP server with the
// network throttled through the DevTools protocol to a Fast 3G link (150 ms,
// 1.6 Mbit/s down, 750 kbit/s up). Rounds take the pages in turns, each with
// an empty cache; the medians are printed, and their ratios to the bare page.
//
// Two sites:
// - small pictures (make_samples 640x400, 160x100 thumbnails): the page
//   published with --pictures original (before the picture step) and as
//   prepared (after), the prepared one without its preload (what the preload
//   gains), against a bare page with the original first picture; and the
//   prepared page's layout shift at 480 and 900 pixels wide, with and without
//   the rule that keeps the first picture's box.
// - camera photos (make_camera_photos: six 4032x3024 JPEGs of about 3 MB) in a
//   480 px slideshow, prepared, against a bare page with the ORIGINAL first
//   photo. Goal: at most 0.35 times the bare page.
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

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'lumireel-paint-'));
const sites = path.join(work, 'sites');

// A bare page in the served root that shows one picture the way the slideshow
// box does: 480 px wide at most.
function barePage(name, picture) {
  fs.writeFileSync(path.join(sites, name), [
    '<!DOCTYPE html>', '<html lang="en">', '<head>', '<meta charset="utf-8">',
    '<meta name="viewport" content="width=device-width, initial-scale=1">', '<title>bare</title>', '</head>', '<body>',
    '<div style="width: 480px; max-width: 100%; margin: 0 auto 24px;">', `<img src="${picture}" alt="" style="width: 100%">`,
    '</div>', '</body>', '</html>', ''].join('\r\n'));
  return name;
}

// The original of a site's first picture, kept in the served root beside the sites.
function original(file) {
  fs.mkdirSync(path.join(sites, 'originals'), { recursive: true });
  const kept = path.join('originals', path.basename(file));
  fs.copyFileSync(file, path.join(sites, kept));
  return kept;
}

function publish(name, images, options = []) {
  const project = path.join(work, `${name}.qsp`);
  run('qshost', ['new', project, ...images]);
  run('qshost', ['set', project, 'interval=0']);
  run('qshost', ['-q', 'publish', project, '--out', path.join(sites, name), ...options]);
  return `${name}/index.html`;
}

// Six slides and their thumbnails: the first picture and eleven others.
const samples = run('make_samples', [path.join(work, 'samples'), '--count', '6', '--size', '640x400', '--thumb', '160x100'])
  .trim().split('\n').map((line) => line.split('\t'));
const sampleImages = samples.flatMap(([image, thumb, title]) => ['--thumbnail', thumb, '--title', title, image]);
const smallBefore = publish('small-before', sampleImages, ['--pictures', 'original']);
const smallAfter = publish('small-after', sampleImages);
const afterHtml = fs.readFileSync(path.join(sites, smallAfter), 'utf8');
fs.writeFileSync(path.join(sites, 'small-after', 'no-preload.html'), afterHtml.replace(/<link rel="preload"[^>]*>\r\n/, ''));
fs.writeFileSync(path.join(sites, 'small-after', 'no-box.html'),
  afterHtml.replace(/#\w+ \.slide:first-child img\r\n\{\r\n   aspect-ratio:[^\r]*\r\n\}\r\n/, ''));
const smallPages = {
  'before (original)': smallBefore, 'after (prepared)': smallAfter, 'after, no preload': 'small-after/no-preload.html',
  bare: barePage('small-bare.html', original(samples[0][0])),
};

const photos = run('make_camera_photos', [path.join(work, 'camera'), '--count', '6']).trim().split('\n')
  .map((line) => line.split('\t')[0]);
const cameraPages = {
  'published (prepared)': publish('camera', photos),
  'bare, original photo': barePage('camera-bare.html', original(photos[0])),
};

const server = await serve(sites);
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
  await page.goto(server.url(file), { waitUntil: 'load', timeout: 300_000 });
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

// Interleaved rounds over a set of pages; each round starts with another page.
async function paints(pages, roundCount) {
  const names = Object.keys(pages);
  const times = Object.fromEntries(names.map((name) => [name, []]));
  for (let round = 0; round < roundCount; ++round) {
    for (let k = 0; k < names.length; ++k) {
      const name = names[(round + k) % names.length];
      times[name].push((await measure(pages[name], 900)).paint);
    }
  }
  return Object.fromEntries(names.map((name) => [name, median(times[name])]));
}

function report(title, medians, bare) {
  console.log(title);
  for (const [name, value] of Object.entries(medians)) {
    console.log(`  ${name.padEnd(22)} ${value.toFixed(0).padStart(6)} ms, ${(value / medians[bare]).toFixed(2)} x the bare page`);
  }
}

const small = await paints(smallPages, rounds);
const shifts = { 480: [], 900: [] };
const shiftsWithoutBox = { 480: [], 900: [] };
for (let round = 0; round < rounds; ++round) {
  for (const width of [480, 900]) {
    shifts[width].push((await measure(smallAfter, width)).shift);
    shiftsWithoutBox[width].push((await measure('small-after/no-box.html', width)).shift);
  }
}
// The bare camera page takes long on this link: fewer rounds.
const cameraRounds = Math.max(3, Math.min(rounds, 5));
const camera = await paints(cameraPages, cameraRounds);
await browser.close();
await server.close();
const bytes = (folder) => fs.readdirSync(folder).reduce((sum, f) => sum + fs.statSync(path.join(folder, f)).size, 0);
const smallBytes = [bytes(path.join(sites, 'small-before', 'images')), bytes(path.join(sites, 'small-after', 'images'))];
const cameraBytes = [photos.reduce((sum, f) => sum + fs.statSync(f).size, 0), bytes(path.join(sites, 'camera', 'images'))];
fs.rmSync(work, { recursive: true, force: true });

report(`largest paint on Fast 3G (150 ms, 1.6 Mbit/s), medians of ${rounds} interleaved rounds, 900 px wide:\n` +
       `small pictures (make_samples 640x400; site pictures ${(smallBytes[0] / 1e3).toFixed(0)} kB before, ` +
       `${(smallBytes[1] / 1e3).toFixed(0)} kB after):`, small, 'bare');
for (const width of [480, 900]) {
  console.log(`  layout shift of the prepared page at ${width} px: ${median(shifts[width]).toFixed(4)}, ` +
              `${median(shiftsWithoutBox[width]).toFixed(4)} without the kept box (medians)`);
}
report(`camera photos (six 4032x3024 JPEGs, ${(cameraBytes[0] / 1e6).toFixed(2)} MB; site pictures ` +
       `${(cameraBytes[1] / 1e6).toFixed(2)} MB), medians of ${cameraRounds} interleaved rounds:`, camera,
       'bare, original photo');
console.log(`  published / bare with the original photo: ${(camera['published (prepared)'] / camera['bare, original photo']).toFixed(2)} ` +
            '(goal: at most 0.35)');
