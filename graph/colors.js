// The curve colours: entry i of the list draws in colour i mod 7, on the
// canvas, in its list row and in the points list.

export const COLORS = Object.freeze([
  '#00B7FF',
  '#FF3D9A',
  '#31D0A1',
  '#FFAD5B',
  '#A67CFF',
  '#36D9FF',
  '#FF667D',
]);

/** @param {number} i the entry's list position */
export function curveColor(i) {
  return COLORS[i % COLORS.length];
}
