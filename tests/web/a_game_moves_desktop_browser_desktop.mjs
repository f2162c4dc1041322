// MOVE MY GAME across devices: a game played on the desktop (headless, on a store of its own) is
// exported with --export, imported in a phone's browser through the page's file picker (opened by
// the tap on IMPORT), found in IndexedDB with every row of the saved game as the desktop wrote
// it, exported again from the page (the download kept), and imported on another desktop store
// with --import: every row of the saved game, byte for byte, and the settings the game had.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, checkNoConsoleErrors, launch, phonePage, removeProfile, repo, run, saveSettled,
  serve, sleep, storedFile, tap, text, waitFor, waitForScene } from "./support.mjs";

const GAME = process.env.NINEFOLD_EXE || join(repo, "build", "ci", "bin", "ninefold");

function ninefold(args) {
  return execFileSync(GAME, args.concat(["--log-level", "warning"]), { encoding: "utf8" });
}

// Every row of a store's saved game and its settings, as "key|value" lines.
function rows(store) {
  return execFileSync("python3", ["-c", `
import sqlite3, sys, json
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
game = [k + "|" + repr(v) for k, v in db.execute("SELECT key, value FROM prefs ORDER BY key")]
try:
    settings = [k + "|" + str(v) for k, v in db.execute("SELECT key, value FROM settings ORDER BY key")]
except sqlite3.OperationalError:
    settings = []
print(json.dumps({"game": game, "settings": settings}))
`, store], { encoding: "utf8" });
}

run("a game moves desktop -> browser -> desktop", async () => {
  const work = mkdtempSync(join(tmpdir(), "ninefold-move-"));
  const server = await serve();
  const browser = await launch();
  try {
    // On the desktop: a few spins at another bet, and the volume turned down.
    const desktop = join(work, "desktop.sqlite");
    const script = join(work, "play.txt");
    writeFileSync(script, "1.0 OnClickBetButton\n2.0 OnClickStartButton\n9.0 OnClickStartButton\n" +
      "16.0 OnClickStartButton\n20.0 OnClickSettingsButton\n20.5 OnClickSettingsVolumeDownButton\n");
    ninefold(["--headless", "--scene", "GameScreen", "--seed", "41", "--clock",
      "2027-01-02 13:05:09", "--frames", "1500", "--script", script, "--prefs", desktop]);
    const moved = join(work, "desktop.ninefold");
    ninefold(["--prefs", desktop, "--export", moved]);
    const desktopRows = JSON.parse(rows(desktop));
    check(desktopRows.game.length >= 4, "the desktop store holds no saved game");

    // In the phone's browser: a fresh game, then IMPORT through the picker the tap opens.
    const page = await phonePage(browser);
    await page.goto(server.url + "?scene=GameScreen", { waitUntil: "load" });
    await waitForScene(page, "GameScreen", 30000);
    await sleep(1500);
    await tap(page, "HelpButton");
    await tap(page, "HelpSettingsButton");
    await tap(page, "Settings6");  // MOVE MY GAME
    await waitFor("the sheet", async () => (await text(page, "MoveGameSheet/Title")) === "MOVE MY GAME");
    // The picker must open from the tap itself: the game's own call to open it (for a key) is
    // taken away here.
    await page.evaluate(() => { Module.ninefoldMove.choose = function () {}; });
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }),
      tap(page, "MoveGameImportButton")]);
    await chooser.accept([moved]);
    await waitFor("what the file holds", async () =>
      (await text(page, "MoveGameSheet/Title")) === "REPLACE YOUR GAME?", 15000);
    const body = await text(page, "MoveGameSheet/Body");
    check(/CREDITS, SAVED\s+2027\/01\/02/.test(body), "the sheet does not say what the file holds: " + body);
    await tap(page, "MoveGameReplaceButton");
    await waitFor("the moved game in play", async () =>
      /YOUR MOVED GAME IS IN PLAY/.test(await text(page, "MoveGameNotice/Banner/Text") || ""), 15000);
    await saveSettled(page);
    const inBrowser = join(work, "browser.sqlite");
    writeFileSync(inBrowser, await storedFile(page));
    const browserRows = JSON.parse(rows(inBrowser));
    check(JSON.stringify(browserRows.game) === JSON.stringify(desktopRows.game),
      "IndexedDB does not hold the desktop's saved game row for row");
    check(browserRows.settings.includes("volume|9"), "the settings did not come along: " +
      browserRows.settings.join(", "));
    check(await text(page, "CounterCredit/Value") ===
      String(/credit,(-?\d+),i/.exec(Buffer.from(desktopRows.game.find((r) =>
        r.startsWith("PlayerData|")).slice(12, -1), "base64").toString("utf16le"))[1]),
      "CREDIT does not show the moved game's balance");

    // EXPORT from the page: the download is kept in a folder of the test's.
    const downloads = join(work, "downloads");
    const cdp = await browser.target().createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads,
      eventsEnabled: true });
    await sleep(6500);  // the notice has gone
    await tap(page, "HelpButton");
    await tap(page, "HelpSettingsButton");
    await tap(page, "Settings6");
    await waitFor("the sheet", async () => (await text(page, "MoveGameSheet/Title")) === "MOVE MY GAME");
    await tap(page, "MoveGameExportButton");
    const file = await waitFor("the download", () => {
      if (!existsSync(downloads))
        return null;
      const done = readdirSync(downloads).filter((n) => /^ninefold-\d{8}-\d{6}\.ninefold$/.test(n));
      return done.length ? join(downloads, done[0]) : null;
    }, 15000, 200);
    check(await text(page, "MoveGameSheet/Title") === "EXPORTED", "the sheet does not say EXPORTED");

    // Back on a desktop: the download imported into a store of its own.
    const back = join(work, "back.sqlite");
    ninefold(["--prefs", back, "--import", file]);
    const backRows = JSON.parse(rows(back));
    check(JSON.stringify(backRows.game) === JSON.stringify(desktopRows.game),
      "the game that came back differs from the one that left");
    check(JSON.stringify(backRows.settings) === JSON.stringify(desktopRows.settings),
      "the settings that came back differ: " + backRows.settings.join(", ") + " against " +
      desktopRows.settings.join(", "));
    checkNoConsoleErrors(page);
    console.log(`moved ${desktopRows.game.length} rows of the saved game and ` +
      `${desktopRows.settings.length} settings there and back`);
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
    rmSync(work, { recursive: true, force: true });
  }
});
