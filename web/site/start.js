// Ninefold's page: starts the game once this tab may own the save, and keeps the page out of the
// game's way (no scrolling, zooming or long-press menus; full screen on the first tap).
//
// One tab at a time: the game takes the browser's lock "ninefold-save" (Web Locks) before it
// starts, and holds it while the tab lives (without Web Locks, a lease: tab_lease.js). A second
// tab says that the game is open elsewhere and waits; it starts by itself once the other tab is
// closed. Two tabs never write one save.
"use strict";
(function () {
  var notice = document.getElementById("notice");
  var noticeText = document.getElementById("notice-text");
  var noticeFill = document.getElementById("notice-fill");

  function say(text, isMessage) {
    noticeText.textContent = text;
    notice.classList.toggle("message", !!isMessage);
    notice.classList.remove("gone");
  }

  // The few flags a page address may carry: ?seed=7&clock=2027-01-02%2013:05:09&scene=GameScreen
  // &log-level=debug&offline (the desktop game's flags of the same names). Each value goes with
  // its flag in one argument (--seed=7), so no value can pass for a flag of its own; the game
  // leaves out what it refuses and says so on the page.
  function gameArguments() {
    var args = [];
    var query = new URLSearchParams(window.location.search);
    ["seed", "clock", "scene", "log-level"].forEach(function (name) {
      var value = query.get(name);
      if (value !== null && value !== "")
        args.push("--" + name + "=" + value);
    });
    if (query.has("offline"))
      args.push("--offline");
    return args;
  }

  // This build's names of the game's files (files.js, written when the site is assembled).
  var files = window.ninefoldFiles || {};
  function located(name) {
    return Object.prototype.hasOwnProperty.call(files, name) ? files[name] : name;
  }

  function startGame() {
    say("Loading…");
    var canvas = document.getElementById("canvas");
    window.Module = {
      canvas: canvas,
      arguments: gameArguments(),
      locateFile: function (path, prefix) {
        return (prefix || "") + located(path);
      },
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      onRuntimeInitialized: function () {
        notice.classList.add("gone");
        canvas.focus();
      },
      // Every package of the game's resources has arrived (web/packages.js): what the page has
      // not fetched may now be copied for offline play without crossing the link beside them.
      ninefoldAllArrived: function () {
        offlineCopy.gameArrived();
      },
      onAbort: function (what) {
        say("Ninefold stopped: " + what + ". Reload the page to play again.", true);
      },
      ninefoldEnded: function () {
        say("Ninefold has ended. Reload the page to play again.", true);
      },
      // What the game's page says to the player while it waits for something (web/pre.js).
      ninefoldSay: function (text) {
        say(text, true);
      },
      // What the game waits for to arrive, and how much of it has (web/packages.js).
      ninefoldProgress: function (text, fraction) {
        say(text);
        noticeFill.style.width = Math.round(100 * Math.min(1, fraction)) + "%";
      },
      ninefoldProgressDone: function () {
        notice.classList.add("gone");
      }
    };
    var script = document.createElement("script");
    script.src = located("ninefold.js");
    script.onerror = function () {
      say("Ninefold could not be loaded. Check the connection and reload the page.", true);
    };
    offlineCopy.whenWatched(function () {
      document.body.appendChild(script);
    });
  }

  if (!window.WebAssembly) {
    say("This browser cannot play Ninefold: it has no WebAssembly.", true);
    return;
  }

  // The saved game should outlive the browser's clean-ups of storage.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then(function (already) {
      if (!already)
        return navigator.storage.persist();
    }).catch(function () {});
  }

  // Offline play after the first visit, from one download of each file: the service worker
  // (sw.js) keeps a copy of what it passes on to the page. On a first visit the page waits for the
  // new worker to take it over before it asks for the game's files (a moment: the worker is
  // small), so that they cross the network once; once the page is loaded and the game has
  // arrived, it asks the worker to complete the copy in the background.
  var offlineCopy = (function () {
    var WAIT_MS = 3000;  // a worker slower than this to take over is not waited for
    var watched = [];
    var isWatched = !("serviceWorker" in navigator);
    var left = 2;        // the page loaded, the game and all its packages arrived
    function watchedNow() {
      if (isWatched)
        return;
      isWatched = true;
      watched.splice(0).forEach(function (then) { then(); });
    }
    function arrived() {
      if (--left > 0 || !("serviceWorker" in navigator))
        return;
      navigator.serviceWorker.ready.then(function (registration) {
        if (registration.active)
          registration.active.postMessage({ ninefold: "complete-copy" });
      });
    }
    if ("serviceWorker" in navigator) {
      navigator.serviceWorker.register("sw.js").then(function (registration) {
        // Taken over already, or a worker is running that this page went past (a reload that
        // skips it): nothing to wait for.
        if (navigator.serviceWorker.controller || registration.active) {
          watchedNow();
          return;
        }
        navigator.serviceWorker.addEventListener("controllerchange", watchedNow);
        setTimeout(watchedNow, WAIT_MS);
      }).catch(function (error) {
        console.warn("[warning] Offline play is not available: " + error);
        watchedNow();
      });
      window.addEventListener("load", arrived);
    }
    return {
      // Runs `then` once the page's fetches pass through the service worker (or at once where
      // there is none to wait for).
      whenWatched: function (then) {
        if (isWatched)
          then();
        else
          watched.push(then);
      },
      gameArrived: arrived
    };
  })();

  // Full screen on the first tap, where the browser allows it (not in an installed app, which
  // has the whole screen already).
  var standalone = window.matchMedia && window.matchMedia("(display-mode: standalone)").matches;
  function goFullScreen(event) {
    if (event.pointerType !== "touch")
      return;
    window.removeEventListener("pointerup", goFullScreen, true);
    var root = document.documentElement;
    if (standalone || document.fullscreenElement || !root.requestFullscreen)
      return;
    root.requestFullscreen({ navigationUI: "hide" }).catch(function () {});
  }
  window.addEventListener("pointerup", goFullScreen, true);

  // No long-press menu, pinch or double-tap zoom on the game (touch-action covers most browsers;
  // these cover the rest).
  document.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });
  document.addEventListener("dblclick", function (e) { e.preventDefault(); }, { passive: false });

  if (!navigator.locks || !navigator.locks.request) {
    // No Web Locks (a page over plain http from another machine, or an old browser): a lease on
    // the save in IndexedDB gives it to one tab (tab_lease.js).
    var lease = document.createElement("script");
    lease.src = "tab_lease.js";
    lease.onload = function () { window.ninefoldLease.hold(startGame, say); };
    lease.onerror = function () {
      say("Ninefold could not be loaded. Check the connection and reload the page.", true);
    };
    document.body.appendChild(lease);
    return;
  }
  var started = false;
  function holdAndStart() {
    started = true;
    startGame();
    // The lock is held for as long as this tab lives.
    return new Promise(function () {});
  }
  navigator.locks.request("ninefold-save", { ifAvailable: true }, function (lock) {
    if (lock)
      return holdAndStart();
    say("Ninefold is already open in another tab or window. Close it there to play here; " +
        "this tab starts by itself once it is closed.", true);
    navigator.locks.request("ninefold-save", function () {
      if (!started)
        return holdAndStart();
    });
  });
})();
