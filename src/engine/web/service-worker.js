// The offline copy of the game: every file of one build, kept in a cache named after the build's version, and
// answered from there, so a reload plays with the server gone. A new build is a new worker with a new cache;
// once it takes over, the old caches are deleted. scripts/pack-web-site fills in the version and the files.
var version = '@VERSION@';
var files = @FILES@;
var cacheName = 'hoopduel-' + version;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    return cache.addAll(files);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('hoopduel-') === 0 && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page's address carries its parameters (?seed=1): the game's files are the same whatever they say.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(request, {ignoreSearch: true});
  }).then(function (kept) { return kept || fetch(request); }));
});
