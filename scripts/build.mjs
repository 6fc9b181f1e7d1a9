// Bundles the page's ES modules into the six classic scripts the host serves
// and copies the page document, style sheet and logo next to them.
import { build } from 'esbuild';
import { existsSync } from 'node:fs';
import { copyFile, mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const out = join(root, 'build', 'page');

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
async function bundleStyles() {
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

async function bundle({ name, entry, globalName }) {
  await build({
    entryPoints: [join(root, entry)],
    outfile: join(out, `${name}.js`),
    bundle: true,
    format: 'iife',
    globalName,
    target: 'es2022',
    charset: 'utf8',
    legalComments: 'none',
    minify: process.argv.includes('--minify'),
    logLevel: 'warning',
  });
}

// Drops the script tags of bundles whose sources do not exist yet, so the
// page never asks for a file that is not there.
function withoutMissingScripts(html, built) {
  return html.replace(/[ \t]*<script src="(\w+)\.js"><\/script>\r?\n?/g, (tag, name) =>
    built.has(name) ? tag : '',
  );
}

async function main() {
  await rm(out, { recursive: true, force: true });
  await mkdir(out, { recursive: true });
  const present = BUNDLES.filter((b) => existsSync(join(root, b.entry)));
  await Promise.all([...present.map(bundle), bundleStyles()]);
  const built = new Set(present.map((b) => b.name));
  for (const file of STATIC_FILES) {
    const source = join(root, 'page', file);
    if (!existsSync(source)) continue;
    if (file === 'index.html') {
      const html = await readFile(source, 'utf8');
      await writeFile(join(out, file), withoutMissingScripts(html, built));
    } else {
      await copyFile(source, join(out, file));
    }
  }
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
