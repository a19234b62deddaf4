// Whole pages: two slideshows side by side, an empty slideshow, and the demo
// site, whose screenshot each run saves in artifacts/.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fixtures, here, launch, open, state } from './lib/browser.mjs';

const { fixtures: f } = fixtures();
let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

describe('two slideshows on one page', () => {
  const [a, b] = f.two.ids;

  test('each starts on its own first slide and steps on its own', async () => {
    const { page, problems } = await open(browser.context, f.two.page, { clock: true });
    assert.deepEqual((await state(page, a)).label, ['1 / 3']);
    assert.deepEqual((await state(page, b)).label, ['1 / 2']);
    await page.click(`#${b} .next`);
    assert.deepEqual((await state(page, b)).visible, [2]);
    assert.deepEqual((await state(page, a)).visible, [1]);
    await page.click(`#${a} .thumbnail:nth-child(3) img`);
    assert.deepEqual((await state(page, a)).visible, [3]);
    assert.deepEqual((await state(page, b)).visible, [2]);
    assert.deepEqual((await state(page, b)).active, [2]);
    assert.notEqual((await state(page, a)).caption, (await state(page, b)).caption);
    assert.deepEqual(problems, []);
  });

  test("one's timer and clicks leave the other alone", async () => {
    const { page, problems } = await open(browser.context, f.two.page, { clock: true });
    await page.clock.runFor(f.two.interval);
    assert.deepEqual((await state(page, a)).visible, [2]);
    assert.deepEqual((await state(page, b)).visible, [1]);
    // A click in B stops B's timer only (B has none); A keeps playing.
    await page.click(`#${b} .prev`);
    assert.deepEqual((await state(page, b)).visible, [2]);
    await page.clock.runFor(f.two.interval);
    assert.deepEqual((await state(page, a)).visible, [3]);
    assert.deepEqual((await state(page, b)).visible, [2]);
    assert.deepEqual(problems, []);
  });
});

describe('an empty slideshow', () => {
  test('loads quietly and keeps quiet while timers run', async () => {
    const { page, problems } = await open(browser.context, f.empty.page, { clock: true });
    await page.clock.runFor(10_000);
    const counts = await page.evaluate((id) => {
      const root = document.getElementById(id);
      return { slides: root.querySelectorAll('.slide').length, thumbs: root.querySelectorAll('.thumbnail').length,
               arrows: root.querySelectorAll('.prev, .next').length };
    }, f.empty.id);
    assert.deepEqual(counts, { slides: 0, thumbs: 0, arrows: 2 });
    assert.deepEqual(problems, []);
  });

  // Its markup still carries the arrows, whose onclick calls the script's function.
  test('a click on its arrows raises no error', async () => {
    const { page, problems } = await open(browser.context, f.empty.page);
    await page.click(`#${f.empty.id} .next`);
    await page.click(`#${f.empty.id} .prev`);
    assert.deepEqual(problems, []);
  });
});

test('the demo page loads every picture without errors (screenshot in artifacts/)', async (t) => {
  const demo = process.env.LUMIREEL_DEMO_PAGE;
  if (!demo) return t.skip('LUMIREEL_DEMO_PAGE is not set');
  const { page, problems } = await open(browser.context, demo);
  const broken = await page.$$eval('img', (imgs) => imgs.filter((i) => !i.complete || i.naturalWidth === 0).map((i) => i.src));
  assert.deepEqual(broken, []);
  const artifacts = path.join(here, 'artifacts');
  fs.mkdirSync(artifacts, { recursive: true });
  // A short viewport: the full-page shot then ends where the page does.
  await page.setViewportSize({ width: 800, height: 200 });
  await page.screenshot({ path: path.join(artifacts, 'demo.png'), fullPage: true });
  assert.deepEqual(problems, []);
});
