// The picture comes back by itself after the browser drops the canvas's WebGL context (as phones
// do when the GPU is reset or memory runs short): the page keeps the context restorable, says
// what happened, and once the browser gives the context back it reloads and plays on from the
// save, as after a killed tab. A save still on its way to IndexedDB when the picture goes is not
// lost: the page reloads only once it has arrived.
import { join } from "node:path";
import { artifacts, check, checkNoConsoleErrors, decodeStore, launch, phonePage, probe, removeProfile,
  roundSaved, run, saveSettled, savedRecord, serve, sleep, tap, text, waitFor, waitForScene }
  from "./support.mjs";

const CREDIT = "CounterCredit/Value";
const LOST = /^\[warning\] The picture was lost/;

// The canvas shrunk into a small picture: what share of it is lit, and its pixels to compare.
function canvasPicture(page) {
  return page.evaluate(() => {
    const small = document.createElement("canvas");
    small.width = 64;
    small.height = 114;
    const context = small.getContext("2d");
    context.drawImage(document.getElementById("canvas"), 0, 0, small.width, small.height);
    const pixels = Array.from(context.getImageData(0, 0, small.width, small.height).data);
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4)
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 60)
        ++lit;
    return { lit: lit / (pixels.length / 4), pixels };
  });
}

// The share of pixels that differ clearly between two pictures of the canvas.
function differing(a, b) {
  let differ = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    const d = Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
      Math.abs(a.pixels[i + 2] - b.pixels[i + 2]);
    if (d > 90)
      ++differ;
  }
  return differ / (a.pixels.length / 4);
}

// The store file as the game holds it in memory now (the commits not yet in IndexedDB too).
async function recordInMemory(page) {
  const base64 = await page.evaluate(() => {
    const bytes = FS.readFile("/save/prefs.sqlite");
    let s = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  });
  return decodeStore(Buffer.from(base64, "base64"));
}

// Marks this document, so that a reload (a new document) can be told from the same page.
function mark(page) {
  return page.evaluate(() => { window.sameDocument = true; });
}
function sameDocument(page) {
  return page.evaluate(() => window.sameDocument === true).catch(() => false);
}

async function loseContext(page) {
  const before = page.messages.length;
  const had = await page.evaluate(() => {
    window.loseContextExtension = Module.ctx.getExtension("WEBGL_lose_context");
    if (!window.loseContextExtension)
      return false;
    window.loseContextExtension.loseContext();
    return true;
  });
  check(had, "this browser's WebGL has no WEBGL_lose_context");
  await waitFor("the warning of the lost picture", () =>
    page.messages.slice(before).some((m) => m.type === "warn" && LOST.test(m.text)), 10000);
}

function restoreContext(page) {
  return page.evaluate(() => window.loseContextExtension.restoreContext());
}

// Plays one round from the play screen and waits until its save is in IndexedDB.
async function playRound(page) {
  const before = await savedRecord(page);
  await tap(page, "StartButton");
  await roundSaved(page, before);
  await sleep(2000);  // a win is counted up, not saved again until the next START
  await saveSettled(page);
  return savedRecord(page);
}

async function backOnThePlayScreen(page, usual, what, restored, shot) {
  await waitFor(what + ": the page to reload by itself", async () => !(await sameDocument(page)),
    30000);
  await waitForScene(page, "GameScreen", 30000);
  const up = (Date.now() - restored) / 1000;
  await waitFor(what + ": the loaded balance on screen", async () => {
    const shown = await text(page, CREDIT);
    return shown !== "" && shown !== null;
  }, 10000);
  await sleep(1500);  // faded in
  const picture = await canvasPicture(page);
  check(picture.lit > 0.5, `${what}: the canvas is blank after the reload (${picture.lit} lit)`);
  const apart = differing(picture, usual);
  check(apart < 0.1, `${what}: the canvas differs from the usual play screen in ${apart} of it`);
  const whole = await probe(page, "wholeFrame");
  check(whole && whole.differing === 0,
    `${what}: the canvas does not hold the frame on screen ${JSON.stringify(whole)}`);
  await page.screenshot({ path: shot });
  console.log(`${what}: the play screen was back ${up.toFixed(1)} s ` +
    `after the restore; ${(100 * picture.lit).toFixed(0)}% of the canvas lit, ` +
    `${(100 * apart).toFixed(1)}% of it unlike the usual play screen`);
}

