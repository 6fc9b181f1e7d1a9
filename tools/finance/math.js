// The arithmetic of the four finance calculators, apart from the page:
// numbers in, numbers out. Values that overflow stay Infinity or NaN here;
// the view writes them as "—".

const MONTHS = 12;
export const MAX_SAVINGS_YEARS = 100;
// A loan chart keeps one point per year up to this many years; longer terms
// are sampled, so an absurd term cannot stall the page.
const MAX_CHART_POINTS = 1000;

/**
 * Value-added tax on an amount that does or does not include it.
 * @param {number} amount
 * @param {number} rate percent
 * @param {boolean} included
 */
export function vat(amount, rate, included) {
  const ex = included ? amount / (1 + rate / 100) : amount;
  const tax = (ex * rate) / 100;
  return { ex, vat: tax, incl: ex + tax };
}

/**
 * The monthly payment that pays off `principal` in `n` months.
 * @param {number} principal
 * @param {number} r monthly rate as a fraction
 * @param {number} n number of monthly payments
 */
export function annuity(principal, r, n) {
  if (r === 0) return principal / n;
  return (principal * r) / discountedShare(r, -n);
}

/**
 * 1 − (1 + r)^k, through log1p and expm1: with a rate so small that 1 + r
 * rounds to 1, the plain form would cancel to nothing.
 */
function discountedShare(r, k) {
  return -Math.expm1(k * Math.log1p(r));
}

/**
 * A loan paid off by an annuity, with the remaining balance and the interest
 * paid so far at the start of each year. Null unless the inputs make a loan.
 * @param {number} principal
 * @param {number} yearlyPct interest per year in percent
 * @param {number} years term
 * @returns {null | { pay: number, n: number, totalPaid: number, totalInterest: number, balance: number[], interest: number[], labels: string[] }}
 */
export function loan(principal, yearlyPct, years) {
  const r = yearlyPct / 100 / MONTHS;
  const n = Math.round(years * MONTHS);
  if (!(principal > 0 && n > 0 && Number.isFinite(r) && Number.isFinite(n))) return null;
  const pay = annuity(principal, r, n);
  const chart = loanChart(principal, r, pay, n);
  const interest = pay * n - principal;
  // No rate above 0 charges less than nothing, whatever the round-off of tiny rates.
  const totalInterest = r > 0 ? Math.max(0, interest) : interest;
  return { pay, n, totalPaid: pay * n, totalInterest, ...chart };
}

function loanChart(principal, r, pay, n) {
  const years = Math.ceil(n / MONTHS);
  if (years <= MAX_CHART_POINTS) return yearByYear(principal, r, pay, years);
  return sampled(principal, r, pay, n, years);
}

// Month by month, as the bank would: a year's payments stop once the loan
// is paid off.
function yearByYear(principal, r, pay, years) {
  const balance = [];
  const interest = [];
  const labels = [];
  let b = principal;
  let c = 0;
  for (let y = 0; y <= years; y++) {
    balance.push(Math.max(0, b));
    interest.push(c);
    labels.push(String(y));
    for (let m = 0; m < MONTHS && b > 0; m++) {
      const i = b * r;
      c += i;
      b -= pay - i;
    }
  }
  return { balance, interest, labels };
}

// Terms too long to walk month by month: evenly spaced years from the
// closed form of the remaining balance.
function sampled(principal, r, pay, n, years) {
  const balance = [];
  const interest = [];
  const labels = [];
  for (let i = 0; i <= MAX_CHART_POINTS; i++) {
    const y = Math.round((i * years) / MAX_CHART_POINTS);
    const k = Math.min(n, y * MONTHS);
    const b = k >= n ? 0 : remainingBalance(principal, r, pay, k, n);
    balance.push(Math.max(0, b));
    interest.push(pay * k - (principal - b));
    labels.push(String(y));
  }
  return { balance, interest, labels };
}

// The balance after k of n payments; written with the power of k − n, which
// stays within the doubles for any term.
function remainingBalance(principal, r, pay, k, n) {
  if (r === 0) return principal - pay * k;
  return (pay / r) * discountedShare(r, k - n);
}
/**
 * A starting amount with a monthly deposit, interest compounded monthly:
 * each month the interest is added, then the deposit. The term counts in
 * whole months, as a loan's does; the chart has a point at the start of each
 * year and one at the end. Null for a term beyond 100 years.
 * @param {number} start
 * @param {number} deposit per month
 * @param {number} yearlyPct interest per year in percent
 * @param {number} years term
 */
export function savings(start, deposit, yearlyPct, years) {
  const r = yearlyPct / 100 / MONTHS;
  const months = Math.max(0, Math.round(years * MONTHS));
  if (!(months <= MAX_SAVINGS_YEARS * MONTHS)) return null;
  let v = start;
  let t = start;
  const value = [v];
  const deposited = [t];
  const labels = ['0'];
  for (let year = 1; year <= Math.ceil(months / MONTHS); year++) {
    for (let m = (year - 1) * MONTHS; m < Math.min(months, year * MONTHS); m++) {
      v = v * (1 + r) + deposit;
      t += deposit;
    }
    value.push(v);
    deposited.push(t);
    labels.push(String(year));
  }
  return { value: v, deposited: t, earned: v - t, values: value, deposits: deposited, labels };
}

/**
 * @param {number} price
 * @param {number} pct discount in percent
 */
export function discount(price, pct) {
  return { pay: price * (1 - pct / 100), save: (price * pct) / 100 };
}

/**
 * A bill with a tip, split evenly (not rounded up).
 * @param {number} bill
 * @param {number} pct tip in percent
 * @param {number} people at least 1
 */
export function tip(bill, pct, people) {
  const amount = (bill * pct) / 100;
  return { perPerson: (bill + amount) / people, tip: amount, total: bill + amount };
}

/**
 * The head count of a text: the whole number at its start, at least 1.
 * @param {string} text
 */
export function peopleCount(text) {
  const n = parseInt(String(text ?? '').trim(), 10);
  return Number.isFinite(n) && n > 0 ? n : 1;
}
