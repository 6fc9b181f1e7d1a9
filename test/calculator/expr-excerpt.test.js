import { test } from 'node:test';
import assert from 'node:assert/strict';
import { App } from './harness.js';

const { exprHtml } = await import('../../calculator/view/expr-html.js');
const { LINE_LIMIT, lineExcerpt, tailExcerpt } =
  await import('../../calculator/view/expr-excerpt.js');
const { tokens, isNumberLike } = await import('../../calculator/model/expr-tokens.js');

/**
 * What a person reads: the caret as "|", the cut marks as « and », ghost
 * brackets in braces, other tags dropped.
 */
function shown(html) {
  return html
    .replaceAll('<span class="caret"></span>', '|')
    .replaceAll('<span class="cut lead">…</span>', '«')
    .replaceAll('<span class="cut trail">…</span>', '»')
    .replace(/<span class="ghost">(.*?)<\/span>/g, '{$1}')
    .replace(/<[^>]*>/g, '')
    .replaceAll('&lt;', '<')
    .replaceAll('&gt;', '>')
    .replaceAll('&amp;', '&');
}

/**
 * Places where the model can put the caret: about 250 token boundaries, the
 * last few, and places inside long numbers.
 */
function caretPlaces(expression, programmer) {
  const list = tokens(expression, programmer);
  const every = Math.ceil(list.length / 250);
  const places = [0];
  for (const [i, token] of list.entries()) {
    if (isNumberLike(token, programmer) && token.text.length > 16) {
      for (let k = 1; k < 20; k++)
        places.push(token.start + Math.round((token.text.length * k) / 20));
    }
    if (i % every === 0 || i > list.length - 8) places.push(token.end);
  }
  return places;
}

const LONG_REAL = [
  '12',
  '3456789'.repeat(900),
  '.25E+7*sin(',
  'x'.repeat(30),
  '2+',
  'abc'.repeat(1500),
  '-',
  'y'.repeat(5000),
  '(',
  '1'.repeat(4000),
  '.',
  '2'.repeat(4000),
  'E-33*(',
  '7+8*'.repeat(800),
].join('');

const LONG_PROGRAMMER = [
  'FF'.repeat(3000),
  ' AND ',
  '1<<2+'.repeat(900),
  'NOT ',
  'A0'.repeat(2500),
].join('');

test('ordinary expressions are drawn whole', () => {
  assert.equal(lineExcerpt('7'.repeat(LINE_LIMIT), 5, false), null);
  assert.equal(tailExcerpt('1+2', 200, false), null);
});

test('the excerpt holds the caret, moves in steps and cuts between tokens', () => {
  const expression = '12345.6*7/'.repeat(2000);
  const boundaries = new Set(tokens(expression, false).flatMap((t) => [t.start, t.end]));
  const starts = new Set();
  for (let caret = 9500; caret <= 10400; caret += 10) {
    const { start, end } = lineExcerpt(expression, caret, false);
    assert.ok(start <= caret - 1500 && caret - start <= 2500, `starts well before ${caret}`);
    assert.ok(end > caret && end - caret <= 36, `ends just after ${caret}`);
    assert.ok(boundaries.has(start) && boundaries.has(end), `cut between tokens at ${caret}`);
    starts.add(start);
  }
  assert.equal(starts.size, 1, 'typing on does not move the start');
  const finished = lineExcerpt(expression, -1, false);
  assert.equal(finished.end, expression.length);
  const tail = tailExcerpt(expression, 200, false);
  assert.ok(tail.end === expression.length && tail.end - tail.start <= 200 + 16);
});

test('an excerpt shows exactly what the whole line shows there, with its cuts marked', () => {
  // [expression, programmer, decimal separator]
  const cases = [
    [LONG_REAL, false, '.'],
    [LONG_REAL, false, ','],
    [LONG_PROGRAMMER, true, '.'],
  ];
  for (const [expression, programmer, decimal] of cases) {
    Object.assign(App.S, { decimal, grouping: true });
    for (const caret of caretPlaces(expression, programmer)) {
      const whole = shown(exprHtml(expression, caret, programmer));
      const part = shown(
        exprHtml(expression, caret, programmer, lineExcerpt(expression, caret, programmer)),
      );
      const [, lead, core, trail] = /^(«?)(.*?)(»?)(\{.*\})?$/s.exec(part);
      const label = `${programmer ? 'programmer' : decimal} caret ${caret}`;
      assert.ok(core.includes('|'), `${label}: the caret is drawn`);
      assert.ok(core.length < 4000, `${label}: a bounded part is drawn`);
      const at = whole.indexOf(core);
      assert.ok(at >= 0, `${label}: ${core.slice(0, 40)}… is part of the whole line`);
      assert.equal(lead === '«', at > 0, `${label}: a cut before is marked`);
      assert.equal(
        trail === '»',
        !whole.slice(at + core.length).match(/^\{?[)]*\}?$/),
        `${label}: a cut after is marked`,
      );
      assert.equal(part.endsWith('{)}'), whole.endsWith('{)}'), `${label}: ghosts of the whole`);
    }
  }
});

test('a history entry shows the end of a long expression', () => {
  Object.assign(App.S, { decimal: '.', grouping: true });
  const expression = `${'1+'.repeat(5000)}sqrt(1234567`;
  assert.equal(
    shown(exprHtml(expression, -1, false, tailExcerpt(expression, 20, false))),
    '«1+1+1+1+√(1,234,567{)}',
  );
});
