// Two pictures of one frame compared as a person would: on the whole (the mean absolute
// difference of each colour channel) and region by region (a coarse grid of mean colours, so a
// widget or a model in the wrong place shows even when the whole picture's mean hides it).

import { readFileSync } from 'node:fs';
import { PNG } from 'pngjs';

export function read_png(file_or_buffer) {
  const bytes = typeof file_or_buffer === 'string' ? readFileSync(file_or_buffer) : file_or_buffer;
  const png = PNG.sync.read(bytes);
  return { width: png.width, height: png.height, rgba: png.data };
}

// Mean absolute difference per channel (R, G, B), 0..255.
export function mean_difference(a, b) {
  same_size(a, b);
  const sum = [0, 0, 0];
  for (let i = 0; i < a.rgba.length; i += 4)
    for (let c = 0; c < 3; ++c) sum[c] += Math.abs(a.rgba[i + c] - b.rgba[i + c]);
  const n = a.width * a.height;
  return sum.map((s) => s / n);
}

// The mean colour of each cell of a columns × rows grid, row by row from the top.
export function cell_means(picture, columns, rows) {
  const cells = [];
  for (let r = 0; r < rows; ++r) {
    for (let c = 0; c < columns; ++c) {
      const x0 = Math.floor((c * picture.width) / columns),
        x1 = Math.floor(((c + 1) * picture.width) / columns);
      const y0 = Math.floor((r * picture.height) / rows),
        y1 = Math.floor(((r + 1) * picture.height) / rows);
      const sum = [0, 0, 0];
      for (let y = y0; y < y1; ++y)
        for (let x = x0; x < x1; ++x) {
          const i = (y * picture.width + x) * 4;
          for (let k = 0; k < 3; ++k) sum[k] += picture.rgba[i + k];
        }
      const n = (x1 - x0) * (y1 - y0);
      cells.push({ column: c, row: r, colour: sum.map((s) => s / n) });
    }
  }
  return cells;
}

// The cells whose mean colours differ by more than `tolerance` in some channel, worst first.
export function differing_cells(a, b, columns, rows, tolerance) {
  same_size(a, b);
  const ca = cell_means(a, columns, rows),
    cb = cell_means(b, columns, rows);
  return ca
    .map((cell, i) => ({
      column: cell.column,
      row: cell.row,
      a: cell.colour.map(Math.round),
      b: cb[i].colour.map(Math.round),
      worst: Math.max(...cell.colour.map((v, k) => Math.abs(v - cb[i].colour[k]))),
    }))
    .filter((cell) => cell.worst > tolerance)
    .sort((x, y) => y.worst - x.worst);
}

function same_size(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(
      `pictures of different sizes: ${a.width}x${a.height} and ${b.width}x${b.height}`,
    );
}
