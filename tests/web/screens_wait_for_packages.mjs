// A first visit on a link that brings the play screen's package late: the logo and the title
// come with the first package alone; START then leaves the title waiting with the page's bar
// saying what it waits for and how much of it has come; once the package arrives the play
// screen comes, every picture it asked for there or on its way with its size (no picture asked
// for early, none missing), and the game plays a round; a feature's picture whose package has
// not come (the bingo card) holds the game on the frame that would draw it, the notice saying so,
// until it has, and is drawn then; a cue whose package has not come (closing the help, one of
// the effects) holds the game in the same way. On a second, unhindered first visit, nothing but
// the play screen's package is asked for beside the first while the title waits for a tap; the
// rest comes once the title has stood a while. The site is served by a server of
// the test's own that holds the packages after the first back until the test lets them go.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize } from "node:path";
import { artifacts, check, checkNoConsoleErrors, launch, phonePage, probe, removeProfile, run,
  saveSettled, savedRecord, site, sleep, tap, waitFor, waitForScene, PHONES, roundSaved }
  from "./support.mjs";

const TYPES = { ".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html",
  ".css": "text/css", ".png": "image/png", ".webmanifest": "application/manifest+json" };

// Serves the site; requests for a held file wait until release() lets its name go.
function holdingServer(folder, held) {
  let waiting = [];
  const requests = [];
  const send = (res, file) => {
    let size;
    try {
      size = statSync(file).size;
    } catch {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream",
      "Content-Length": size, "Cache-Control": "no-cache" });
    createReadStream(file).pipe(res);
  };
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = join(folder, normalize(path === "/" ? "/index.html" : path));
    // A file's name less the mark of its contents (ninefold-play.<16 hex digits>.data).
    const name = path.split("/").pop().replace(/\.[0-9a-f]{16}(?=\.[a-z]+$)/, "");
    requests.push(name);
    if (held.has(name))
      waiting.push({ name, go: () => send(res, file) });
    else
      send(res, file);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    heldNow: () => waiting.length,
    release(...names) {
      names.forEach((n) => held.delete(n));
      const now = waiting.filter((w) => !held.has(w.name));
      waiting = waiting.filter((w) => held.has(w.name));
      now.forEach((w) => w.go());
    },
    stop: () => server.close(),
  })));
}

const notice = (page) => page.evaluate(() => ({
  shown: !document.getElementById("notice").classList.contains("gone"),
  text: document.getElementById("notice-text").textContent,
  fill: document.getElementById("notice-fill").style.width,
}));

