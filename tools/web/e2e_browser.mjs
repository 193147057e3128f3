// The page in headless Chromium on SwiftShader, as a player on a phone would
// use it: the consent prompt answered by a touch tap, two equal units merged
// by a mouse drag, Fight pressed with the mouse, the first level's designed
// defeat, the retry with the warrior the tutorial's hand points at, the win,
// claim; then a new browser process on the same profile finds the progress
// kept (the store on IndexedDB), pays no second first-start grant, and a tap
// buys a unit.
// The remote settings come from the desktop build's config server on another
// port (so through CORS); the restarted page is pointed at a redirect to it,
// which the game must refuse.
//   node tools/web/e2e_browser.mjs PAGE_DIR CONFIG_SERVER [SHOT_DIR]
// Uses the chromium on PATH through playwright-core (never a downloaded one).
import {execSync, spawn} from "node:child_process";
import {mkdtempSync, rmSync, writeFileSync} from "node:fs";
import {createServer} from "node:http";
import {createRequire} from "node:module";
import {tmpdir} from "node:os";
import {join, resolve} from "node:path";

const here = new URL(".", import.meta.url).pathname;
const require = createRequire(resolve(process.env.FC_WEB_DEPS || join(here, "../../build/web-deps")) + "/");
const {chromium} = require("playwright-core");
const [pageDir, configServer, shotDir] = process.argv.slice(2);

// The page's coordinates in CSS pixels of a 540 x 1170 portrait viewport.
const kViewport = {width: 540, height: 1170};
const kYes = [375, 815], kGreat = [270, 698], kFight = [270, 975], kClaim = [270, 634];
const kDinoLeft = [165, 790], kDinoRight = [373, 790], kBuy = [90, 975], kHint = [270, 420];
const kBuyWarrior = [450, 995];  // at the retry, the only buy button

// Starts a program that prints its http://127.0.0.1:PORT/ on stdout or stderr.
function start(program, args) {
  return new Promise((ok, fail) => {
    const server = spawn(program, args);
    const read = (d) => {
      const m = /127\.0\.0\.1:(\d+)/.exec(String(d));
      if (m) ok({server, port: Number(m[1])});
    };
    server.stdout.on("data", read);
    server.stderr.on("data", read);
    server.on("exit", (code) => fail(new Error(`${program} exited ${code}`)));
  });
}

// Answers every request with a redirect to `target` (allowed to be read by pages).
function redirector(target) {
  return new Promise((ok) => {
    const server = createServer((req, res) => {
      res.writeHead(302, {"Location": target, "Access-Control-Allow-Origin": "*"});
      res.end();
    });
    server.listen(0, "127.0.0.1", () => ok({server, port: server.address().port}));
  });
}

async function session(profile, url, play) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // root has none
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.FC_CHROMIUM || execSync("command -v chromium").toString().trim(), headless: true, args, viewport: kViewport,
    hasTouch: true});
  const page = context.pages()[0] || await context.newPage();
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  page.on("pageerror", (e) => logs.push(`[error] page: ${e.message}`));
  const until = async (re, ms = 60000) => {
    for (const t = Date.now(); Date.now() - t < ms; await page.waitForTimeout(100))
      if (logs.some((l) => re.test(l))) return;
    throw new Error(`no log line ${re} within ${ms} ms; last: ${logs.slice(-5).join(" | ")}`);
  };
  const t0 = Date.now();
  await page.goto(url);
  try {
    await play({page, logs, until, t0});
    // The store is on IndexedDB once the last write has been synced.
    await page.waitForTimeout(500);
    await page.waitForFunction(() => Module.fcSyncs > 0 && Module.fcStoreSynced(), null,
                               {timeout: 10000});
  } finally {
    await context.close();
  }
  return logs;
}

