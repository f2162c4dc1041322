// The page as Lighthouse (12.2.3, mobile) judges it, in Debian's headless Chromium: accessibility,
// best practices and SEO all score 100. The report stays in the artifacts (lighthouse/); every
// audit that fell short is named in the failure.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import { artifacts, check, run, serve } from "./support.mjs";

const CATEGORIES = ["accessibility", "best-practices", "seo"];

run("Lighthouse scores the page 100 for accessibility, best practices and SEO", async () => {
  const server = await serve();
  const chrome = await chromeLauncher.launch({
    chromePath: process.env.CHROMIUM || "/usr/bin/chromium",
    chromeFlags: ["--headless=new", "--no-sandbox", "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check"],
  });
  try {
    const result = await lighthouse(server.url, {
      port: chrome.port, output: "json", logLevel: "error", onlyCategories: CATEGORIES,
    });
    const lhr = result.lhr;
    writeFileSync(join(artifacts("lighthouse"), "report.json"), result.report);
    const shortfalls = [];
    const scores = {};
    for (const id of CATEGORIES) {
      const category = lhr.categories[id];
      scores[id] = Math.round(category.score * 100);
      for (const ref of category.auditRefs) {
        const audit = lhr.audits[ref.id];
        if (ref.weight > 0 && audit.score !== null && audit.score < 1)
          shortfalls.push(`${id}/${ref.id}: ${audit.title}`);
      }
    }
    console.log("scores " + JSON.stringify(scores));
    if (lhr.runtimeError)
      throw new Error("Lighthouse could not judge the page: " + lhr.runtimeError.message);
    check(CATEGORIES.every((id) => scores[id] === 100),
      "scores " + JSON.stringify(scores) + "; short: " + shortfalls.join(" | "));
  } finally {
    await chrome.kill();
    server.stop();
  }
});
