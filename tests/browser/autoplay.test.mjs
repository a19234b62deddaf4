// The slide timer, under a clock that moves only when the test says so.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { fixtures, launch, open, state } from './lib/browser.mjs';

const { fixtures: f } = fixtures();
let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const visible = async (page, id) => (await state(page, id)).visible;

describe('autoplay', () => {
  const { id, interval } = f.autoplay;

  test('advances once per interval and wraps after the last slide', async () => {
    const { page, problems } = await open(browser.context, f.autoplay.page, { clock: true });
    assert.deepEqual(await visible(page, id), [1]);
    await page.clock.runFor(interval - 1);
    assert.deepEqual(await visible(page, id), [1], 'not before the interval');
    await page.clock.runFor(1);
    assert.deepEqual(await visible(page, id), [2], 'at the interval');
    for (const expected of [3, 1, 2]) {
      await page.clock.runFor(interval);
      assert.deepEqual(await visible(page, id), [expected]);
    }
    assert.deepEqual(problems, []);
  });

  for (const [what, target] of [['a thumbnail', '.thumbnail:nth-child(3) img'], ['an arrow', '.prev']]) {
    test(`a click on ${what} stops it for good`, async () => {
      const { page, problems } = await open(browser.context, f.autoplay.page, { clock: true });
      await page.clock.runFor(interval);
      assert.deepEqual(await visible(page, id), [2]);
      await page.click(`#${id} ${target}`);
      const shown = await visible(page, id);
      assert.deepEqual(shown, [what === 'an arrow' ? 1 : 3]);
      await page.clock.runFor(interval * 20);
      assert.deepEqual(await visible(page, id), shown);
      assert.deepEqual(problems, []);
    });
  }

  test('never advances with interval 0', async () => {
    const { page, problems } = await open(browser.context, f.basic.page, { clock: true });
    await page.clock.runFor(60_000);
    assert.deepEqual(await visible(page, f.basic.id), [1]);
    assert.deepEqual(problems, []);
  });
});
