// A photo taken with the camera on its side shows upright in the browser
// because its pixels are upright, not because the browser applies its EXIF
// orientation: shown with the orientation ignored (image-orientation: none,
// which browsers honour only for pictures of the page's own origin, so the
// sites are served over HTTP), the prepared picture is still upright, where
// the original is on its side.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fixtures, launch, open } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';

const { sideways } = fixtures().fixtures;
let browser;
const servers = {};
before(async () => {
  browser = await launch();
  for (const name of ['prepared', 'original']) servers[name] = await serve(path.dirname(sideways[name]));
});
after(async () => {
  for (const server of Object.values(servers)) await server.close();
  await browser?.close();
});

// Writes a page beside the site's own that shows the picture alone at its own
// size, with or without its orientation applied, and opens it.
async function showAlone(site, orientation) {
  const name = `alone-${orientation}.html`;
  fs.writeFileSync(path.join(path.dirname(sideways[site]), name), `<!DOCTYPE html><html><body style="margin:0">` +
    `<img id="p" src="${sideways.picture}" style="image-orientation: ${orientation}; display: block"></body></html>`);
  const { page, problems } = await open(browser.context, servers[site].url(name));
  assert.deepEqual(problems, []);
  return page;
}

// The size the picture is laid out at, and the colours of its top and bottom
// rows as drawn on the screen.
async function look(page) {
  const box = await page.$eval('#p', (img) => { const r = img.getBoundingClientRect(); return { width: r.width, height: r.height }; });
  const shot = (await page.locator('#p').screenshot()).toString('base64');
  const colours = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = `data:image/png;base64,${data}`;
    await img.decode();
    const canvas = Object.assign(document.createElement('canvas'), { width: img.width, height: img.height });
    const g = canvas.getContext('2d');
    g.drawImage(img, 0, 0);
    const at = (y) => [...g.getImageData(Math.floor(img.width / 2), y, 1, 1).data.slice(0, 3)];
    return { top: at(2), bottom: at(img.height - 3) };
  }, shot);
  return { ...box, ...colours };
}

const red = ([r, g, b]) => r > 150 && g < 90 && b < 90;
const blue = ([r, g, b]) => b > 150 && r < 90 && g < 90;

describe('a photo taken on its side', () => {
  test('shows upright with its orientation ignored once prepared', async () => {
    const seen = await look(await showAlone('prepared', 'none'));
    assert.deepEqual([seen.width, seen.height], [64, 48]);
    assert.ok(red(seen.top) && blue(seen.bottom), JSON.stringify(seen));
  });

  test('is on its side as the camera stored it, where the original is published', async () => {
    const ignored = await look(await showAlone('original', 'none'));
    assert.deepEqual([ignored.width, ignored.height], [48, 64]);
    // Applied, the browser turns the original itself: the same picture as the prepared one.
    const applied = await look(await showAlone('original', 'from-image'));
    assert.deepEqual([applied.width, applied.height], [64, 48]);
    assert.ok(red(applied.top) && blue(applied.bottom), JSON.stringify(applied));
  });

  test('keeps an upright box on the published page', async () => {
    const { page, problems } = await open(browser.context, sideways.prepared);
    const size = await page.evaluate((id) => {
      const img = document.getElementById(id).querySelector('.slide img');
      return [img.naturalWidth, img.naturalHeight, getComputedStyle(img).aspectRatio];
    }, sideways.id);
    assert.deepEqual(size, [64, 48, 'auto 64 / 48']);
    assert.deepEqual(problems, []);
  });
});
