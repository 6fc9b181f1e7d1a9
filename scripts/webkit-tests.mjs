// Runs the end-to-end tests in the real window (test/webkit/*.webkit.js):
// the test build of the host driven by WebKitWebDriver, each program on a
// virtual display of its own, all inside one D-Bus session of their own.
// Needs the built host (build/host/tallyra-test-build, or that file in the
// folder TALLYRA_HOST_BUILD names). Names of test files
// may be given to run only those.
import { spawnSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const program = join(
  process.env.TALLYRA_HOST_BUILD ?? join(root, 'build', 'host'),
  'tallyra-test-build',
);

if (!existsSync(program)) {
  console.error(`webkit tests: no ${relative(root, program)}; build the host first`);
  process.exit(1);
}

const chosen = process.argv.slice(2);
const files = chosen.length
  ? chosen
  : readdirSync(join(root, 'test', 'webkit'))
      .filter((name) => name.endsWith('.webkit.js'))
      .sort()
      .map((name) => join('test', 'webkit', name));

// Without a session bus of its own, GLib would look for the desktop's (or
// start one) and the tests would share it with whatever else runs.
const command = process.env.TALLYRA_WEBKIT_SESSION
  ? [process.execPath, '--test', ...files]
  : ['dbus-run-session', '--', process.execPath, '--test', ...files];
const result = spawnSync(command[0], command.slice(1), {
  cwd: root,
  stdio: 'inherit',
  env: { ...process.env, TALLYRA_WEBKIT_SESSION: '1' },
});
process.exit(result.status ?? 1);
