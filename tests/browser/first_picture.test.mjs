// The picture a visitor waits for first: fetched before every other picture
// of the page, and given its box before it arrives, so nothing moves then.
// The site is served over HTTP, where requests take time as they do for visitors.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fixtures, launch, open } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';

const { pictures, fixtures: f } = fixtures();
const { id } = f.basic;
let browser, server;
before(async () => {
  browser = await launch();
  server = await serve(path.dirname(f.basic.page));
});
after(async () => {
  await server?.close();
  await browser?.close();
});

// The first slide's picture and, in its place, the caption bar below it.
const boxes = (page) => page.evaluate((elementId) => {
  const root = document.getElementById(elementId);
  const picture = root.querySelector('.slide img');
  const box = (el) => el.getBoundingClientRect().toJSON();
  return { src: picture.src, complete: picture.complete && picture.naturalWidth > 0, picture: box(picture),
           caption: box(root.querySelector('.caption')), thumbnails: box(root.querySelector('.thumbnails')) };
}, id);

// Starts recording layout shifts; the returned function gives their sum
// once two frames have been drawn.
async function recordShifts(page) {
  await page.evaluate(() => {
    window.shiftsSeen = [];
    new PerformanceObserver((list) => window.shiftsSeen.push(...list.getEntries())).observe({ type: 'layout-shift' });
  });
  return () => page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => {
      setTimeout(() => resolve(window.shiftsSeen.map((e) => ({
        value: e.value, moved: e.sources.map((s) => s.node?.className || s.node?.nodeName) }))), 0);
    }));
  }));
}

describe('the first picture', () => {
  test('is preloaded at the address its slide names, before any other picture', async () => {
    server.requests.length = 0;
    const { page, problems } = await open(browser.context, server.url('index.html'));
    const links = await page.$$eval('link[rel=preload]', (all) => all.map((l) => ({
      href: l.href, as: l.getAttribute('as'), priority: l.getAttribute('fetchpriority') })));
    const { src } = await boxes(page);
    assert.deepEqual(links, [{ href: src, as: 'image', priority: 'high' }]);
    const picturesAsked = server.requests.filter((r) => r !== '/index.html');
    assert.equal(server.url(picturesAsked[0].slice(1)), src, `first request of ${picturesAsked.join(', ')}`);
    // Fetched once: the slide takes the preloaded picture.
    assert.equal(picturesAsked.filter((r) => server.url(r.slice(1)) === src).length, 1);
    assert.deepEqual(problems, []);
  });

  for (const width of [480, 900]) {
    test(`keeps its box while it loads at ${width} px: nothing moves when it arrives`, async () => {
      const first = `/${path.basename(pictures[0].image)}`;
      const release = server.hold(`/images${first}`);
      const { page, problems } = await open(browser.context, server.url('index.html'),
        { waitUntil: 'domcontentloaded', viewport: { width, height: 900 } });
      // Every other picture first, so that only the first one's arrival is looked at.
      await page.waitForFunction((elementId) => [...document.querySelectorAll('img')]
        .filter((img) => img !== document.getElementById(elementId).querySelector('.slide img'))
        .every((img) => img.complete), id);
      const waiting = await boxes(page);
      assert.equal(waiting.complete, false, 'the picture is still on its way');
      // The sample pictures are 320 x 200.
      assert.ok(Math.abs(waiting.picture.height - (waiting.picture.width * 200) / 320) <= 1,
        `box ${waiting.picture.width} x ${waiting.picture.height} before the picture arrives`);
      const shifts = await recordShifts(page);
      release();
      await page.waitForFunction((elementId) => {
        const img = document.getElementById(elementId).querySelector('.slide img');
        return img.complete && img.naturalWidth > 0;
      }, id);
      const arrived = await boxes(page);
      assert.deepEqual(arrived.picture, waiting.picture);
      assert.deepEqual(arrived.caption, waiting.caption);
      assert.deepEqual(arrived.thumbnails, waiting.thumbnails);
      assert.deepEqual(await shifts(), []);
      assert.deepEqual(problems, []);
    });
  }
});
