import { test } from 'node:test';
import assert from 'node:assert/strict';
import { App } from './harness.js';

const { exprHtml, escapeHtml, DISPLAY_FN } = await import('../../calculator/view/expr-html.js');

const ENTITIES = { '&amp;': '&', '&lt;': '<', '&gt;': '>', '&quot;': '"', '&#39;': "'" };

/**
 * What a person reads on the line: the caret as "|", ghost brackets in
 * braces, every other tag dropped and entities decoded.
 */
function shown(html) {
  return html
    .replaceAll('<span class="caret"></span>', '|')
    .replace(/<span class="ghost">(.*?)<\/span>/g, '{$1}')
    .replace(/<[^>]*>/g, '')
    .replace(/&(?:amp|lt|gt|quot|#39);/g, (entity) => ENTITIES[entity]);
}

function numbers(decimal, grouping = true) {
  Object.assign(App.S, { decimal, grouping });
}

/** [expression, caret (end when null), decimal separator, grouping, shown] */
const REAL_CASES = [
  ['1234567', null, ',', true, '1.234.567|'],
  ['1234567', null, '.', true, '1,234,567|'],
  ['1234567', null, ',', false, '1234567|'],
  ['1234567.891', null, ',', true, '1.234.567,891|'],
  ['.5', null, ',', true, ',5|'],
  ['2*3-1', null, ',', true, '2×3−1|'],
  ['8/2^3', null, '.', true, '8÷2^3|'],
  ['sqrt(2', null, ',', true, '√(2|{)}'],
  ['sin(cos(1', null, '.', true, 'sin(cos(1|{))}'],
  ['(1))', null, '.', true, '(1))|'],
  ['max(1,2)', null, ',', true, 'max(1;2)|'],
  ['max(1,2)', null, '.', true, 'max(1,2)|'],
  ['asin(x)+acosh(1)+cbrt(8)', null, '.', true, 'sin⁻¹(x)+cosh⁻¹(1)+∛(8)|'],
  ['log2(8)', null, '.', true, 'log2(8)|'],
  ['5 mod 3', null, '.', true, '5 mod 3|'],
  ['Ans²+π-e!', null, '.', true, 'Ans²+π−e!|'],
  ['1.5E-7', null, ',', true, '1,5E-7|'],
  ['12345E+12', null, ',', true, '12.345E+12|'],
  ['', null, ',', true, '|'],
  ['12', 0, ',', true, '|12'],
  ['12+3', 3, ',', true, '12+|3'],
  ['12+3', -1, ',', true, '12+3'],
  ['sqrt(2', -1, ',', true, '√(2{)}'],
  // the caret inside a number: each half shown as a number of its own
  ['12.5', 2, ',', true, '12|,5'],
  ['12.5', 3, '.', true, '12.|5'],
  ['1234567', 4, ',', true, '1.234|567'],
  ['1234567', 1, ',', true, '1|234.567'],
  ['12.34567', 5, ',', true, '12,34|567'],
  ['1.5E-12', 6, ',', true, '1,5E-1|2'],
  ['1.5E-12', 4, ',', true, '1,5E|-12'],
  ['12E5', 2, ',', true, '12|E5'],
  ['sin(30)', 2, '.', true, '|sin(30)'],
];

test('exprHtml shows real-number expressions as people read them', () => {
  for (const [expression, caret, decimal, grouping, expected] of REAL_CASES) {
    numbers(decimal, grouping);
    const html = exprHtml(expression, caret ?? expression.length, false);
    assert.equal(shown(html), expected, `${expression} at ${caret} with "${decimal}"`);
  }
});

/** Programmer mode: [expression, caret (end when null), shown]. */
const PROGRAMMER_CASES = [
  ['FF AND 0F', null, 'FF\u00a0AND\u00a00F|'],
  ['NOT 1', null, '\u00a0NOT\u00a01|'],
  ['5 MOD 3 XOR 1', null, '5\u00a0MOD\u00a03\u00a0XOR\u00a01|'],
  ['FF<<2>>1', null, 'FF<<2>>1|'],
  ['7-2*3/1', null, '7−2×3÷1|'],
  ['1E+5', null, '1E+5|'],
  ['1234567', null, '1234567|'],
  ['ADD', null, 'ADD|'],
  ['(1', null, '(1|{)}'],
  ['FFFF', 2, 'FF|FF'],
  ['FF AND 0F', 9, 'FF\u00a0AND\u00a00F|'],
  ['FF AND 0F', 2, 'FF|\u00a0AND\u00a00F'],
];

test('exprHtml shows programmer expressions ungrouped, with operator words spaced', () => {
  numbers(',');
  for (const [expression, caret, expected] of PROGRAMMER_CASES) {
    const html = exprHtml(expression, caret ?? expression.length, true);
    assert.equal(shown(html), expected, expression);
  }
});

test('exprHtml styles operators, functions, brackets and the exponent', () => {
  numbers('.');
  assert.equal(
    exprHtml('asin(2*1E3', -1, false),
    '<span class="fn">sin⁻¹</span><span class="br">(</span>2<span class="op">×</span>' +
      '1<span class="op">E</span>3<span class="ghost">)</span>',
  );
  assert.equal(exprHtml('2 mod 3', -1, false), '2<span class="op"> mod </span>3');
  assert.equal(
    exprHtml('FF AND (1<<2)', -1, true),
    'FF<span class="op">\u00a0AND\u00a0</span><span class="br">(</span>1' +
      '<span class="op">&lt;&lt;</span>2<span class="br">)</span>',
  );
  // In the real modes a hexadecimal-looking name is just letters.
  assert.equal(exprHtml('AND', -1, false), 'AND');
});

test('exprHtml never lets the expression become markup', () => {
  numbers('.');
  const hostile = '<img src=x onerror="alert(1)">&amp;\'';
  for (const programmer of [false, true]) {
    const html = exprHtml(hostile, -1, programmer);
    assert.doesNotMatch(html, /<img|<(?!\/?span[ >])/);
    assert.equal(shown(html), hostile);
  }
  assert.equal(
    escapeHtml(`<a href="x">'&'</a>`),
    '&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;',
  );
});

test('every slice is escaped, whatever the tokens it is cut into hold', () => {
  numbers('.', false);
  // Tokens as no rule of today cuts them: a numeral and a digit run that
  // carry markup. The line must show them as text all the same.
  const hostile = [
    ['1<img src=x onerror=alert(1)>', false],
    ['.5E<b>"\'&', false],
    ['1.5<i>', false],
    ['FF<img>', true],
  ];
  for (const [text, programmer] of hostile) {
    const excerpt = { start: 0, end: text.length, tokens: [{ start: 0, end: text.length, text }] };
    for (const caret of [-1, 2]) {
      const html = exprHtml(text, caret, programmer, excerpt);
      assert.doesNotMatch(html, /<(?!\/?span[ >])/, `${text} caret ${caret}`);
      assert.equal(shown(html).replace('|', ''), text);
    }
  }
});

test('DISPLAY_FN names the functions that show differently', () => {
  assert.deepEqual(Object.keys(DISPLAY_FN).sort(), [
    'abs',
    'acos',
    'acosh',
    'asin',
    'asinh',
    'atan',
    'atanh',
    'cbrt',
    'fact',
    'sqrt',
  ]);
  assert.equal(DISPLAY_FN.sqrt, '√');
  assert.equal(DISPLAY_FN.atanh, 'tanh⁻¹');
});