const shot = async (page, name) => shotDir && page.screenshot({path: join(shotDir, name)});
const {server, port} = await start("python3", [join(here, "serve.py"), "--dir", resolve(pageDir), "--port", "0"]);
const profile = mkdtempSync(join(tmpdir(), "fc-web-profile-"));
const template = join(profile, "..", `${profile.split("/").pop()}-template.json`);
writeFileSync(template, JSON.stringify({LvShowRate: "3"}));
const config = await start(configServer, [template, "--port", "0"]);
const redirect = await redirector(`http://127.0.0.1:${config.port}/`);
const pageUrl = (args) => `http://127.0.0.1:${port}/index.html?args=${encodeURIComponent(args)}`;
const url = pageUrl(`--seed 7 --remote-config http://127.0.0.1:${config.port}/`);
const redirectedUrl = pageUrl(`--seed 7 --remote-config http://127.0.0.1:${redirect.port}/`);
const failures = [];
let passed = 0;
const check = (ok, what) => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  ok ? ++passed : failures.push(what);
};
try {
  const first = await session(profile, url, async ({page, logs, until, t0}) => {
    await until(/consent: |waiting for the consent answer/);
    console.log(`page: play scene with the prompt after ${((Date.now() - t0) / 1000).toFixed(1)} s`);
    await page.waitForTimeout(1500);  // the prompt's opening animation
    await page.touchscreen.tap(...kYes);
    await until(/consent: answered yes/, 5000);
    await page.waitForTimeout(1000);
    // The fresh formation has two level-1 dinosaurs: drag one onto the other.
    await page.mouse.move(...kDinoRight);
    await page.mouse.down();
    for (let i = 1; i <= 12; ++i) {
      await page.mouse.move(kDinoRight[0] + (kDinoLeft[0] - kDinoRight[0]) * i / 12, kDinoLeft[1]);
      await page.waitForTimeout(30);
    }
    await page.mouse.up();
    await until(/popup NewCardUI opened/, 5000);
    await page.waitForTimeout(1000);
    await shot(page, "web_new_card.png");
    await page.mouse.click(...kGreat);
    await page.waitForTimeout(1500);
    await page.mouse.click(...kFight);
    await until(/hud: fight/, 5000);
    await until(/result screen opens/, 120000);
    await page.waitForTimeout(3000);  // the payout counts up, the buttons appear
    await shot(page, "web_result.png");
    // The first level is lost by design: TRY AGAIN, then the hand points at
    // the warrior button, whose tap buys the unit that wins it.
    await page.mouse.click(...kClaim);
    await until(/tutorial: step 1 stored|hand on the warrior|level_start_0/, 20000);
    await page.waitForTimeout(2500);
    await shot(page, "web_hand.png");
    await page.touchscreen.tap(...kBuyWarrior);
    await until(/warrior bought for/, 5000);
    await page.waitForTimeout(1000);
    await page.mouse.click(...kHint);  // the merge hint goes with a tap
    await page.waitForTimeout(1000);
    await page.mouse.click(...kFight);
    await until(/battle: level 1 ends, WIN/, 120000);
    const opened = () => logs.filter((l) => /result screen opens/.test(l)).length;
    for (const t = Date.now(); opened() < 2 && Date.now() - t < 20000;) await page.waitForTimeout(100);
    await page.waitForTimeout(3000);
    await page.mouse.click(...kClaim);
    await until(/level_start_1/, 20000);
  });
  check(first.some((l) => /First start: granted/.test(l)), "the first start pays its grant");
  check(first.some((l) => /battle: level 1 ends, WIN/.test(l)), "level 1 fought to a win");
  check(first.some((l) => /remote-config: fetched a template of 1 keys/.test(l)),
        "the remote settings are fetched from another port");
  const second = await session(profile, redirectedUrl, async ({page, until}) => {
    await until(/gameplay: scene built/);
    await page.waitForTimeout(2000);
    await shot(page, "web_restarted.png");
    // Level 2 shows the buy button the tutorial hid: buy a unit with its coins.
    await page.touchscreen.tap(...kBuy);
    await until(/(dinosaur|warrior) bought for/, 5000);
  });
  check(second.some((l) => /"name":"level_start_1"/.test(l)), "the next start plays level 2");
  check(second.some((l) => /bought for/.test(l)), "a tap buys a unit");
  check(second.some((l) => /remote-config: fetch failed: redirected to /.test(l)),
        "a redirected fetch is refused");
  check(!second.some((l) => /First start: granted/.test(l)), "no second first-start grant");
  check(second.some((l) => /open with [1-9]\d* keys/.test(l)), "the store comes back from IndexedDB");
  check(!second.some((l) => /consent answer/.test(l)), "the consent answer is kept");
  const errors = [...first, ...second].filter((l) => /^\[error\]/.test(l));
  check(errors.length === 0, `no [error] line${errors.length ? ": " + errors.join(" | ") : ""}`);
} catch (e) {
  check(false, e.message);
} finally {
  server.kill();
  config.server.kill();
  redirect.server.close();
  rmSync(profile, {recursive: true, force: true});
  rmSync(template, {force: true});
}
console.log(`browser: ${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
