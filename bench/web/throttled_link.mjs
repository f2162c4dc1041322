// A phone's link for the web benchmarks: a TCP relay on this machine in front of the site's server
// that sends everything the server answers through one shared link of a given bit rate (all the
// browser's connections take turns on it, a slice at a time, as they share a phone's radio), and
// holds every request for a given latency before it reaches the server, so that each response
// starts that long after its request. It keeps a log of every response it carried (path, status,
// bytes on the wire, encoding, when it started and ended) and can be cut off (offline).
//
//   const link = await throttledLink({ upstreamPort, bitsPerSecond: 9e6, latencyMs: 40 });
//   link.url, link.responses, link.bytesBefore(epochMs), link.idleSince(), link.offline = true,
//   await link.close()
import { createServer, connect } from "node:net";

const SLICE = 16 * 1024;  // bytes one connection sends before the next one's turn

// Reads the responses out of one connection's stream from the server (HTTP/1.1, one at a time,
// in the order of the requests): status, headers and where each ends.
class ResponseReader {
  constructor(requests, onResponse) {
    this.requests = requests;  // the requests of this connection not answered yet, in order
    this.onResponse = onResponse;
    this.head = Buffer.alloc(0);
    this.current = null;  // the response whose body is being read
  }

  feed(chunk, now) {
    let at = 0;
    while (at < chunk.length) {
      if (this.current) {
        const take = Math.min(this.current.left, chunk.length - at);
        this.current.left -= take;
        this.current.bytes += take;
        at += take;
        if (this.current.left === 0)
          this.finish(now);
        continue;
      }
      this.head = Buffer.concat([this.head, chunk.subarray(at)]);
      at = chunk.length;
      const end = this.head.indexOf("\r\n\r\n");
      if (end < 0)
        break;
      const text = this.head.subarray(0, end).toString("latin1");
      const rest = this.head.subarray(end + 4);
      this.head = Buffer.alloc(0);
      const lines = text.split("\r\n");
      const status = Number((/^HTTP\/1\.[01] (\d{3})/.exec(lines[0]) || [0, 0])[1]);
      const headers = {};
      for (const line of lines.slice(1)) {
        const colon = line.indexOf(":");
        if (colon > 0)
          headers[line.slice(0, colon).trim().toLowerCase()] = line.slice(colon + 1).trim();
      }
      const request = this.requests.shift() || { method: "GET", path: "?", at: now };
      const bodyless = request.method === "HEAD" || status === 304 || status === 204 || status < 200;
      this.current = {
        path: request.path, method: request.method, status, requested: request.at, started: now,
        encoding: headers["content-encoding"] || "", type: headers["content-type"] || "",
        cacheControl: headers["cache-control"] || "",
        bytes: end + 4, left: bodyless ? 0 : Number(headers["content-length"] || 0),
      };
      if (this.current.left === 0)
        this.finish(now);
      if (rest.length)
        this.feed(rest, now);
      break;
    }
  }

  finish(now) {
    this.current.ended = now;
    this.onResponse(this.current);
    this.current = null;
  }
}

export function throttledLink({ upstreamPort, bitsPerSecond, latencyMs, host = "127.0.0.1" }) {
  const bytesPerMs = bitsPerSecond / 8 / 1000;
  const senders = [];  // connections with bytes waiting for the link, in turn order
  let turn = 0;
  let linkFree = 0;  // performance.now() when the link has sent what it was given
  let timer = null;
  let lastActivity = Date.now();
  const sockets = new Set();
  const link = {
    responses: [],
    sent: [],  // [epoch ms, bytes] for every slice sent to the browser
    offline: false,
  };

  function pump() {
    timer = null;
    for (;;) {
      const now = performance.now();
      if (linkFree > now + 1) {
        timer = setTimeout(pump, linkFree - now);
        return;
      }
      const waiting = senders.filter((s) => s.queue.length > 0 && !s.client.destroyed);
      if (waiting.length === 0)
        return;
      const sender = waiting[turn++ % waiting.length];
      let slice = sender.queue[0];
      if (slice.length > SLICE) {
        sender.queue[0] = slice.subarray(SLICE);
        slice = slice.subarray(0, SLICE);
      } else {
        sender.queue.shift();
      }
      sender.queued -= slice.length;
      if (sender.queued < 4 * SLICE && sender.server.isPaused())
        sender.server.resume();
      // A timer that woke late does not make up more than a few ms of the link's time.
      linkFree = Math.max(linkFree, now - 5) + slice.length / bytesPerMs;
      lastActivity = Date.now();
      link.sent.push([lastActivity, slice.length]);
      sender.reader.feed(slice, lastActivity);
      sender.client.write(slice);
    }
  }

  const relay = createServer((client) => {
    if (link.offline) {
      client.destroy();
      return;
    }
    sockets.add(client);
    const server = connect(upstreamPort, host);
    sockets.add(server);
    const requests = [];
    const sender = { client, server, queue: [], queued: 0, reader: null };
    sender.reader = new ResponseReader(requests, (r) => link.responses.push(r));
    senders.push(sender);
    client.on("data", (chunk) => {
      lastActivity = Date.now();
      // Chromium sends each request whole and waits for its answer (no pipelining).
      for (const m of chunk.toString("latin1").matchAll(/(?:^|\r\n)(GET|HEAD|POST|PUT|DELETE|OPTIONS) (\S+) HTTP\/1\.[01]\r\n/g))
        requests.push({ method: m[1], path: m[2], at: lastActivity });
      setTimeout(() => { if (!server.destroyed) server.write(chunk); }, latencyMs);
    });
    server.on("data", (chunk) => {
      sender.queue.push(chunk);
      sender.queued += chunk.length;
      if (sender.queued > 16 * SLICE)
        server.pause();
      if (!timer)
        pump();
    });
    const drop = () => {
      client.destroy();
      server.destroy();
      sockets.delete(client);
      sockets.delete(server);
      const i = senders.indexOf(sender);
      if (i >= 0)
        senders.splice(i, 1);
    };
    // The server's end of a connection reaches the browser once all it sent has crossed the link.
    server.on("end", () => {
      const wait = () => (sender.queue.length === 0 ? client.end() : setTimeout(wait, 20));
      wait();
    });
    client.on("end", () => setTimeout(() => server.end(), latencyMs));
    client.on("error", drop);
    server.on("error", drop);
    client.on("close", drop);
  });

  link.bytesBefore = (epochMs) => link.sent.reduce((s, [t, n]) => (t <= epochMs ? s + n : s), 0);
  link.bytes = () => link.sent.reduce((s, [, n]) => s + n, 0);
  link.idleMs = () => (senders.some((s) => s.queue.length > 0) ? 0 : Date.now() - lastActivity);
  // Cuts every connection and refuses new ones while offline.
  link.cut = () => {
    link.offline = true;
    for (const s of sockets)
      s.destroy();
  };
  link.close = () => new Promise((done) => {
    link.cut();
    relay.close(() => done());
  });
  return new Promise((resolve, reject) => {
    relay.on("error", reject);
    relay.listen(0, host, () => {
      link.port = relay.address().port;
      link.url = `http://127.0.0.1:${link.port}/`;
      resolve(link);
    });
  });
}
