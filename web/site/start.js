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

  function startGame() {
    say("Loading…");
    var canvas = document.getElementById("canvas");
    window.Module = {
      canvas: canvas,
      arguments: gameArguments(),
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      onRuntimeInitialized: function () {
        notice.classList.add("gone");
        canvas.focus();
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
    script.src = "ninefold.js";
    script.onerror = function () {
      say("Ninefold could not be loaded. Check the connection and reload the page.", true);
    };
    document.body.appendChild(script);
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

  // Offline play after the first visit.
  if ("serviceWorker" in navigator) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (error) {
        console.warn("[warning] Offline play is not available: " + error);
      });
    });
  }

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
