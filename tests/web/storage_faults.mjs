// Faults of the browser's storage that the browser tests bring on: opens of the save's database
// ("/save") that fail, as browsers' opens do now and then. The fault is set for the whole site
// (in localStorage, so a reload keeps it) and counts per document:
//   "throws:N"   the next N opens throw (as a refused open does at once),
//   "refuses:N"  the next N opens fail on their request (a VersionError),
// N a number or "all". The page's own reads of the store (support.mjs) are never touched.
export async function failingSaveOpens(page) {
  await page.evaluateOnNewDocument(() => {
    const real = IDBFactory.prototype.open;
    window.failedOpens = 0;
    IDBFactory.prototype.open = function (name, version) {
      const fault = localStorage.getItem("ninefold-test-open-fault");
      if (name === "/save" && version !== undefined && fault) {
        const [how, count] = fault.split(":");
        if (count === "all" || window.failedOpens < Number(count)) {
          window.failedOpens++;
          if (how === "throws")
            throw new DOMException("the test refuses the open", "UnknownError");
          // A version below the database's: the request fails with a VersionError.
          return real.call(this, name, 1);
        }
      }
      return real.apply(this, arguments);
    };
  });
}

// Sets the fault for the site (null: none), from a page of the site.
export function setOpenFault(page, fault) {
  return page.evaluate((f) => {
    if (f === null)
      localStorage.removeItem("ninefold-test-open-fault");
    else
      localStorage.setItem("ninefold-test-open-fault", f);
  }, fault);
}

// The text of the note `id` on the page (null when there is none).
export function noteText(page, id) {
  return page.evaluate((i) => {
    const element = document.querySelector(`#notes [data-note="${i}"] p`);
    return element ? element.textContent : null;
  }, id);
}

// The store file as the game holds it in memory now, Base64 (the commits not yet in IndexedDB
// too); null when there is none.
export function fileInMemory(page) {
  return page.evaluate(() => {
    let bytes;
    try {
      bytes = FS.readFile("/save/prefs.sqlite");
    } catch (e) {
      return null;
    }
    let s = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  });
}
