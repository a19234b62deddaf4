// Arrows, thumbnails and the caption of one slideshow.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { fixtures, launch, open, state } from './lib/browser.mjs';

const { fixtures: f } = fixtures();
const { id, titles } = f.basic;
let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

describe('a published slideshow', () => {
  test('shows slide 1 of N with its title on load', async () => {
    const { page, problems } = await open(browser.context, f.basic.page);
    assert.deepEqual(await state(page, id), {
      visible: [1], label: [`1 / ${titles.length}`], caption: titles[0], active: [1],
    });
    assert.deepEqual(problems, []);
  });

  test('next and previous step through the slides and wrap around both ends', async () => {
    const { page, problems } = await open(browser.context, f.basic.page);
    const steps = [
      ['next', 2], ['next', 3], ['next', 1], ['prev', 3], ['prev', 2], ['prev', 1],
    ];
    for (const [arrow, expected] of steps) {
      await page.click(`#${id} .${arrow}`);
      const s = await state(page, id);
      assert.deepEqual(s.visible, [expected], `after ${arrow}`);
      assert.deepEqual(s.label, [`${expected} / 3`]);
      assert.equal(s.caption, titles[expected - 1]);
      assert.deepEqual(s.active, [expected]);
    }
    assert.deepEqual(problems, []);
  });

  test('a thumbnail click shows its slide and marks only that thumbnail active', async () => {
    const { page, problems } = await open(browser.context, f.basic.page);
    for (const n of [3, 2, 2, 1]) {
      await page.click(`#${id} .thumbnail:nth-child(${n}) img`);
      assert.deepEqual(await state(page, id), {
        visible: [n], label: [`${n} / 3`], caption: titles[n - 1], active: [n],
      });
      const opacities = await page.$$eval(`#${id} .thumbnail img`, (imgs) => {
        // The pointer rests on the clicked thumbnail; move it away to see the resting opacity.
        return imgs.map((img) => getComputedStyle(img).opacity);
      });
      await page.mouse.move(0, 0);
      const resting = await page.$$eval(`#${id} .thumbnail img`, (imgs) => imgs.map((img) => getComputedStyle(img).opacity));
      assert.deepEqual(resting, [1, 2, 3].map((i) => (i === n ? '1' : '0.6')), `after thumbnail ${n}`);
      assert.equal(opacities[n - 1], '1');
    }
    assert.deepEqual(problems, []);
  });
});
