// Keeps every file of the game in the browser after the first visit, so it starts and plays
// offline. The build writes the file list and a build id into this file: a new build is a new
// service worker, which fills a new cache and drops the old one once it takes over.
"use strict";

const BUILD = "@BUILD_ID@";
const FILES = ["./", @FILES@];
const CACHE = "undercroft-" + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // "no-cache": revalidate with the server, so a stale HTTP cache cannot mix two builds.
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("undercroft-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

// Cache first: the files of one build never change. The address's query (?scene=2) does not
// name another file.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))),
  );
});
