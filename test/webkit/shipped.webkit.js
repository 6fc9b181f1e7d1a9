// Only the test build can be driven: the shipped program takes no options
// and accepts no automation session.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { SHIPPED_PROGRAM, launch } from './harness.js';

test('the shipped program cannot be driven', async () => {
  await assert.rejects(launch({ program: SHIPPED_PROGRAM }), { name: 'SessionNotCreatedError' });
});
