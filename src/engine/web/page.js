// The page's side of the browser build: the program's arguments from the address, the profile folder kept in
// the browser's storage (IndexedDB) and held by one tab at a time, sound and fullscreen on the first tap, sound
// off while the page is hidden, whether the page is away (hidden, or a phone held upright) or on a touch-only
// device, the offline copy of the game, problems shown on the page, and the report a scripted run sends back
// to the server that asked for it.
//
// Address parameters: seed=N, mute, dev, verbose, frames=N, server=ws://HOST:PORT (the ONLINE screen's server,
// kept for later visits; by default the page's own host), input=URL (an input script, fetched before the start),
// steps=N (a scripted run plays N frames per animation frame), log (send the program's output to /log, as a
// reported run does) and report=URL (POST the end of the run there: status, summary, trace, the recording with every step's state fingerprint, a PNG of the canvas, timings).

var hoopduelPage = (function () {
  var query = new URLSearchParams(location.search);
  var problem = document.getElementById('problem');
  var loading = document.getElementById('loading');
  var cover = document.getElementById('elsewhere');  // the profile is open in another tab
  var syncing = false, syncAgain = false, syncsDone = 0, syncsFailed = 0, idleWaiters = [];
  var profileFound = false, firstFrameMs = null, frames = 0, workMs = 0, workMaxMs = 0, framesSince = null;
  var runtimeReadyMs = null;  // the wasm compiled and the data unpacked, just before main()
  var frameTimes = [];  // when each animation frame ended, ms since the page started loading
  var upright = matchMedia('(orientation: portrait) and (pointer: coarse)');
  var hiddenSinceAsked = false, persistenceAsked = false;
  var awayBefore = false, standingStill = false;  // the game asks once a frame; away twice running, it stands

  function show(text) {
    problem.textContent = text;
    problem.style.display = 'block';
  }

  function whenSynced(callback) {
    if (!syncing) callback(); else idleWaiters.push(callback);
  }

  function syncProfile() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        syncsFailed++;
        // Kept on screen until a later copy lands: the player must know the progress is not stored yet.
        show('Your progress could not be saved in this browser (' + (err.message || err) + '). Trying again\u2026');
        console.error('profile sync failed', err);
        setTimeout(syncProfile, 2000);
      } else {
        syncsDone++;
        problem.style.display = 'none';
        askToPersist();
      }
      if (syncAgain) { syncAgain = false; syncProfile(); return; }
      if (!syncing) idleWaiters.splice(0).forEach(function (f) { f(); });
    });
  }

  // The profile now holds something to lose: the browser is asked once not to clear it when space runs short.
  function askToPersist() {
    if (persistenceAsked || !navigator.storage || !navigator.storage.persist) return;
    persistenceAsked = true;
    navigator.storage.persisted().then(function (kept) { return kept || navigator.storage.persist(); })
      .catch(function () {});
  }

  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }

  // A hidden page is silent; the sound comes back with the page, once the first tap has allowed it.
  var soundAllowed = false;
  document.addEventListener('visibilitychange', function () {
    var audio = audioContext();
    if (document.hidden) hiddenSinceAsked = true;
    if (!audio) return;
    if (document.hidden) audio.suspend();
    else if (soundAllowed) audio.resume();
  });

  // Hidden, or a phone held upright behind the prompt to turn it: the game stands still. A page hidden and shown
  // again between two frames was away all the same.
  function away() {
    var now = document.hidden || upright.matches || hiddenSinceAsked;
    hiddenSinceAsked = false;
    standingStill = now && awayBefore;
    awayBefore = now;
    return now;
  }

  // A touch screen and no mouse or keyboard to speak of: the screens tell the on-screen buttons.
  function touchOnly() {
    return matchMedia('(any-pointer: coarse)').matches && !matchMedia('(any-pointer: fine)').matches;
  }

  // The settings' switch: called in the frame of the tap that flipped it, while the tap still counts as the
  // player's gesture, so the browser grants it on that tap.
  function enterFullscreen() {
    var root = document.documentElement;
    if (!root.requestFullscreen) return;
    root.requestFullscreen({navigationUI: 'hide'}).then(function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    }).catch(function () {});
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    else enterFullscreen();
  }

  // Browsers keep sound off and refuse fullscreen until the player touches the page.
  // Fullscreen is asked for once, on the first event that lets it: asking again on later taps would spend the
  // gesture the settings' switch needs, and undo a player's choice to leave it.
  var fullscreenAsked = false;
  function firstTap() {
    var audio = audioContext();
    soundAllowed = true;
    if (audio && audio.state !== 'running' && !document.hidden) audio.resume();
    if (!fullscreenAsked && navigator.userActivation && navigator.userActivation.isActive) {
      fullscreenAsked = true;
      if (!document.fullscreenElement) enterFullscreen();
    }
    if (fullscreenAsked && (!audio || audio.state === 'running'))
      ['pointerdown', 'pointerup', 'touchend', 'keydown'].forEach(function (e) { removeEventListener(e, firstTap, true); });
  }
  ['pointerdown', 'pointerup', 'touchend', 'keydown'].forEach(function (e) { addEventListener(e, firstTap, true); });

  // Counts the frames the game played; those it stood still for are not shown.
  function frameDone(ms) {
    if (standingStill) return;
    if (firstFrameMs === null) {
      firstFrameMs = performance.now();
      framesSince = firstFrameMs;
      loading.style.display = 'none';
    }
    frames++;
    frameTimes.push(Math.round(performance.now() * 10) / 10);
    workMs += ms;
    workMaxMs = Math.max(workMaxMs, ms);
  }

  function ended(status, summary) {
    var report = query.get('report');
    if (status !== 0) show('The game stopped (status ' + status + '). Reload the page to play again.');
    if (!report) return;
    var shot = Module.canvas.toDataURL('image/png');
    var text = function (path) { return FS.analyzePath(path).exists ? FS.readFile(path, {encoding: 'utf8'}) : ''; };
    var trace = text('/trace.jsonl'), record = text('/record.jsonl');
    var seconds = (performance.now() - framesSince) / 1000;
    whenSynced(function () {
      fetch(report, {method: 'POST', headers: {'Content-Type': 'application/json'}, body: JSON.stringify({
        status: status, summary: JSON.parse(summary), profileFound: profileFound, trace: trace, record: record, screenshot: shot,
        runtimeReadyMs: runtimeReadyMs, firstFrameMs: firstFrameMs, frames: frames, seconds: seconds, fps: (frames - 1) / seconds,
        frameWorkMeanMs: workMs / frames, frameWorkMaxMs: workMaxMs, frameTimes: frameTimes,
        syncsDone: syncsDone, syncsFailed: syncsFailed, problem: problem.style.display === 'block' ? problem.textContent : ''
      })});
    });
  }

  function argumentsFromAddress() {
    var args = ['--config', '/assets', '--profile', '/profile'];
    if (query.has('seed')) args.push('--seed', query.get('seed'));
    if (query.has('frames')) args.push('--frames', query.get('frames'));
    if (query.has('server')) args.push('--server', query.get('server'));
    ['mute', 'dev', 'verbose'].forEach(function (flag) { if (query.has(flag)) args.push('--' + flag); });
    if (query.has('input')) args.push('--input', '/input.txt');
    if (query.has('report')) args.push('--trace', '/trace.jsonl', '--record', '/record.jsonl');
    return args;
  }

  // Two tabs on one profile would each write back their own copy and undo the other's coins: the profile
  // belongs to the tab that holds its lock for as long as it is open. A second tab says so, touches nothing,
  // and starts once the first one is closed.
  function withProfileLock(start) {
    if (!navigator.locks) { start(); return; }
    var name = 'hoopduel-profile';
    var held = function (lock) {
      if (!lock) return null;
      cover.style.display = 'none';
      start();
      return new Promise(function () {});  // kept until the page goes
    };
    navigator.locks.request(name, {ifAvailable: true}, function (lock) {
      if (lock) return held(lock);
      cover.style.display = 'flex';
      loading.style.display = 'none';
      navigator.locks.request(name, held);
      return null;
    });
  }
  function loadProfile() {
    FS.syncfs(true, function (err) {
      if (err) show('Your saved progress could not be read from this browser (' + (err.message || err) + ').');
      profileFound = FS.analyzePath('/profile/profile.db').exists;
      removeRunDependency('profile');
    });
  }

  function prepareFiles() {
    FS.mkdir('/profile');
    FS.mount(IDBFS, {}, '/profile');
    addRunDependency('profile');
    withProfileLock(function () {
      loading.style.display = 'flex';
      loadProfile();
    });
    if (!query.has('input')) return;
    addRunDependency('input');
    fetch(query.get('input')).then(function (r) {
      if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
      return r.text();
    }).then(function (text) {
      FS.writeFile('/input.txt', text);
    }).catch(function (err) {
      show('The input script ' + query.get('input') + ' could not be loaded: ' + err.message);
    }).finally(function () { removeRunDependency('input'); });
  }

  // A reported or logged run sends the program's output along, for whoever reads it.
  function output(line) {
    console.log(line);
    if (query.has('report') || query.has('log')) navigator.sendBeacon('/log', line);
  }
  addEventListener('error', function (e) { output('page error: ' + e.message); });

  Module.print = output;
  Module.printErr = output;
  Module.canvas = document.getElementById('canvas');
  Module.arguments = argumentsFromAddress();
  // As soon as the script has asked for the program, while it still downloads and compiles: the profile is
  // read from the browser's storage meanwhile, and SDL's sound finds an audio context made (made by SDL itself,
  // it held back the first frame by a tenth of a second; the first tap resumes it as it would SDL's own).
  Module.preInit = [prepareFiles, function () {
    if (typeof AudioContext !== 'undefined') Module.SDL2 = {audioContext: new AudioContext()};
  }];
  Module.onRuntimeInitialized = function () { runtimeReadyMs = performance.now(); };
  Module.onAbort = function (what) { output('abort: ' + what); show('The game stopped: ' + what); };
  var steps = Math.min(20, Math.max(1, parseInt(query.get('steps'), 10) || 1));
  // The offline copy: the game's files kept by a service worker under this build's version.
  if (navigator.serviceWorker && !query.has('report'))
    navigator.serviceWorker.register('service-worker.js').catch(function (err) {
      console.warn('no offline copy:', err.message || err);
    });
  // framesShown: for a test that drives the page from outside and times its touches by the frames.
  return {syncProfile: syncProfile, frameDone: frameDone, ended: ended, steps: steps, away: away,
          touchOnly: touchOnly, toggleFullscreen: toggleFullscreen,
          framesShown: function () { return frames; }};
})();
Module.hoopduelPage = hoopduelPage;
