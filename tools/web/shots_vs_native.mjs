// A scenario's screenshots taken by the page in headless Chromium (SwiftShader)
// against the desktop build's in a window under Xvfb, same seed, size and
// fixed frame step (so neither picture depends on how busy the machine is):
// each picture may differ in at most a small share of its pixels (the two
// rasterisers, and ads that arrive on worker threads). Both sets stay in OUT_DIR.
//   node tools/web/shots_vs_native.mjs PAGE_DIR NATIVE_GAME SCENARIO OUT_DIR
import {execFileSync, execSync, spawn} from "node:child_process";
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {createRequire} from "node:module";
import {tmpdir} from "node:os";
import {basename, join, resolve} from "node:path";

import {differingShare, readPng} from "./png.mjs";

const here = new URL(".", import.meta.url).pathname;
const require = createRequire(resolve(process.env.FC_WEB_DEPS || join(here, "../../build/web-deps")) + "/");
const {chromium} = require("playwright-core");
const [pageDir, nativeGame, scenario, outDir] = process.argv.slice(2);
// Of the pixels, by more than 40 in a channel.
const kMaxShare = 0.05;
const kStep = "0.0166667";
const text = readFileSync(scenario, "utf8");
const shots = [...text.matchAll(/"screenshot":\s*"([^"]+)"/g)].map((m) => m[1]);
const name = basename(scenario, ".json");
const nativeDir = join(outDir, "native"), webDir = join(outDir, "web");
mkdirSync(nativeDir, {recursive: true});
mkdirSync(webDir, {recursive: true});

// The desktop build in a 540 x 1170 window.
const data = mkdtempSync(join(tmpdir(), "fc-web-shots-"));
execFileSync("xvfb-run", ["-a", resolve(nativeGame), "--window", "540x1170", "--seed", "7", "--dt", kStep, "--data-dir", data,
                          "--script", resolve(scenario)],
             {cwd: nativeDir, env: {...process.env, ASAN_OPTIONS: "detect_leaks=0"}, stdio: "ignore"});
rmSync(data, {recursive: true, force: true});

// The page in a 540 x 1170 viewport; its pictures are read out of its file system.
const server = spawn("python3", [join(here, "serve.py"), "--dir", resolve(pageDir), "--port", "0"]);
const port = await new Promise((ok) => server.stdout.on("data", (d) => {
  const m = /127\.0\.0\.1:(\d+)/.exec(String(d));
  if (m) ok(Number(m[1]));
}));
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({executablePath: process.env.FC_CHROMIUM || execSync("command -v chromium").toString().trim(),
                                       headless: true, args});
let failed = 0, passed = 0;
try {
  const page = await browser.newPage({viewport: {width: 540, height: 1170}});
  await page.addInitScript((files) => { globalThis.fcPageFiles = files; }, {"/scenario.json": text});
  await page.goto(`http://127.0.0.1:${port}/index.html?args=${encodeURIComponent(`--seed 7 --dt ${kStep} --script /scenario.json`)}`);
  await page.waitForFunction(() => window.fcExitCode !== undefined, null, {timeout: 120000});
  for (const shot of shots) {
    const bytes = await page.evaluate((p) => Array.from(FS.readFile("/" + p)), shot);
    writeFileSync(join(webDir, shot), Buffer.from(bytes));
    const share = differingShare(readPng(join(nativeDir, shot)), readPng(join(webDir, shot)));
    const ok = share <= kMaxShare;
    console.log(`${ok ? "ok  " : "FAIL"} ${name}/${shot}: ${(share * 100).toFixed(2)}% of the pixels differ`);
    ok ? ++passed : ++failed;
  }
} finally {
  await browser.close();
  server.kill();
}
console.log(`screenshots: ${passed} passed, ${failed} failed`);
process.exit(failed || !passed ? 1 : 0);
