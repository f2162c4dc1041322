// The site on the hosts the project names: tools/web/serve.py (scripts/web.sh) and nginx with the
// example configuration (web/hosts/nginx.conf), each run as a normal process on a free port of
// this machine. Each must send the compressed copy a browser takes (and the file itself to one
// that takes none), the right type, Vary: Accept-Encoding, a year's lifetime for the game's files
// (named after their contents) and revalidation for the rest; and a phone must play the site from
// it: the title, START, the play screen.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { check, checkNoConsoleErrors, launch, phonePage, removeProfile, repo, run, serve, site,
  sleep, tap, waitFor, waitForScene } from "./support.mjs";

const YEAR = "public, max-age=31536000, immutable";

function get(url, headers = {}) {
  return new Promise((done, fail) => {
    const req = request(url, { headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", fail);
    req.end();
  });
}

function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.on("error", fail);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

// nginx as a normal process: a main configuration of its own around the example one.
async function nginx(folder) {
  const dir = mkdtempSync(join(tmpdir(), "ninefold-nginx-"));
  const port = await freePort();
  for (const temp of ["body", "proxy", "fastcgi", "uwsgi", "scgi"])
    mkdirSync(join(dir, temp));
  writeFileSync(join(dir, "nginx.conf"), `
daemon off;
master_process off;
pid ${dir}/nginx.pid;
error_log stderr warn;
load_module /usr/lib/nginx/modules/ngx_http_brotli_static_module.so;
events {}
http {
  access_log off;
  client_body_temp_path ${dir}/body;
  proxy_temp_path ${dir}/proxy;
  fastcgi_temp_path ${dir}/fastcgi;
  uwsgi_temp_path ${dir}/uwsgi;
  scgi_temp_path ${dir}/scgi;
  server {
    listen 127.0.0.1:${port};
    root ${folder};
    include ${join(repo, "web", "hosts", "nginx.conf")};
  }
}
`);
  const child = spawn("nginx", ["-p", dir, "-c", join(dir, "nginx.conf"), "-e", "stderr"],
    { stdio: ["ignore", "inherit", "inherit"] });
  const failed = new Promise((_, fail) => {
    child.on("error", (e) => fail(new Error("nginx could not start (Debian packages nginx-light " +
      "and libnginx-mod-http-brotli-static): " + e.message)));
    child.on("exit", (code) => fail(new Error("nginx ended (" + code + ")")));
  });
  const url = `http://127.0.0.1:${port}/`;
  await Promise.race([failed, waitFor("nginx to answer", () => get(url).then(() => true, () => false), 10000, 100)]);
  failed.catch(() => {});
  return { url, stop: () => { child.kill(); rmSync(dir, { recursive: true, force: true }); } };
}

// What the host must answer, a case a row: the address, what the browser takes, then the
// encoding, the type and the lifetime expected.
function cases(files) {
  return [
    [files["ninefold.js"], "gzip, deflate, br", "br", "text/javascript", YEAR],
    [files["ninefold.wasm"], "gzip, deflate", "gzip", "application/wasm", YEAR],
    [files["ninefold-play.data"], "br", "br", "application/octet-stream", YEAR],
    [files["ninefold.wasm"], "identity", "", "application/wasm", YEAR],
    ["", "gzip, deflate, br", "br", "text/html", "no-cache"],
    ["index.html", "br;q=0, gzip", "gzip", "text/html", "no-cache"],
    ["sw.js", "gzip, deflate, br", "br", "text/javascript", "no-cache"],
    ["files.js", "", "", "text/javascript", "no-cache"],
    ["start.js", "gzip, deflate, br", "br", "text/javascript", "no-cache"],
    ["manifest.webmanifest", "gzip, deflate, br", "br", "application/manifest+json", "no-cache"],
    ["icons/icon-192.png", "gzip, deflate, br", "", "image/png", "no-cache"],
  ];
}

async function checkHeaders(name, url, folder) {
  const files = JSON.parse(/self\.ninefoldFiles = (\{[\s\S]*?\});/.exec(readFileSync(join(folder, "files.js"), "utf8"))[1]);
  for (const [path, accepts, encoding, type, lifetime] of cases(files)) {
    const what = `${name}: ${path || "/"} taking "${accepts}"`;
    const r = await get(url + path, accepts ? { "Accept-Encoding": accepts } : {});
    check(r.status === 200, `${what}: status ${r.status}`);
    check((r.headers["content-encoding"] || "") === encoding,
      `${what}: Content-Encoding "${r.headers["content-encoding"] || ""}", not "${encoding}"`);
    check((r.headers["content-type"] || "").startsWith(type), `${what}: Content-Type ${r.headers["content-type"]}`);
    check(r.headers["cache-control"] === lifetime, `${what}: Cache-Control ${r.headers["cache-control"]}`);
    const file = readFileSync(join(folder, path || "index.html"));
    const body = encoding === "br" ? brotliDecompressSync(r.body) : encoding === "gzip" ? gunzipSync(r.body) : r.body;
    check(body.equals(file), `${what}: the body is not the file`);
    if (!type.startsWith("image/"))
      check(/accept-encoding/i.test(r.headers.vary || ""), `${what}: Vary ${r.headers.vary}`);
    if (lifetime === "no-cache") {
      const validator = r.headers.etag ? { "If-None-Match": r.headers.etag }
        : { "If-Modified-Since": r.headers["last-modified"] };
      check(r.headers.etag || r.headers["last-modified"], `${what}: neither ETag nor Last-Modified`);
      const again = await get(url + path, { ...(accepts ? { "Accept-Encoding": accepts } : {}), ...validator });
      check(again.status === 304, `${what}: revalidated with ${JSON.stringify(validator)}: status ${again.status}`);
    }
  }
}

async function plays(name, url) {
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    await page.goto(url, { waitUntil: "load" });
    await waitForScene(page, "TitleScreen", 60000);
    await tap(page, "StartButton");
    await waitForScene(page, "GameScreen", 30000);
    await sleep(500);
    checkNoConsoleErrors(page, "from " + name);
  } finally {
    await browser.close();
    removeProfile(browser);
  }
}

run("the site on static hosts", async () => {
  for (const [name, start] of [["serve.py", () => serve(site())], ["nginx", () => nginx(site())]]) {
    const host = await start();
    try {
      await checkHeaders(name, host.url, site());
      await plays(name, host.url);
    } finally {
      host.stop();
    }
  }
});
