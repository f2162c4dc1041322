// How much of the processor the browser spends on a still screen of the game: Debian's headless
// Chromium on the browser tests' phone screen, the site served from this machine, one scene
// opened straight (?scene=NAME&seed=1), 5 s to settle, then the user plus system time of all the
// browser's processes (from /proc) over the given seconds, in all and split by the browser's
// kind of process (the browser itself, the GPU process that runs WebGL and composites the page,
// the page's renderer that runs the game, the others), and the game's frames in that time (how
// many the loop ran and their mean script time, from the page's frame probe).
//
//   node bench/web/idle_cpu.mjs [SCENE] [SECONDS] [TAP]      (default TitleScreen 20)
//
// TAP names an object the page taps once the scene is on screen, before the settling time
// (`GameScreen 30 AutoButton`: auto play).
//
// It needs the built site (build/web, or NINEFOLD_WEB_SITE) and the browser tests' puppeteer-core
// (bash tests/web/setup.sh). It prints its figures and checks nothing: a benchmark, never a test.
import { readdirSync, readFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { launch, phonePage, probe, serve, sleep, tap, waitForScene } from "../../tests/web/support.mjs";

const scene = process.argv[2] || "TitleScreen";
const seconds = Number(process.argv[3] || 20);
const tapped = process.argv[4] || "";
const hz = Number(execFileSync("getconf", ["CLK_TCK"]).toString().trim());

// The browser's name for a process's kind ("gpu-process", "renderer", ...; "browser" for the
// one that started the others).
function kindOf(pid) {
  try {
    // (Chromium rewrites its processes' command lines into one line, the arguments joined by spaces.)
    const args = readFileSync(`/proc/${pid}/cmdline`, "utf8").split(/[\0 ]/);
    const type = args.find((a) => a.startsWith("--type="));
    if (!type)
      return "browser";
    const kind = type.slice(7);
    const service = args.find((a) => a.startsWith("--utility-sub-type="));
    return kind === "utility" && service ? "utility " + service.slice(19).split(".").pop() : kind;
  } catch {
    return "ended";
  }
}

// Clock ticks of a process and all its descendants, by kind of process.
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
  const byKind = new Map();
  const visit = (pid) => {
    const kind = kindOf(pid);
    byKind.set(kind, (byKind.get(kind) || 0) + (ticks.get(pid) || 0));
    for (const child of children.get(pid) || [])
      visit(child);
  };
  visit(root);
  return byKind;
}

const server = await serve();
const browser = await launch();
try {
  const page = await phonePage(browser);
  await page.goto(server.url + "?scene=" + scene + "&seed=1");
  await waitForScene(page, scene);
  if (tapped) {
    await sleep(1500);  // faded in
    await tap(page, tapped);
  }
  await sleep(5000);
  const pid = browser.process().pid;
  await probe(page, "frames");
  const t0 = ticksOfTree(pid), w0 = Date.now();
  await sleep(seconds * 1000);
  const t1 = ticksOfTree(pid), w1 = Date.now();
  const frames = await probe(page, "frames");
  const wall = (w1 - w0) / 1000;
  const share = (ticks) => (100 * ticks) / hz / wall;
  let total = 0;
  const parts = [];
  for (const [kind, ticks] of t1) {
    const used = ticks - (t0.get(kind) || 0);
    total += used;
    if (used > 0)
      parts.push([kind, used]);
  }
  parts.sort((a, b) => b[1] - a[1]);
  console.log(`${scene}${tapped ? " after a tap on " + tapped : ""}: ${share(total).toFixed(1)} % of one core (all the browser's processes) over ${seconds} s`);
  console.log("  " + parts.map(([kind, used]) => `${kind} ${share(used).toFixed(1)} %`).join(", "));
  console.log(`  game: ${(frames.frames / wall).toFixed(1)} frames a second, ` +
              `${frames.meanMs.toFixed(3)} ms of script a frame (longest ${frames.maxMs.toFixed(2)} ms)`);
} finally {
  await browser.close();
  server.stop();
}
