// Checks the page's import graph between its top-level folders: the
// calculator imports nothing of the shell (the shell hands it what it needs
// when it loads and wires it), and no two folders import each other, however
// indirectly. Part of `npm run lint`; prints the offending imports or cycle.
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const PAGE_FOLDERS = ['calculator', 'engine', 'graph', 'shell', 'tools', 'page'];
/** [importing folder, imported folder] pairs that must not occur. */
const FORBIDDEN = [['calculator', 'shell']];

// Static imports and re-exports, at the start of a line: the comments'
// type references (`import('…')` in JSDoc) are not imports of the code.
const IMPORT = /^\s*(?:import|export)\b[^;'"]*?(?:\bfrom\s*)?['"](\.{1,2}\/[^'"]+)['"]/gm;

function sourceFiles(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.m?js$/.test(entry.name) ? [path] : [];
  });
}

const topFolder = (path) => relative(root, path).split(sep)[0];

/** Folder → folder → the first import seen of it, as "file → imported file". */
function folderEdges() {
  const edges = new Map(PAGE_FOLDERS.map((folder) => [folder, new Map()]));
  for (const folder of PAGE_FOLDERS) {
    for (const file of sourceFiles(join(root, folder))) {
      for (const [, specifier] of readFileSync(file, 'utf8').matchAll(IMPORT)) {
        const target = resolve(dirname(file), specifier);
        const to = topFolder(target);
        if (to === folder || edges.get(folder).has(to)) continue;
        edges.get(folder).set(to, `${relative(root, file)} → ${relative(root, target)}`);
      }
    }
  }
  return edges;
}

/** A cycle of folders as a list of edges, or null. */
function findCycle(edges) {
  const state = new Map();
  const path = [];
  function visit(folder) {
    state.set(folder, 'open');
    for (const to of edges.get(folder)?.keys() ?? []) {
      path.push([folder, to]);
      if (state.get(to) === 'open') return path.slice(path.findIndex(([from]) => from === to));
      if (!state.has(to)) {
        const cycle = visit(to);
        if (cycle) return cycle;
      }
      path.pop();
    }
    state.set(folder, 'done');
    return null;
  }
  for (const folder of edges.keys()) {
    if (state.has(folder)) continue;
    const cycle = visit(folder);
    if (cycle) return cycle;
  }
  return null;
}

const edges = folderEdges();
const problems = [];
for (const [from, to] of FORBIDDEN) {
  const example = edges.get(from)?.get(to);
  if (example) problems.push(`${from}/ must not import ${to}/: ${example}`);
}
const cycle = findCycle(edges);
if (cycle) {
  problems.push(
    `import cycle between folders: ${cycle.map(([from, to]) => `${edges.get(from).get(to)}`).join(', ')}`,
  );
}
if (problems.length > 0) {
  for (const problem of problems) console.error(problem);
  process.exit(1);
}
const summary = [...edges].map(([from, to]) => `${from} → ${[...to.keys()].join(', ') || '—'}`);
console.log(`folder imports without cycles: ${summary.join('; ')}`);
