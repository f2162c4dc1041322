// How much of the processor the browser spends on a still screen of the game: Debian's headless
// Chromium on the browser tests' phone screen, the site served from this machine, one scene
// opened straight (?scene=NAME&seed=1), 5 s to settle, then the user plus system time of all the
// browser's processes (from /proc) over the given seconds.
//
//   node bench/web/idle_cpu.mjs [SCENE] [SECONDS]      (default TitleScreen 20)
//
// It needs the built site (build/web, or NINEFOLD_WEB_SITE) and the browser tests' puppeteer-core
// (bash tests/web/setup.sh). It prints one figure and checks nothing: a benchmark, never a test.
import { readdirSync, readFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { launch, phonePage, serve, sleep, waitForScene } from "../../tests/web/support.mjs";

const scene = process.argv[2] || "TitleScreen";
const seconds = Number(process.argv[3] || 20);
const hz = Number(execFileSync("getconf", ["CLK_TCK"]).toString().trim());

// Clock ticks of a process and all its descendants.
function ticksOfTree(root) {
  const children = new Map();
  const ticks = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry))
      continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, "utf8");
    } catch {
      continue;  // ended meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    const pid = Number(entry), parent = Number(fields[1]);
    ticks.set(pid, Number(fields[11]) + Number(fields[12]));
    if (!children.has(parent))
      children.set(parent, []);
    children.get(parent).push(pid);
  }
  let total = 0;
  const visit = (pid) => {
    total += ticks.get(pid) || 0;
    for (const child of children.get(pid) || [])
      visit(child);
  };
  visit(root);
  return total;
}

const server = await serve();
const browser = await launch();
try {
  const page = await phonePage(browser);
  await page.goto(server.url + "?scene=" + scene + "&seed=1");
  await waitForScene(page, scene);
  await sleep(5000);
  const pid = browser.process().pid;
  const t0 = ticksOfTree(pid), w0 = Date.now();
  await sleep(seconds * 1000);
  const t1 = ticksOfTree(pid), w1 = Date.now();
  const share = (100 * (t1 - t0)) / hz / ((w1 - w0) / 1000);
  console.log(`${scene}: ${share.toFixed(1)} % of one core (all the browser's processes) over ${seconds} s`);
} finally {
  await browser.close();
  server.stop();
}
