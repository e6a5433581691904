// Replays one command line with the desktop build and with the WebAssembly
// build under node, and fails unless both reports agree outside `timing`
// (the wall clock), naming the first key where they part.
//   node replay-matches-native.mjs NATIVE_TIVELA WASM_JS GAME_ARGS...
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const [native, wasm, ...args] = process.argv.slice(2);
if (!native || !wasm || args.length === 0) {
  console.error("usage: node replay-matches-native.mjs NATIVE_TIVELA WASM_JS GAME_ARGS...");
  process.exit(2);
}

const folder = mkdtempSync(join(tmpdir(), "tivela-replay-"));
function report(name, command, commandArgs) {
  const file = join(folder, `${name}.json`);
  const run = spawnSync(command, [...commandArgs, ...args, "--report", file], { encoding: "utf8" });
  if (run.status !== 0) {
    console.error(`${name}: exit status ${run.status}\n${run.stderr}`);
    process.exit(1);
  }
  const parsed = JSON.parse(readFileSync(file, "utf8"));
  delete parsed.timing;
  return parsed;
}

// The first path where the two differ, or null.
function difference(a, b, path) {
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null))
    return path;
  if (a === null || typeof a !== "object") return a === b ? null : path;
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const key of keys) {
    const found = difference(a[key], b[key], `${path}.${key}`);
    if (found) return found;
  }
  return null;
}

try {
  const desktop = report("native", native, []);
  const web = report("wasm", process.execPath, [wasm]);
  const where = difference(desktop, web, "report");
  if (where) {
    const pick = (r) => where.split(".").slice(1).reduce((v, k) => (v === undefined ? v : v[k]), r);
    console.error(`the reports differ at ${where}: native ${JSON.stringify(pick(desktop))}, ` +
                  `web ${JSON.stringify(pick(web))}`);
    process.exit(1);
  }
  console.log(`same report outside timing: ${args.join(" ")}`);
} finally {
  rmSync(folder, { recursive: true, force: true });
}
