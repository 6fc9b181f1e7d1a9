// Bundles the page's ES modules into the six classic scripts the host serves
// and copies the page document, style sheet and logo next to them: into
// build/page, the page the host embeds, and build/page-test, the same page
// with the end-to-end tests' hook into the calculator (shell/test-hooks.js).
import { build } from 'esbuild';
import { createHash } from 'node:crypto';
import { existsSync } from 'node:fs';
import {
  copyFile,
  mkdir,
  mkdtemp,
  readdir,
  readFile,
  rename,
  rm,
  writeFile,
} from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const TARGETS = [
  { folder: join(root, 'build', 'page'), testHooks: false },
  { folder: join(root, 'build', 'page-test'), testHooks: true },
];

// Script name → entry module and the global it publishes, in load order.
// A bundle without globalName publishes through its own code (App members).
const BUNDLES = [
  { name: 'engine', entry: 'engine/index.js', globalName: 'Engine' },
  { name: 'i18n', entry: 'shell/i18n/index.js', globalName: 'I18n' },
  { name: 'feedback', entry: 'shell/feedback/index.js', globalName: 'Feedback' },
  { name: 'app', entry: 'shell/main.js' },
  { name: 'tools', entry: 'tools/index.js' },
  { name: 'graph', entry: 'graph/index.js' },
];

const STATIC_FILES = ['index.html', 'logo.svg'];

// page/style.css imports the partial sheets of page/css/; esbuild inlines
// them into the one style sheet the host serves.
async function bundleStyles(out) {
  const entry = join(root, 'page', 'style.css');
  if (!existsSync(entry)) return;
  await build({
    entryPoints: [entry],
    outfile: join(out, 'style.css'),
    bundle: true,
    charset: 'utf8',
    logLevel: 'warning',
  });
}

async function bundle(out, { name, entry, globalName }, testHooks) {
  await build({
    entryPoints: [join(root, entry)],
    outfile: join(out, `${name}.js`),
    bundle: true,
    format: 'iife',
    globalName,
    target: 'es2022',
    charset: 'utf8',
    legalComments: 'none',
    define: { TEST_HOOKS: String(testHooks) },
    minify: process.argv.includes('--minify'),
    logLevel: 'warning',
  });
}

/** The integrity value of a file: the SHA-256 digest of its exact bytes. */
function integrityOf(bytes) {
  return `sha256-${createHash('sha256').update(bytes).digest('base64')}`;
}

// Drops the script tags of bundles whose sources do not exist yet, so the
// page never asks for a file that is not there, and gives every other tag
// the digest of the bytes served as its integrity: the browser then refuses
// a script whose bytes changed, and the host's policy lists the same digests.
function withScriptIntegrity(html, integrity) {
  return html.replace(/[ \t]*<script src="(\w+)\.js"><\/script>\r?\n?/g, (tag, name) =>
    integrity.has(name)
      ? tag.replace('"></script>', `" integrity="${integrity.get(name)}"></script>`)
      : '',
  );
}

async function buildInto(out, testHooks) {
  const present = BUNDLES.filter((b) => existsSync(join(root, b.entry)));
  await Promise.all([...present.map((b) => bundle(out, b, testHooks)), bundleStyles(out)]);
  const integrity = new Map();
  for (const { name } of present) {
    integrity.set(name, integrityOf(await readFile(join(out, `${name}.js`))));
  }
  for (const file of STATIC_FILES) {
    const source = join(root, 'page', file);
    if (!existsSync(source)) continue;
    if (file === 'index.html') {
      const html = await readFile(source, 'utf8');
      await writeFile(join(out, file), withScriptIntegrity(html, integrity));
    } else {
      await copyFile(source, join(out, file));
    }
  }
}

// Builds aside and moves each finished file into place, so a page being
// served or embedded never sees a half-written or missing file.
async function buildTarget({ folder: target, testHooks }) {
  await mkdir(target, { recursive: true });
  const staging = await mkdtemp(join(root, 'build', '.page-'));
  try {
    await buildInto(staging, testHooks);
    const fresh = await readdir(staging);
    for (const file of fresh) await rename(join(staging, file), join(target, file));
    for (const file of await readdir(target)) {
      if (!fresh.includes(file)) await rm(join(target, file), { recursive: true, force: true });
    }
  } finally {
    await rm(staging, { recursive: true, force: true });
  }
}

async function main() {
  for (const target of TARGETS) await buildTarget(target);
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
