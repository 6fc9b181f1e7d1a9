// Golden tables for the real-number engine: one row per case, the value calc
// returns or the kind of the CalcError it throws.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { CalcError, calc } from '../../engine/index.js';

export function outcome(src, ctx) {
  try {
    return calc(src, ctx);
  } catch (err) {
    assert.ok(err instanceof CalcError, `${src}: not a CalcError: ${err}`);
    return err.code;
  }
}

export function table(name, rows, ctx) {
  describe(name, () => {
    for (const [src, expected] of rows) {
      test(`${src} → ${expected}`, () => assert.equal(outcome(src, ctx), expected));
    }
  });
}
