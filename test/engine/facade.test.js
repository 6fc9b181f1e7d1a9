// The facade: exactly the documented members, published by the page build
// as the global `Engine` of a classic script.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';
import { build } from 'esbuild';
import * as Engine from '../../engine/index.js';

const MEMBERS = [
  'calc',
  'isExact',
  'compile',
  'parse',
  'CalcError',
  'FUNCTIONS',
  'CONSTANTS',
  'gamma',
  'format',
  'groupDigits',
  'toFraction',
  'progCalc',
  'progFormat',
  'wrap',
  'wordBits',
  'WORD',
  'decodeFloat',
  'encodeFloat',
  'FLOAT_FORMATS',
];

test('engine/index.js exports exactly the facade members', () => {
  assert.deepEqual(Object.keys(Engine).sort(), [...MEMBERS].sort());
});

test('bundled as a classic script, the engine is the global Engine', async () => {
  const entry = fileURLToPath(new URL('../../engine/index.js', import.meta.url));
  const out = await build({
    entryPoints: [entry],
    bundle: true,
    format: 'iife',
    globalName: 'Engine',
    target: 'es2022',
    write: false,
    logLevel: 'silent',
  });
  const page = vm.createContext({});
  vm.runInContext(out.outputFiles[0].text, page);
  const result = vm.runInContext(
    `[Object.keys(Engine).sort().join(), Engine.calc('2+3'),
      Engine.progFormat(Engine.progCalc('FF', 16, 'byte'), 16, 'byte'),
      (() => { try { Engine.calc('1/0'); } catch (e) { return e instanceof Engine.CalcError && e.code; } })()]`,
    page,
  );
  // the array comes from the other realm; copy it into this one
  assert.deepEqual([...result], [[...MEMBERS].sort().join(), 5, 'FF', 'divzero']);
});
