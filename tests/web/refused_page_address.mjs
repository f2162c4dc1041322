// A page address that asks for what the game does not take (a seed of -1, an unknown scene, a
// clock that is no date, an unknown log level) never leaves a dark page: the page says in a note
// what was refused, and the game starts without it, with whatever else the address asked for.
import { join } from "node:path";
import { artifacts, check, launch, phonePage, removeProfile, run, serve, waitFor, waitForScene }
  from "./support.mjs";

const CASES = [
  { query: "?seed=-1", refused: ["seed=-1"], scene: "TitleScreen" },
  { query: "?scene=Nowhere", refused: ["scene=Nowhere"], scene: "TitleScreen" },
  { query: "?clock=yesterday", refused: ["clock=yesterday"], scene: "TitleScreen" },
  { query: "?log-level=loud", refused: ["log-level=loud"], scene: "TitleScreen" },
  // The others of the address are kept: the play screen, at the clock asked for.
  { query: "?seed=-1&log-level=loud&scene=GameScreen&clock=2027-01-02%2013:05:09",
    refused: ["seed=-1", "log-level=loud"], kept: ["scene=", "clock="], scene: "GameScreen" },
  // A value is shown as text, never read as markup, and cannot pass for a flag of its own.
  { query: "?scene=%3Cimg%20src=x%20onerror=window.hacked=1%3E", refused: ["scene=<img"],
    scene: "TitleScreen" },
  { query: "?scene=--headless", refused: ["scene=--headless"], scene: "TitleScreen" },
];

run("a refused page address", async () => {
  const server = await serve();
  const browser = await launch();
  const shots = artifacts("refused-page-address");
  try {
    for (const [n, c] of CASES.entries()) {
      const page = await phonePage(browser);
      await page.goto(server.url + c.query, { waitUntil: "load" });
      await waitForScene(page, c.scene, 40000);
      const note = await waitFor(c.query + ": the note on the page", () => page.evaluate(() => {
        const element = document.querySelector('#notes [data-note="page-address"] p');
        return element && element.textContent;
      }), 10000);
      for (const refused of c.refused)
        check(note.includes(refused), `${c.query}: the note does not name ${refused}: ${note}`);
      for (const kept of c.kept || [])
        check(!note.includes(kept), `${c.query}: the note names ${kept}, which was taken: ${note}`);
      const injected = await page.evaluate(() => !!document.querySelector("#notes img") ||
        window.hacked === 1);
      check(!injected, `${c.query}: the value was read as markup`);
      const warned = page.messages.filter((m) => /the game starts without it/.test(m.text));
      check(warned.length >= 1, `${c.query}: the console does not say what was left out`);
      if (n === 0 || n === 4)
        await page.screenshot({ path: join(shots, `${n}-note.png`) });
      // OK puts the note away; the game plays on.
      await page.click('#notes [data-note="page-address"] button');
      check(await page.evaluate(() => !document.querySelector('#notes [data-note="page-address"]')),
        `${c.query}: OK did not put the note away`);
      console.log(`${c.query}: ${c.scene} on screen; the note said: ${note}`);
      await page.close();
    }
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