run("the picture comes back after a lost WebGL context", async () => {
  const server = await serve();
  const browser = await launch();
  const shots = artifacts("picture-lost");
  try {
    const page = await phonePage(browser);
    await page.goto(server.url + "?scene=GameScreen&seed=3", { waitUntil: "load" });
    await waitForScene(page, "GameScreen", 30000);
    await sleep(1500);  // faded in
    const usual = await canvasPicture(page);
    check(usual.lit > 0.5, "the play screen is not on the canvas (" + usual.lit + " lit)");

    // --- the picture goes and comes back after a round whose save has reached IndexedDB
    const saved = await playRound(page);
    check(saved.complete, "the round's record is complete " + JSON.stringify(saved));
    const sound = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
      Module.SDL2.audioContext.state);
    check((await sound()) === "running", "the game's sound is not on before the loss: " + (await sound()));
    await mark(page);
    await loseContext(page);
    await waitFor("the game's sound to stop", async () => (await sound()) === "suspended", 5000);
    const gone = await canvasPicture(page);
    check(gone.lit < 0.01, "the canvas still shows a picture with its context lost (" + gone.lit + ")");
    const notice = await page.evaluate(() => document.getElementById("notice-text").textContent);
    check(/picture was lost/.test(notice), "the page tells the player: " + notice);
    // The game is held while the picture is gone: no frame runs, so nothing is played unseen.
    await probe(page, "frames");
    await sleep(1000);
    const frames = await probe(page, "frames");
    check(frames.frames === 0, "the game ran " + frames.frames + " frames without its picture");
    check(await sameDocument(page), "the page reloaded before the browser gave the picture back");

    await page.screenshot({ path: join(shots, "1-picture-lost.png") });
    await restoreContext(page);
    await backOnThePlayScreen(page, usual, "after a settled save", Date.now(),
      join(shots, "2-back.png"));
    const back = await savedRecord(page);
    check(back.complete && back.credit === saved.credit && back.state === saved.state,
      "the save after the reload " + JSON.stringify({ saved, back }));
    check((await text(page, CREDIT)) === String(saved.credit),
      `CREDIT shows ${await text(page, CREDIT)}, not the saved ${saved.credit}`);

    // --- the picture goes while a save is still on its way to IndexedDB, which then refuses it
    // for a while: the test holds the page's copies to IndexedDB back, then has them refused, then
    // lets them through
    await page.evaluate(() => {
      const real = FS.syncfs;
      const held = [];
      const refuse = (done) => setTimeout(() => done(new Error("refused by the test")), 0);
      window.saves = "held";
      FS.syncfs = (populate, done) => {
        if (populate || window.saves === "through")
          return real(populate, done);
        if (window.saves === "held")
          held.push(done);
        else
          refuse(done);
      };
      window.refuseSaves = () => {
        window.saves = "refused";
        held.splice(0).forEach(refuse);
      };
    });
    const creditBefore = Number(await text(page, CREDIT));
    await tap(page, "StartButton");  // charges the bet and saves the round
    await waitFor("START's save to be asked for", async () =>
      Number(await text(page, CREDIT)) < creditBefore &&
      page.evaluate(() => Module.ninefoldStorage.pending()), 10000);
    await mark(page);
    await loseContext(page);
    const inMemory = await recordInMemory(page);
    check(inMemory.complete && inMemory.credit < creditBefore,
      "the game holds START's save " + JSON.stringify({ creditBefore, inMemory }));
    check((await savedRecord(page)).credit === creditBefore,
      "START's save reached IndexedDB although it was held back");
    await restoreContext(page);
    const restored = Date.now();
    // By now the page would long have reloaded if it did not wait for the save.
    await sleep(2000);
    check(await sameDocument(page), "the page reloaded while a save was on its way to IndexedDB");
    check(await page.evaluate(() => Module.ninefoldStorage.pending()), "the save is no longer pending");
    // A refused copy leaves the save behind: the page asks for it again and goes on waiting, and
    // after a while says what it waits for.
    const before = page.messages.length;
    await page.evaluate(() => window.refuseSaves());
    await waitFor("the warning that the page waits for the save", async () => {
      check(await sameDocument(page), "the page reloaded although IndexedDB refused the save");
      return page.messages.slice(before)
        .some((m) => m.type === "warn" && /picture is back, but the last save/.test(m.text));
    }, 20000);
    const refused = await page.evaluate(() => Module.ninefoldStorage.failures);
    check(refused >= 3, "the refused save was asked for again only " + (refused - 1) + " times");
    console.log(`the save was held back, then refused ${refused} times; the page waited ` +
      `${((Date.now() - restored) / 1000).toFixed(1)} s after the restore`);
    await page.evaluate(() => { window.saves = "through"; });
    await backOnThePlayScreen(page, usual, "after a pending save", restored,
      join(shots, "3-back-with-the-pending-save.png"));
    const kept = await savedRecord(page);
    check(kept.complete && kept.credit === inMemory.credit && kept.state === inMemory.state,
      "the pending save was lost " + JSON.stringify({ inMemory, kept }));

    checkNoConsoleErrors(page);
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
