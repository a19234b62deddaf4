// Builds the pages the suite opens: small sample pictures from make_samples,
// projects made and styled with `qshost new` / `qshost set`, each published
// with `qshost publish`. Writes WORK_DIR/fixtures.json for the tests.
//
//   node lib/build_fixtures.mjs BUILD_DIR WORK_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [buildDir, workDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (!buildDir || !workDir) {
  console.error('usage: node lib/build_fixtures.mjs BUILD_DIR WORK_DIR');
  process.exit(2);
}
const qshostPath = path.join(buildDir, 'bin', 'qshost');
const makeSamples = path.join(buildDir, 'bin', 'make_samples');

function run(program, args) {
  try {
    return execFileSync(program, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (e) {
    throw new Error(`${path.basename(program)} ${args.join(' ')} failed (status ${e.status}):\n${e.stdout}${e.stderr}`);
  }
}
const qshost = (...args) => run(qshostPath, args);

fs.rmSync(workDir, { recursive: true, force: true });
fs.mkdirSync(workDir, { recursive: true });

// Small pictures keep the pages quick; the names and titles come from the generator.
const pictures = run(makeSamples, [path.join(workDir, 'pictures'), '--count', '5', '--size', '320x200', '--thumb', '80x50'])
  .trim()
  .split('\n')
  .map((line) => {
    const [image, thumbnail, title] = line.split('\t');
    return { image, thumbnail, title };
  });

function imageArgs(list) {
  return list.flatMap((p) => ['--thumbnail', p.thumbnail, '--title', p.title, p.image]);
}

function project(name, list, settings = [], breakpoints = {}) {
  const file = path.join(workDir, `${name}.qsp`);
  qshost('new', file, ...imageArgs(list));
  if (settings.length) qshost('set', file, ...settings);
  for (const [bp, values] of Object.entries(breakpoints)) qshost('set', file, '--breakpoint', bp, ...values);
  return file;
}

function publish(name, file, options = []) {
  const site = path.join(workDir, name);
  qshost('publish', file, '--out', site, '--breakpoints', '768,480', ...options);
  return path.join(site, 'index.html');
}

const styled = {
  navOffsetX: 8, navOffsetY: 30, navSize: 40, navigation: '#FF8800',
  captionBack: '#102030', captionText: '#FFCC00', captionAlign: 'right', captionPadding: 12,
  pagination: '#00FF00',
};

const fixtures = {
  // Default settings except for the timer, so navigation is not raced by autoplay.
  basic: { page: publish('basic', project('basic', pictures.slice(0, 3), ['interval=0'])), id: 'Lumireel1',
           titles: pictures.slice(0, 3).map((p) => p.title) },
  autoplay: { page: publish('autoplay', project('autoplay', pictures.slice(0, 3), ['interval=300'])), id: 'Lumireel1',
              interval: 300 },
  styled: {
    page: publish('styled', project('styled', pictures.slice(0, 4), [
      'interval=0', `nav-offset-x=${styled.navOffsetX}`, `nav-offset-y=${styled.navOffsetY}`, `nav-size=${styled.navSize}`,
      `navigation-color=${styled.navigation}`, `caption-back-color=${styled.captionBack}`,
      `caption-text-color=${styled.captionText}`, `caption-align=${styled.captionAlign}`,
      `caption-padding=${styled.captionPadding}`, `pagination-color=${styled.pagination}`,
    ])),
    id: 'Lumireel1', count: 4, settings: styled,
  },
  left: { page: publish('left', project('left', pictures.slice(0, 2), ['interval=0', 'caption-align=left'])),
          id: 'Lumireel1' },
  empty: { page: publish('empty', project('empty', [])), id: 'Lumireel1' },
  // Each breakpoint files its own caption size, arrow size and arrow offset.
  breakpoints: { page: publish('breakpoints', project('breakpoints', pictures.slice(0, 3), ['interval=0'], {
                   768: ['caption-font-size=14', 'nav-size=24', 'nav-offset-x=12'],
                   480: ['caption-font-size=9', 'nav-size=16'],
                 })),
                 id: 'Lumireel1', count: 3 },
};

// Two slideshows on one page: one with autoplay, one without, other pictures.
const two = path.join(workDir, 'two.qsp');
qshost('new', two, '--id', 'ShowA', ...imageArgs(pictures.slice(0, 3)));
qshost('set', two, '--object', 'ShowA', 'interval=300');
qshost('place', two, '--id', 'ShowB', ...imageArgs(pictures.slice(3, 5)));
qshost('set', two, '--object', 'ShowB', 'interval=0', 'caption-back-color=#303030');
fixtures.two = { page: publish('two', two), ids: ['ShowA', 'ShowB'], counts: [3, 2], interval: 300 };

// A photo from a camera held on its side: stored turned, with EXIF
// orientation 6, red above and blue below once upright. Published as
// prepared (the default) and as the original file.
const [sideways] = run(path.join(buildDir, 'bin', 'make_camera_photos'),
  [path.join(workDir, 'camera'), '--count', '1', '--size', '64x48', '--orientation', '6', '--pattern'])
  .trim().split('\n').map((line) => line.split('\t')[0]);
const sidewaysProject = path.join(workDir, 'sideways.qsp');
qshost('new', sidewaysProject, sideways);
qshost('set', sidewaysProject, 'interval=0');
fixtures.sideways = {
  picture: `images/${path.basename(sideways)}`, id: 'Lumireel1',
  prepared: publish('sideways-prepared', sidewaysProject),
  original: publish('sideways-original', sidewaysProject, ['--pictures', 'original']),
};

fs.writeFileSync(path.join(workDir, 'fixtures.json'), JSON.stringify({ pictures, fixtures }, null, 2));
console.log(`fixtures: ${Object.keys(fixtures).join(', ')} in ${workDir}`);