run("screens wait for their packages", async () => {
  // Every package but the first (ninefold-boot.data) is held.
  const later = ["play", "features", "screens", "music", "effects"].map((p) => `ninefold-${p}.data`);
  const server = await holdingServer(site(), new Set(later));
  const browser = await launch();
  const shots = artifacts("packages");
  try {
    const page = await phonePage(browser, PHONES.tall);
    await page.goto(server.url, { waitUntil: "load" });
    // The logo and the title come with the first package alone.
    await waitForScene(page, "TitleScreen", 30000);
    await sleep(1200);
    check(server.heldNow() > 0, "the play screen's package was asked for behind the title");
    check(!(await notice(page)).shown, "the notice is gone while the title shows");
    await page.screenshot({ path: join(shots, "1-title.png") });

    await tap(page, "StartButton");
    await sleep(2500);
    const waiting = await notice(page);
    check(await probe(page, "scene") === "TitleScreen", "START waits on the title for the play screen");
    check(waiting.shown, "the notice shows while the play screen waits");
    check(/^Downloading the play screen: \d+\.\d of \d+\.\d MB$/.test(waiting.text),
      "the notice says what it waits for: " + waiting.text);
    await page.screenshot({ path: join(shots, "2-waiting.png") });

    server.release("ninefold-play.data");
    await waitForScene(page, "GameScreen", 30000);
    await waitFor("the notice to go", async () => !(await notice(page)).shown, 10000);
    await sleep(1500);
    await page.screenshot({ path: join(shots, "3-play.png") });
    const early = page.messages.filter((m) => /^\[warning\] Resources: /.test(m.text));
    check(page.messages.some((m) => m.text === "[info] Resources: GameScreen waits for " +
      "ninefold-play.data"), "the page said what the play screen waited for");
    check(early.length === 0, "every picture was there when asked for: " +
      early.map((m) => m.text).join(" | "));

    // A picture whose package has not come holds the frame that would draw it: the bingo card.
    await tap(page, "BingoButton");
    await sleep(1500);
    const cardHeld = await notice(page);
    check(cardHeld.shown &&
      /^Downloading the play screen's features: \d+\.\d of \d+\.\d MB$/.test(cardHeld.text),
      "the notice says the game waits for the features: " + JSON.stringify(cardHeld));
    check(page.messages.some((m) =>
      /^\[info\] Resources: Sprites\/bingo\/\w+ waits for ninefold-features\.data$/.test(m.text)),
      "the page said which picture waits: " + page.messages.map((m) => m.text).join(" | "));
    await page.screenshot({ path: join(shots, "3a-card-waits.png") });
    server.release("ninefold-features.data");
    await waitFor("the features' package", async () => !(await notice(page)).shown, 15000);
    await sleep(800);
    await page.screenshot({ path: join(shots, "3b-bingo-card.png") });
    // The card slides in and out: RETURN is tapped again while it stands where it stood at the
    // last tap (that tap fell while it moved), never while it slides.
    let tapped = null, tappedAt = 0;
    await waitFor("the card to close", async () => {
      const at = await probe(page, "point", "BingoRetButton");
      if (at === null)
        return true;
      const still = tapped && at.x === tapped.x && at.y === tapped.y;
      if (tapped === null || (still && Date.now() - tappedAt > 2000)) {
        await page.touchscreen.tap(Math.round(at.x), Math.round(at.y));
        tapped = at;
        tappedAt = Date.now();
      } else if (!still) {
        tapped = at;
        tappedAt = Date.now();
      }
      return false;
    }, 20000, 250);

    // A sound whose package has not come holds the game: closing the help sounds the cancel
    // cue, one of the effects.
    await tap(page, "HelpButton");
    await waitFor("the help", () => probe(page, "point", "HelpCloseButton"), 10000);
    await sleep(500);
    await tap(page, "HelpCloseButton");
    await sleep(2000);
    const held = await notice(page);
    check(held.shown && /^Downloading the sound effects: \d+\.\d of \d+\.\d MB$/.test(held.text),
      "the notice says the game waits for the effects: " + JSON.stringify(held));
    check(page.messages.some((m) => m.text === "[info] Resources: Sounds/SE/Menu1B waits for " +
      "ninefold-effects.data"), "the page said what the cue waits for");
    await page.screenshot({ path: join(shots, "4-cue-waits.png") });
    server.release("ninefold-effects.data");
    await waitFor("the cue's package", async () => !(await notice(page)).shown, 15000);
    check(await probe(page, "point", "HelpCloseButton") === null, "the help closed");
    server.release(...later);

    // The round plays as ever.
    await saveSettled(page);
    const before = await savedRecord(page);
    await tap(page, "StartButton");
    await roundSaved(page, before);
    const state = await page.evaluate(() => Module.ninefoldPackages.state());
    check(Object.values(state).every((p) => p.arrived && p.got === p.bytes),
      "every package arrived whole: " + JSON.stringify(state));
    const fetched = server.requests.filter((n) => /\.data$/.test(n));
    check(new Set(fetched).size === Object.keys(state).length,
      "each package was fetched: " + fetched.join(", "));
    checkNoConsoleErrors(page);
    await page.close();
  } finally {
    await browser.close();
    removeProfile(browser);
  }

  // Behind the title only what the play screen waits for: the rest once the title has stood
  // five seconds with that in (or once the play screen is up, as above).
  const fresh = await launch();
  try {
    const from = server.requests.length;
    const asked = () => server.requests.slice(from).filter((n) => /\.data$/.test(n));
    const page = await phonePage(fresh, PHONES.tall);
    await page.goto(server.url + "?scene=TitleScreen", { waitUntil: "load" });
    await waitForScene(page, "TitleScreen", 30000);
    await waitFor("the play screen's package", () => page.evaluate(() =>
      Module.ninefoldPackages.state().play.arrived), 30000);
    const playIn = Date.now();
    await sleep(2500);
    check(asked().join(" ") === "ninefold-boot.data ninefold-play.data",
      "nothing else shares the link while the title waits: " + asked().join(", "));
    await waitFor("the rest", async () => new Set(asked()).size === 6, 20000);
    check(Date.now() - playIn >= 4500, "the rest came after the title had stood a while");
    checkNoConsoleErrors(page);
    await page.close();
  } finally {
    await fresh.close();
    removeProfile(fresh);
    server.stop();
  }
});
