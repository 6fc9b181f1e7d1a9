// Descriptive statistics of a list of numbers, apart from the page.

const MAX_MODES = 4;

/**
 * The q-quantile of an ascending list by linear interpolation between the
 * order statistics (the inclusive definition).
 * @param {ArrayLike<number>} sorted
 * @param {number} q 0 … 1
 */
export function quantile(sorted, q) {
  const pos = (sorted.length - 1) * q;
  const lo = Math.floor(pos);
  const hi = Math.ceil(pos);
  const f = pos - lo;
  const value = sorted[lo] + (sorted[hi] - sorted[lo]) * f;
  // Neighbours far apart in sign can overflow their difference.
  return Number.isFinite(value) ? value : sorted[lo] * (1 - f) + sorted[hi] * f;
}

/**
 * The most frequent values, in order of their first occurrence, at most
 * four; none when no value occurs twice.
 * @param {ArrayLike<number>} data in input order
 * @param {ArrayLike<number>} sorted the same values, ascending
 * @returns {number[]}
 */
export function modes(data, sorted) {
  let top = 1;
  const tied = new Set();
  for (let i = 0; i < sorted.length;) {
    let j = i + 1;
    while (j < sorted.length && sorted[j] === sorted[i]) j++;
    const count = j - i;
    if (count > top) {
      top = count;
      tied.clear();
    }
    if (count === top && top > 1) tied.add(sorted[i]);
    i = j;
  }
  const found = [];
  for (let i = 0; i < data.length && found.length < Math.min(MAX_MODES, tied.size); i++) {
    if (tied.has(data[i]) && !found.includes(data[i])) found.push(data[i]);
  }
  return found;
}

/**
 * @typedef {object} Description
 * @property {number} n
 * @property {number} sum
 * @property {number} mean
 * @property {number} median
 * @property {number[]} modes
 * @property {number} min
 * @property {number} max
 * @property {number} range
 * @property {number} sd sample standard deviation, NaN for one value
 * @property {number} sdp population standard deviation
 * @property {number} variance sample variance, NaN for one value
 * @property {number} q1
 * @property {number} q3
 * @property {number} geo geometric mean, NaN unless every value is positive
 */

/**
 * The fourteen statistics of a non-empty list.
 * @param {ArrayLike<number>} data in input order
 * @param {ArrayLike<number>} sorted the same values, ascending
 * @returns {Description}
 */
export function describe(data, sorted) {
  const n = data.length;
  const min = sorted[0];
  const max = sorted[n - 1];
  // Every value is divided by the largest magnitude, so no sum of them can
  // overflow, and the scaled sums are compensated (Neumaier), so equal
  // values give their own value as the mean.
  const scale = Math.max(Math.abs(min), Math.abs(max)) || 1;
  const scaledSum = compensatedSum(n, (i) => data[i] / scale);
  let scaledMean = scaledSum / n;
  // A second pass takes out what rounding left in the first.
  scaledMean += compensatedSum(n, (i) => data[i] / scale - scaledMean) / n;
  // Equal values spread by exactly nothing, whatever their rounding.
  const scaledSquares =
    min === max ? 0 : compensatedSum(n, (i) => (data[i] / scale - scaledMean) ** 2);
  const sd = n > 1 ? Math.sqrt(scaledSquares / (n - 1)) * scale : NaN;
  return {
    n,
    sum: compensatedSum(n, (i) => data[i]),
    mean: scaledMean * scale,
    median: quantile(sorted, 0.5),
    modes: modes(data, sorted),
    min,
    max,
    range: max - min,
    sd,
    sdp: Math.sqrt(scaledSquares / n) * scale,
    variance: sd * sd,
    q1: quantile(sorted, 0.25),
    q3: quantile(sorted, 0.75),
    geo: geometricMean(data, min),
  };
}

/** The sum of term(0) … term(n − 1) with Neumaier's compensation. */
function compensatedSum(n, term) {
  let sum = 0;
  let lost = 0;
  for (let i = 0; i < n; i++) {
    const x = term(i);
    const next = sum + x;
    lost += Math.abs(sum) >= Math.abs(x) ? sum - next + x : x - next + sum;
    sum = next;
  }
  return sum + lost;
}

function geometricMean(data, min) {
  if (!(min > 0)) return NaN;
  let logs = 0;
  for (let i = 0; i < data.length; i++) logs += Math.log(data[i]);
  return Math.exp(logs / data.length);
}
