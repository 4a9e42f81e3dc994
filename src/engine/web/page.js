// The page's side of the browser build: the program's arguments from the address, the profile folder kept in
// the browser's storage (IndexedDB), sound and fullscreen on the first tap, problems shown on the page, and
// the report a scripted run sends back to the server that asked for it.
//
// Address parameters: seed=N, mute, dev, verbose, frames=N, input=URL (an input script, fetched before the start),
// steps=N (a scripted run plays N frames per animation frame) and report=URL (POST the end of the run there: status, summary, trace, a PNG of the canvas, timings).

var hoopduelPage = (function () {
  var query = new URLSearchParams(location.search);
  var problem = document.getElementById('problem');
  var loading = document.getElementById('loading');
  var syncing = false, syncAgain = false, syncsDone = 0, syncsFailed = 0, idleWaiters = [];
  var profileFound = false, firstFrameMs = null, frames = 0, workMs = 0, workMaxMs = 0, framesSince = null;
  var runtimeReadyMs = null;  // the wasm compiled and the data unpacked, just before main()
  var frameTimes = [];  // when each animation frame ended, ms since the page started loading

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
      }
      if (syncAgain) { syncAgain = false; syncProfile(); return; }
      if (!syncing) idleWaiters.splice(0).forEach(function (f) { f(); });
    });
  }

  // Browsers keep sound off and refuse fullscreen until the player touches the page.
  function firstTap() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== 'running') audio.resume();
    var root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen && navigator.userActivation &&
        navigator.userActivation.isActive) {
      root.requestFullscreen({navigationUI: 'hide'}).then(function () {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
      }).catch(function () {});
    }
    if (document.fullscreenElement && (!audio || audio.state === 'running'))
      ['pointerdown', 'pointerup', 'touchend', 'keydown'].forEach(function (e) { removeEventListener(e, firstTap, true); });
  }
  ['pointerdown', 'pointerup', 'touchend', 'keydown'].forEach(function (e) { addEventListener(e, firstTap, true); });

  function frameDone(ms) {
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
    var trace = FS.analyzePath('/trace.jsonl').exists ? FS.readFile('/trace.jsonl', {encoding: 'utf8'}) : '';
    var seconds = (performance.now() - framesSince) / 1000;
    whenSynced(function () {
      fetch(report, {method: 'POST', headers: {'Content-Type': 'application/json'}, body: JSON.stringify({
        status: status, summary: JSON.parse(summary), profileFound: profileFound, trace: trace, screenshot: shot,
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
    ['mute', 'dev', 'verbose'].forEach(function (flag) { if (query.has(flag)) args.push('--' + flag); });
    if (query.has('input')) args.push('--input', '/input.txt');
    if (query.has('report')) args.push('--trace', '/trace.jsonl');
    return args;
  }

  function prepareFiles() {
    FS.mkdir('/profile');
    FS.mount(IDBFS, {}, '/profile');
    addRunDependency('profile');
    FS.syncfs(true, function (err) {
      if (err) show('Your saved progress could not be read from this browser (' + (err.message || err) + ').');
      profileFound = FS.analyzePath('/profile/profile.db').exists;
      removeRunDependency('profile');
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

  // A reported run sends the program's output along, for whoever reads the report.
  function output(line) {
    console.log(line);
    if (query.has('report')) navigator.sendBeacon('/log', line);
  }
  addEventListener('error', function (e) { output('page error: ' + e.message); });

  Module.print = output;
  Module.printErr = output;
  Module.canvas = document.getElementById('canvas');
  Module.arguments = argumentsFromAddress();
  Module.preRun = (Module.preRun || []).concat([prepareFiles]);
  Module.setStatus = function () {};
  Module.onRuntimeInitialized = function () { runtimeReadyMs = performance.now(); };
  Module.onAbort = function (what) { output('abort: ' + what); show('The game stopped: ' + what); };
  var steps = Math.min(20, Math.max(1, parseInt(query.get('steps'), 10) || 1));
  // framesShown: for a test that drives the page from outside and times its touches by the frames.
  return {syncProfile: syncProfile, frameDone: frameDone, ended: ended, steps: steps,
          framesShown: function () { return frames; }};
})();
Module.hoopduelPage = hoopduelPage;
