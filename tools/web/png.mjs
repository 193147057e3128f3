// Reads the 8-bit RGB/RGBA PNGs the game writes (no interlace), for comparisons.
import {readFileSync} from "node:fs";
import {inflateSync} from "node:zlib";

export function readPng(path) {
  const b = readFileSync(path);
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < b.length) {
    const len = b.readUInt32BE(pos), type = b.toString("ascii", pos + 4, pos + 8);
    const data = b.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error(`${path}: not an 8-bit, non-interlaced PNG`);
      channels = {2: 3, 6: 4}[data[9]];
      if (!channels) throw new Error(`${path}: colour type ${data[9]} not read`);
    } else if (type === "IDAT") {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 4, 255);
  const prev = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0, up = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += up;
      else if (filter === 3) v += (a + up) >> 1;
      else if (filter === 4) {
        const p = a + up - c, pa = Math.abs(p - a), pb = Math.abs(p - up), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? up : c;
      }
      row[i] = v & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < channels; ++k) out[(y * width + x) * 4 + k] = row[x * channels + k];
    row.copy(prev);
  }
  return {width, height, rgba: out};
}

// Share of pixels whose colour differs by more than `threshold` in a channel.
export function differingShare(a, b, threshold = 40) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  let n = 0;
  for (let i = 0; i < a.rgba.length; i += 4)
    if (Math.abs(a.rgba[i] - b.rgba[i]) > threshold || Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) > threshold ||
        Math.abs(a.rgba[i + 2] - b.rgba[i + 2]) > threshold)
      ++n;
  return n / (a.width * a.height);
}
