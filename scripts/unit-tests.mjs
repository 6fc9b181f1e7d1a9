// Runs every node unit test (test/**/*.test.js outside test/e2e) with node's
// own runner. Listing the files here keeps it working on Node 18, whose
// runner takes no glob patterns.
import { spawnSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { join, relative } from 'node:path';

const root = new URL('..', import.meta.url).pathname;

function testFiles(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return entry.name === 'e2e' ? [] : testFiles(path);
    return entry.name.endsWith('.test.js') ? [relative(root, path)] : [];
  });
}

const files = testFiles(join(root, 'test')).sort();
if (files.length === 0) {
  console.log('no unit tests found');
  process.exit(0);
}
const run = spawnSync(process.execPath, ['--test', ...files], { cwd: root, stdio: 'inherit' });
process.exit(run.status ?? 1);
