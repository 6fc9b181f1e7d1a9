// The Windows build's page embedder: exactly the page's files, scripts only
// with the integrity of the bytes it embeds, and the bytes stored unchanged.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, it } from 'node:test';

const tool = new URL('../../host/tools/embed-stored.mjs', import.meta.url).pathname;
const digest = (text) => `sha256-${createHash('sha256').update(text).digest('base64')}`;

describe('embed-stored', () => {
  let folder;
  const page = () => join(folder, 'page');
  const output = () => join(folder, 'out.cpp');
  const write = (name, text) => writeFileSync(join(page(), name), text);
  const embed = (files) =>
    spawnSync(process.execPath, [tool, output(), page(), join(page(), 'app.js'), ...files], {
      encoding: 'utf8',
    });

  beforeEach(() => {
    folder = mkdtempSync(join(tmpdir(), 'tallyra-embed-'));
    mkdirSync(page());
    write('index.html', `<script src="app.js" integrity="${digest('ab"c')}"></script>\n`);
    write('app.js', 'ab"c');
    write('style.css', 'body{}');
  });
  afterEach(() => rmSync(folder, { recursive: true, force: true }));

  it('stores every listed file unchanged, with its size and the script digests', () => {
    const run = embed(['index.html', 'app.js', 'style.css']);
    assert.equal(run.status, 0, run.stderr);
    const source = readFileSync(output(), 'utf8');
    assert.match(source, /\{"\/app\.js", file0, 4\}/);
    assert.match(source, /constexpr std::uint8_t file0\[\] = \{\n {4}97, 98, 34, 99,\n\};/);
    assert.ok(source.includes(`{"app.js", "${digest('ab"c').slice(7)}"}`));
    assert.match(source, /std::array<EmbeddedFile, 3> kFiles/);
  });

  it('refuses a missing file, an extra file and a script without its digest', () => {
    const cases = [
      {
        files: ['index.html', 'app.js', 'style.css', 'logo.svg'],
        error: 'the built page lacks logo.svg',
      },
      { files: ['index.html', 'app.js'], error: "style.css is not one of the page's files" },
    ];
    for (const { files, error } of cases) {
      const run = embed(files);
      assert.notEqual(run.status, 0);
      assert.ok(run.stderr.includes(error), run.stderr);
    }
    write('app.js', 'changed');
    const run = embed(['index.html', 'app.js', 'style.css']);
    assert.notEqual(run.status, 0);
    assert.ok(
      run.stderr.includes(`the tag of app.js lacks integrity="${digest('changed')}"`),
      run.stderr,
    );
    assert.equal(existsSync(output()), false, 'a refused page leaves no source');
  });
});
