// Starts the game in the page: the loading bar, the command line from the address, the saves
// kept in the browser's storage, fullscreen on the first tap, offline play, and a small hook
// (window.undercroft) that tests and tools read the running game through.
"use strict";

(function () {
  const DATA = "/data"; // the game's data folder; saves and stored settings live here
  const loading = document.getElementById("loading");
  const fill = loading.querySelector(".fill");
  const statusText = loading.querySelector(".status");
  const stopped = document.getElementById("stopped");

  const hook = {
    frames: 0,
    firstFrameMs: null, // performance.now() at the end of the first frame
    started: false,
    stopped: null, // {message, failed} once the game has stopped
    syncs: 0, // completed writes of the data folder to the browser's storage
    pendingSync: false,
    storage: "indexeddb", // or "memory" when the browser refuses its storage
  };
  window.undercroft = hook;

  function setProgress(fraction, text) {
    const pct = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = pct + "%";
    loading.setAttribute("aria-valuenow", String(pct));
    if (text) statusText.textContent = text;
  }

  // ?scene=2&seed=7&no-ads: the same options as the desktop command line.
  function argumentsFromAddress() {
    const args = [];
    const query = new URLSearchParams(location.search);
    for (const name of ["scene", "seed"]) {
      const v = query.get(name);
      if (v !== null && /^\d+$/.test(v)) args.push("--" + name, v);
    }
    if (query.has("no-ads")) args.push("--no-ads");
    return args;
  }

  // ---- Saves in IndexedDB ----------------------------------------------------------------
  // The game writes its files into an in-memory tree mounted from IndexedDB; after every frame
  // that changed the tree, the change is written back. An atomic save (temporary file, then a
  // rename) touches the folder, so watching the files' times sees every save.
  let syncing = false;
  let syncAgain = false;
  let lastStamp = 0;

  function folderStamp(FS, path) {
    let stamp = 0;
    for (const name of FS.readdir(path)) {
      if (name === "." || name === "..") continue;
      const child = path + "/" + name;
      const st = FS.stat(child);
      stamp = Math.max(stamp, st.mtime.getTime());
      if (FS.isDir(st.mode)) stamp = Math.max(stamp, folderStamp(FS, child));
    }
    return Math.max(stamp, FS.stat(path).mtime.getTime());
  }

  function persist() {
    if (hook.storage !== "indexeddb") return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    hook.pendingSync = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn("saves could not be written to the browser's storage:", err);
      else hook.syncs++;
      if (syncAgain) {
        syncAgain = false;
        persist();
      } else {
        hook.pendingSync = false;
      }
    });
  }

  function mountData() {
    const FS = Module.FS;
    FS.mkdir(DATA);
    try {
      FS.mount(Module.IDBFS, {}, DATA);
    } catch (e) {
      hook.storage = "memory";
      console.warn("no browser storage; saves last until the page closes:", e);
      return;
    }
    Module.addRunDependency("saves");
    FS.syncfs(true, (err) => {
      if (err) {
        hook.storage = "memory";
        console.warn("the browser's storage cannot be read; saves last until the page closes:", err);
      }
      lastStamp = folderStamp(FS, DATA);
      Module.removeRunDependency("saves");
    });
  }

  // ---- The module --------------------------------------------------------------------------
  // The window backs its picture at device pixels (crisp pixel art), but a 2.6-megapixel canvas
  // costs more to draw and composite than the picture gains on a phone-sized screen: two device
  // pixels per CSS pixel are plenty for a 270-line picture (it scales by 3 there). A screen
  // under 540 CSS pixels high (a phone held sideways) is backed at 540 lines: the picture
  // scales by 2 there and fills the height, and the page's pixelated scaling takes it the rest
  // of the way; each further line would cost every frame and show nothing the picture has.
  const realRatio = window.devicePixelRatio || 1;
  const pictureLines = 540;
  const cssHeight = () => document.getElementById("canvas").clientHeight || window.innerHeight || pictureLines;
  Object.defineProperty(window, "devicePixelRatio", {
    get: () => {
      const h = cssHeight();
      // Two lines to spare: the canvas's size is the CSS size times this, rounded down.
      return h < pictureLines ? Math.min(realRatio, (pictureLines + 2) / h) : Math.min(realRatio, 2);
    },
    configurable: true,
  });

  function stop(message, failed) {
    hook.stopped = { message, failed };
    loading.classList.add("done");
    stopped.querySelector(".message").textContent = message;
    stopped.hidden = false;
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: argumentsFromAddress(),
    preRun: [mountData],
    print: (text) => console.log(text),
    // The game's debug log goes to standard error too; only its failures are errors.
    printErr: (text) => (/^(error:|Aborted\()/.test(text) ? console.error(text) : console.warn(text)),
    // The bar: mostly the data package's download ("... (loaded/total)"), then the start-up
    // steps the runtime waits for (the code, the package unpacked, the saves read).
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) {
        load.data = Number(m[1]) / Number(m[2]);
        showLoad();
      }
    },
    monitorRunDependencies: (left) => {
      load.most = Math.max(load.most, left);
      load.left = left;
      showLoad();
    },
    onRuntimeInitialized: () => {
      hook.started = true;
    },
    onGameStopped: (message, failed) => stop(message, failed),
    onAbort: (what) => stop("The game stopped: " + what, true),
    postMainLoop: () => {
      hook.frames++;
      if (hook.firstFrameMs === null) {
        hook.firstFrameMs = performance.now();
        loading.classList.add("done");
        // SDL sizes its window from the canvas's CSS size when the window resizes.
        window.dispatchEvent(new Event("resize"));
      }
      if (hook.storage === "indexeddb") {
        const stamp = folderStamp(Module.FS, DATA);
        if (stamp !== lastStamp) {
          lastStamp = stamp;
          persist();
        }
      }
    },
  };
  const load = { data: 0, most: 0, left: 0 };
  function showLoad() {
    const steps = load.most ? (load.most - load.left) / load.most : 0;
    setProgress(0.05 + 0.75 * load.data + 0.2 * steps, load.most && !load.left ? "Starting…" : "Loading the dungeon…");
  }
  setProgress(0.05, "Loading…");

  // A tab closed or sent to the background right after a save still gets it written.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden" && hook.started) persist();
  });

  stopped.querySelector("button").addEventListener("click", () => location.reload());

  // ---- Fullscreen on the first tap ---------------------------------------------------------
  // Browsers allow fullscreen and the orientation lock only from a user's gesture.
  function goFullscreen() {
    document.removeEventListener("pointerdown", goFullscreen, true);
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen && document.fullscreenEnabled) {
      root.requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
    }
    Module.canvas.focus();
  }
  document.addEventListener("pointerdown", goFullscreen, true);

  // ---- Test and tool hook -----------------------------------------------------------------
  /** The running scene's state, as the desktop's --dump writes it. */
  hook.state = () => JSON.parse(Module.UTF8ToString(Module._uc_web_state()));
  /**
   * Cheap to poll: {frame, time, scene, settings, entity}, the entity being the first active one
   * tagged `which`, or carrying a component of the type named in "type:GameManager".
   */
  hook.probe = (which) => JSON.parse(Module.UTF8ToString(Module.ccall("uc_web_probe", "number", ["string"], [which || ""])));
  /** Writes a stored setting through the game's own store (as the game does). */
  hook.setSetting = (key, value) => Module.ccall("uc_web_set_setting", null, ["string", "number"], [key, value]);
  /** The files of the data folder: name -> size in bytes. */
  hook.files = () => {
    const out = {};
    for (const name of Module.FS.readdir(DATA)) {
      if (name === "." || name === "..") continue;
      out[name] = Module.FS.stat(DATA + "/" + name).size;
    }
    return out;
  };

  // ---- Offline -----------------------------------------------------------------------------
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("offline play is unavailable:", e));
    });
  }
})();
