// One tab at a time where the browser has no Web Locks (a page over plain http from another
// machine, as a phone on the same network opens it; start.js loads this file only then): a lease
// on the save, kept in IndexedDB, gives the save to one tab.
//
// The lease is one record, { tab, until }, changed only inside IndexedDB transactions, which the
// browser runs one after another across tabs: a tab takes it only where it is free, and only one
// tab can find it so. The tab that holds it renews it every RENEW_MS and, before every copy of the
// save to IndexedDB, once more (Module.ninefoldSaveGuard): a copy goes only while the lease is its
// own. A second tab says that the game is open elsewhere, runs nothing and looks again every
// LOOK_MS. It takes the lease when it is free: let go by its tab (closed, or gone to another page:
// a message on the BroadcastChannel "ninefold-save" says so at once), or not renewed for LEASE_MS
// (its tab was killed, or stopped) and its tab does not answer when asked whether it lives (a tab
// in the background whose timers the browser slows still answers). A tab that finds the lease
// taken from it (it was stopped past its lease) copies nothing more and says so.
"use strict";
(function () {
  var DATABASE = "ninefold-tabs", STORE = "lease", KEY = "save";
  var LEASE_MS = 8000;   // a lease not renewed for this long is free, unless its tab answers
  var RENEW_MS = 2000;   // how often the tab that holds the lease renews it
  var LOOK_MS = 1000;    // how often a waiting tab looks whether it is free
  var ANSWER_MS = 1000;  // how long a tab that asks whether the holder lives waits for the answer

  var me = Date.now().toString(36) + "-" + Math.random().toString(36).slice(2, 10);
  // This tab's name before a reload: its own lease of then is free once nobody answers for it.
  var before = null;
  try {
    before = sessionStorage.getItem("ninefold-tab");
    sessionStorage.setItem("ninefold-tab", me);
  } catch (e) {}
  var channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("ninefold-save") : null;

  var connection = null;
  function open(done) {
    if (connection)
      return done(null, connection);
    var request;
    try {
      request = indexedDB.open(DATABASE, 1);
    } catch (e) {
      return done(e);
    }
    request.onupgradeneeded = function () {
      request.result.createObjectStore(STORE);
    };
    request.onsuccess = function () {
      var db = request.result;
      db.onclose = db.onversionchange = function () {
        db.close();
        if (connection === db)
          connection = null;
      };
      connection = db;
      done(null, db);
    };
    request.onerror = function (event) {
      event.preventDefault();
      done(request.error || new Error("IndexedDB refused the connection"));
    };
  }
  function dropConnection() {
    if (connection) {
      try {
        connection.close();
      } catch (e) {}
    }
    connection = null;
  }

  // One transaction on the lease: decide(record) returns { verdict, put: record } or
  // { verdict, remove: true } or { verdict }; done(error, verdict) once it has completed.
  function change(decide, done) {
    open(function (error, db) {
      if (error)
        return done(error);
      var transaction, verdict;
      try {
        transaction = db.transaction(STORE, "readwrite");
        var store = transaction.objectStore(STORE);
        var get = store.get(KEY);
        get.onsuccess = function () {
          var outcome = decide(get.result || null);
          verdict = outcome.verdict;
          if (outcome.put)
            store.put(outcome.put, KEY);
          else if (outcome.remove)
            store.delete(KEY);
        };
      } catch (e) {
        dropConnection();
        return done(e);
      }
      transaction.oncomplete = function () {
        done(null, verdict);
      };
      transaction.onabort = function () {
        dropConnection();
        done(transaction.error || new Error("the lease could not be read"));
      };
    });
  }

  var holding = false;  // this tab has the lease
  var lost = false;     // it had it, and another tab took it
  var renewedAt = 0;
  var heartbeat = null;

  // Renews this tab's lease; done(true) while it is still this tab's.
  function renew(done) {
    // A tab that has let the save go (it is leaving) writes nothing more: the next may have read
    // the save already.
    if (lost || letGo)
      return done(false);
    change(function (record) {
      if (record && record.tab !== me)
        return { verdict: false };
      return { verdict: true, put: { tab: me, until: Date.now() + LEASE_MS } };
    }, function (error, mine) {
      if (error) {
        // Not known now: the lease holds as long as the last renewal lasts.
        return done(!lost && Date.now() - renewedAt < LEASE_MS - RENEW_MS);
      }
      if (mine) {
        renewedAt = Date.now();
        return done(true);
      }
      loseIt();
      done(false);
    });
  }

  function loseIt() {
    if (lost)
      return;
    lost = true;
    holding = false;
    clearInterval(heartbeat);
    console.warn("[warning] Saved game: Ninefold was opened in another tab, which keeps the save " +
                 "now; this tab saves nothing more");
    var storage = window.Module && window.Module.ninefoldStorage;
    if (storage && storage.stop)
      storage.stop();
    if (window.ninefoldNotes) {
      window.ninefoldNotes.show("save-other-tab", "Ninefold was opened in another tab or window, " +
        "which plays your saved game now. This tab saves nothing more: close it, or reload it to " +
        "play here once the other one is closed.",
        { actions: [{ label: "Reload", run: function () { window.location.reload(); } }] });
    }
  }

  // --- waiting for the lease
  var released = {};  // tabs that said they let the save go
  var asked = null;   // { tab, at }: the holder this tab asked whether it lives, and when
  var looking = false;
  var lookTimer = null;
  var started = null;  // what starts the game, once the lease is this tab's
  var say = null;
  var saidWaiting = false;

  function look() {
    if (holding || lost || looking || !started)
      return;
    clearTimeout(lookTimer);
    looking = true;
    var now = Date.now();
    var ask = null;
    change(function (record) {
      var free = !record || record.tab === me || released[record.tab] === true;
      if (!free && (record.until < now || record.tab === before)) {
        // Not renewed (or this tab's own before a reload): free unless its tab answers.
        if (!channel)
          free = true;
        else if (asked && asked.tab === record.tab && now - asked.at >= ANSWER_MS)
          free = true;
        else if (!asked || asked.tab !== record.tab)
          ask = record.tab;
      } else if (!free) {
        asked = null;
      }
      if (free)
        return { verdict: true, put: { tab: me, until: now + LEASE_MS } };
      return { verdict: false };
    }, function (error, mine) {
      looking = false;
      if (error) {
        // Without a lease to keep (IndexedDB refused), the save cannot be written either.
        console.warn("[warning] The lease on the save cannot be kept (" + error + "); this tab " +
                     "starts without it");
        return begin(false);
      }
      if (mine)
        return begin(true);
      if (ask !== null) {
        asked = { tab: ask, at: now };
        channel.postMessage({ ask: ask });
      }
      if (!saidWaiting) {
        saidWaiting = true;
        say("Ninefold is already open in another tab or window. Close it there to play here; " +
            "this tab starts by itself once it is closed.", true);
      }
      lookTimer = setTimeout(look, LOOK_MS);
    });
  }

  function begin(withLease) {
    var start = started;
    started = null;
    if (withLease) {
      holding = true;
      renewedAt = Date.now();
      heartbeat = setInterval(function () { renew(function () {}); }, RENEW_MS);
    }
    start();
    if (withLease)
      window.Module.ninefoldSaveGuard = renew;
  }

  if (channel) {
    channel.onmessage = function (event) {
      var message = event.data || {};
      // No transaction is begun here: a page the browser has frozen may still be handed its
      // messages, and a transaction it began then would wait, with every other tab's, until it
      // thaws. The heartbeat renews.
      if (message.ask === me && holding)
        channel.postMessage({ alive: me });
      if (message.alive && asked && asked.tab === message.alive)
        asked = null;  // it lives: asked again once its lease has run out once more
      if (message.released) {
        released[message.released] = true;
        look();
      }
    };
  }

  // A tab that goes lets the save go at once; one that comes back from the browser's page cache
  // starts over.
  var letGo = false;
  window.addEventListener("pagehide", function () {
    if (!holding)
      return;
    holding = false;
    letGo = true;
    clearInterval(heartbeat);
    if (channel)
      channel.postMessage({ released: me });
    change(function (record) {
      return record && record.tab === me ? { verdict: true, remove: true } : { verdict: false };
    }, function () {});
  });
  window.addEventListener("pageshow", function (event) {
    if (event.persisted && letGo)
      window.location.reload();
  });
  // Back from the background or from being frozen: whether the lease is still this tab's is
  // known at once.
  document.addEventListener("visibilitychange", function () {
    if (holding && document.visibilityState === "visible")
      renew(function () {});
  });
  document.addEventListener("resume", function () {
    if (holding)
      renew(function () {});
  });

  window.ninefoldLease = {
    // Starts the game (`start`) once this tab holds the lease; `tell(text, isMessage)` says on the
    // page that it waits meanwhile.
    hold: function (start, tell) {
      if (!window.indexedDB) {
        start();
        return;
      }
      started = start;
      say = tell;
      look();
    }
  };
})();
