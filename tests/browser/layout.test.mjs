// Where the style sheet puts things: arrows over the picture at the
// configured offsets, one row of equal thumbnails, caption colours and alignment.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { fixtures, launch, open } from './lib/browser.mjs';

const { fixtures: f } = fixtures();
let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

function near(actual, expected, what, tolerance = 1) {
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual} is not within ${tolerance} of ${expected}`);
}

function rgb(hex) {
  const n = parseInt(hex.slice(1), 16);
  return `rgb(${n >> 16}, ${(n >> 8) & 255}, ${n & 255})`;
}

async function measure(page, id) {
  await page.mouse.move(0, 0);
  return page.evaluate((elementId) => {
    const root = document.getElementById(elementId);
    const box = (el) => el.getBoundingClientRect().toJSON();
    const style = (el) => getComputedStyle(el);
    const slide = [...root.querySelectorAll('.slide')].find((s) => style(s).display !== 'none');
    const title = root.querySelector('.title');
    const range = document.createRange();
    range.selectNodeContents(title);
    const pick = (el, ...names) => Object.fromEntries(names.map((n) => [n, style(el)[n]]));
    return {
      root: box(root),
      picture: box(slide.querySelector('img')),
      prev: { ...box(root.querySelector('.prev')), ...pick(root.querySelector('.prev'), 'color', 'fontSize') },
      next: { ...box(root.querySelector('.next')), ...pick(root.querySelector('.next'), 'color', 'fontSize') },
      pagination: { ...box(slide.querySelector('.pagination')), ...pick(slide.querySelector('.pagination'), 'color') },
      caption: { ...box(root.querySelector('.caption')),
                 ...pick(root.querySelector('.caption'), 'backgroundColor', 'color', 'textAlign', 'paddingTop') },
      titleText: range.getBoundingClientRect().toJSON(),
      thumbs: [...root.querySelectorAll('.thumbnail')].map((t) => ({
        ...box(t), image: box(t.querySelector('img')), opacity: style(t.querySelector('img')).opacity,
      })),
    };
  }, id);
}

describe('layout', () => {
  const { id, count, settings: s } = f.styled;

  test('arrows sit over the picture at the configured offsets, in the configured size and colour', async () => {
    const { page, problems } = await open(browser.context, f.styled.page);
    const m = await measure(page, id);
    const width = m.root.width;
    near(m.prev.left - m.root.left, width * s.navOffsetX / 100, 'previous arrow from the left edge');
    near(m.root.right - m.next.right, width * s.navOffsetX / 100, 'next arrow from the right edge');
    for (const arrow of [m.prev, m.next]) {
      near(arrow.top + arrow.height / 2, m.root.top + m.root.height * s.navOffsetY / 100, 'arrow middle from the top');
      assert.ok(arrow.left >= m.picture.left && arrow.right <= m.picture.right, 'arrow inside the picture horizontally');
      assert.ok(arrow.top >= m.picture.top && arrow.bottom <= m.picture.bottom, 'arrow inside the picture vertically');
      assert.equal(arrow.fontSize, `${s.navSize}px`);
      assert.equal(arrow.color, rgb(s.navigation));
    }
    near(m.picture.width, width, 'picture spans the slideshow');
    near(m.pagination.top, m.picture.top, 'pagination label at the top of the picture');
    assert.equal(m.pagination.color, rgb(s.pagination));
    assert.deepEqual(problems, []);
  });

  test('thumbnails form one row of equal width; inactive ones are dimmed', async () => {
    const { page, problems } = await open(browser.context, f.styled.page);
    const m = await measure(page, id);
    assert.equal(m.thumbs.length, count);
    m.thumbs.forEach((t, i) => {
      near(t.top, m.thumbs[0].top, `thumbnail ${i + 1} in the row`, 0.5);
      near(t.width, m.root.width / count, `thumbnail ${i + 1} width`, 0.5);
      near(t.left, m.root.left + (i * m.root.width) / count, `thumbnail ${i + 1} position`, 0.5);
      near(t.image.width, t.width, `thumbnail ${i + 1} picture fills its cell`, 0.5);
      assert.equal(t.opacity, i === 0 ? '1' : '0.6', `thumbnail ${i + 1} opacity`);
    });
    assert.ok(m.thumbs[0].top >= m.caption.bottom - 0.5, 'thumbnails below the caption');
    assert.deepEqual(problems, []);
  });

  test('the caption bar sits under the picture in its colours and alignment', async () => {
    for (const [fixture, align] of [[f.styled, 'right'], [f.basic, 'center'], [f.left, 'left']]) {
      const { page, problems } = await open(browser.context, fixture.page);
      const m = await measure(page, fixture.id);
      near(m.caption.top, m.picture.bottom, 'caption right under the picture');
      near(m.caption.width, m.root.width, 'caption spans the slideshow');
      assert.equal(m.caption.textAlign, align);
      const padding = fixture === f.styled ? s.captionPadding : 10;
      assert.equal(m.caption.paddingTop, `${padding}px`);
      const textMiddle = (m.titleText.left + m.titleText.right) / 2;
      const expected = { left: m.caption.left + padding + m.titleText.width / 2,
                         center: (m.caption.left + m.caption.right) / 2,
                         right: m.caption.right - padding - m.titleText.width / 2 }[align];
      near(textMiddle, expected, `${align}-aligned title text`, 1.5);
      if (fixture === f.styled) {
        assert.equal(m.caption.backgroundColor, rgb(s.captionBack));
        assert.equal(m.caption.color, rgb(s.captionText));
      } else {
        assert.equal(m.caption.backgroundColor, 'rgb(0, 0, 0)');
        assert.equal(m.caption.color, 'rgb(255, 255, 255)');
      }
      assert.deepEqual(problems, []);
    }
  });

  test('breakpoint rules take over below their widths, the narrower one last', async () => {
    const { id, count } = f.breakpoints;
    const { page, problems } = await open(browser.context, f.breakpoints.page);
    const look = async () => {
      const m = await measure(page, id);
      const row = await page.evaluate((elementId) => {
        const style = getComputedStyle(document.getElementById(elementId).querySelector('.thumbnails'));
        return { display: style.display, marginLeft: style.marginLeft };
      }, id);
      const title = await page.evaluate((elementId) => {
        const style = getComputedStyle(document.getElementById(elementId).querySelector('.title'));
        return { size: style.fontSize, padding: style.paddingTop };
      }, id);
      return { m, row, title };
    };
    // The thumbnail row stays where the main style sheet puts it, at every width.
    const rowInPlace = ({ m, row }, what) => {
      assert.deepEqual(row, { display: 'block', marginLeft: '0px' }, `${what}: thumbnail row`);
      assert.equal(m.thumbs.length, count);
      m.thumbs.forEach((t, i) => {
        near(t.left, m.root.left + (i * m.root.width) / count, `${what}: thumbnail ${i + 1} position`, 0.5);
        near(t.width, m.root.width / count, `${what}: thumbnail ${i + 1} width`, 0.5);
      });
    };
    const arrowsAt = ({ m }, size, offset, what) => {
      for (const arrow of [m.prev, m.next]) assert.equal(arrow.fontSize, `${size}px`, `${what}: arrow size`);
      near(m.prev.left - m.root.left, (m.root.width * offset) / 100, `${what}: previous arrow from the left edge`);
      near(m.root.right - m.next.right, (m.root.width * offset) / 100, `${what}: next arrow from the right edge`);
    };

    // Wider than every breakpoint: the main style sheet alone (10 points, arrows 32 px at 5 %).
    let seen = await look();
    assert.deepEqual(seen.title, { size: '13px', padding: '0px' });
    arrowsAt(seen, 32, 5, 'wide');
    rowInPlace(seen, 'wide');
    // Below 768: its entry, 14 points and arrows 24 px at 12 %.
    await page.setViewportSize({ width: 600, height: 900 });
    seen = await look();
    assert.deepEqual(seen.title, { size: '19px', padding: '0px' });
    arrowsAt(seen, 24, 12, '600 px');
    rowInPlace(seen, '600 px');
    // Below 480 both queries match and the narrower, written last, wins: 9 points, arrows 16 px at 5 %.
    await page.setViewportSize({ width: 400, height: 900 });
    seen = await look();
    assert.deepEqual(seen.title, { size: '12px', padding: '0px' });
    arrowsAt(seen, 16, 5, '400 px');
    rowInPlace(seen, '400 px');
    assert.deepEqual(problems, []);
  });
});
