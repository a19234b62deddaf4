// Reads and writes qshost project documents (signature, version 1, objects,
// CRC-32), so a fixture can put several slideshows on one page: qshost
// creates a project with one slideshow, and this joins the slideshows of
// several projects under element ids of the fixture's choosing. The records
// themselves are carried over untouched.
import fs from 'node:fs';

const SIGNATURE = Buffer.from('QSPROJ\r\n', 'latin1');
const VERSION = 1;

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let i = 0; i < 256; i++) {
    let c = i;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[i] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const b of bytes) crc = CRC_TABLE[(crc ^ b) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

class Reader {
  constructor(buffer) {
    this.buffer = buffer;
    this.at = 0;
  }
  take(n) {
    if (this.at + n > this.buffer.length) throw new Error('truncated project document');
    const part = this.buffer.subarray(this.at, this.at + n);
    this.at += n;
    return part;
  }
  u8() { return this.take(1)[0]; }
  u16() { return this.take(2).readUInt16LE(0); }
  u32() { return this.take(4).readUInt32LE(0); }
  i32() { return this.take(4).readInt32LE(0); }
  // The class library's string form: a narrow length byte, or FF FE FF and a Unicode length.
  string() {
    let length = this.u8();
    let unicode = false;
    if (length === 0xff) {
      length = this.u16();
      if (length === 0xfffe) {
        unicode = true;
        length = this.u8();
        if (length === 0xff) length = this.u16();
      }
      if (length === 0xffff) length = this.u32();
    }
    return unicode ? this.take(length * 2).toString('utf16le') : this.take(length).toString('latin1');
  }
}

function stringBytes(text) {
  const units = Buffer.from(text, 'utf16le');
  const count = units.length / 2;
  const head = [0xff, 0xfe, 0xff];
  if (count < 0xff) head.push(count);
  else if (count < 0xfffe) head.push(0xff, count & 0xff, count >> 8);
  else throw new Error('element id too long');
  return Buffer.concat([Buffer.from(head), units]);
}

export function readProject(path) {
  const bytes = fs.readFileSync(path);
  if (!bytes.subarray(0, SIGNATURE.length).equals(SIGNATURE)) throw new Error(`${path}: not a project document`);
  const body = bytes.subarray(0, bytes.length - 4);
  if (crc32(body) !== bytes.readUInt32LE(bytes.length - 4)) throw new Error(`${path}: checksum mismatch`);
  const r = new Reader(body);
  r.take(SIGNATURE.length);
  const version = r.u32();
  if (version !== VERSION) throw new Error(`${path}: project version ${version}`);
  const objects = [];
  for (let count = r.u32(); count > 0; count--) {
    const elementId = r.string();
    const rect = [r.i32(), r.i32(), r.i32(), r.i32()];
    const record = Buffer.from(r.take(r.u32()));
    objects.push({ elementId, rect, record });
  }
  return { objects };
}

export function writeProject(path, doc) {
  const parts = [SIGNATURE, u32(VERSION), u32(doc.objects.length)];
  for (const { elementId, rect, record } of doc.objects) {
    parts.push(stringBytes(elementId));
    for (const v of rect) {
      const b = Buffer.alloc(4);
      b.writeInt32LE(v);
      parts.push(b);
    }
    parts.push(u32(record.length), record);
  }
  const body = Buffer.concat(parts);
  const tmp = `${path}.tmp`;
  fs.writeFileSync(tmp, Buffer.concat([body, u32(crc32(body))]));
  fs.renameSync(tmp, path);
}

function u32(v) {
  const b = Buffer.alloc(4);
  b.writeUInt32LE(v);
  return b;
}

// One page holding the first slideshow of each project, renamed and stacked.
export function joinProjects(paths, elementIds, outPath) {
  const objects = paths.map((p, i) => {
    const [object] = readProject(p).objects;
    const height = object.rect[3] - object.rect[1];
    const top = i * (height + 20);
    return { ...object, elementId: elementIds[i], rect: [object.rect[0], top, object.rect[2], top + height] };
  });
  writeProject(outPath, { objects });
}
