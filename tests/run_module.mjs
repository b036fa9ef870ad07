// Runs the program's WebAssembly module under node's WASI, as a pipe would
// run the native program, once for each run that standard input names: a
// JSON list of {args, env, input} (input in base64). Writes a JSON list of
// {stdout, stderr, status}, the outputs in base64.
//
// usage: node tests/run_module.mjs MODULE < RUNS > RESULTS
import { readFileSync, writeFileSync, openSync, closeSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { WASI } from "node:wasi";

const module = await WebAssembly.compile(readFileSync(process.argv[2]));
const runs = JSON.parse(readFileSync(0, "utf8"));
const folder = mkdtempSync(join(tmpdir(), "level-query-module-"));
const results = [];
for (const run of runs) {
  const files = ["input", "stdout", "stderr"].map((name) => join(folder, name));
  writeFileSync(files[0], Buffer.from(run.input, "base64"));
  const fds = [openSync(files[0], "r"), openSync(files[1], "w"), openSync(files[2], "w")];
  const wasi = new WASI({
    version: "preview1",
    args: ["level_query", ...run.args],
    env: run.env,
    stdin: fds[0],
    stdout: fds[1],
    stderr: fds[2],
    returnOnExit: true,
  });
  const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
  const status = wasi.start(instance);
  fds.forEach((fd) => closeSync(fd));
  results.push({
    stdout: readFileSync(files[1]).toString("base64"),
    stderr: readFileSync(files[2]).toString("base64"),
    status,
  });
}
rmSync(folder, { recursive: true, force: true });
process.stdout.write(JSON.stringify(results));
