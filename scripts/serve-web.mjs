// A static server for the web build's page on 127.0.0.1 only (a phone on the network needs a
// server of the user's choice; see README). As a module: serve(root, port) → the listening server.
// As a program: node serve-web.mjs ROOT [PORT] serves until stopped and prints the address.
// Files carry their time (Last-Modified), so a browser that has a copy asks again cheaply (304).
// `sent(file, bytes)`, when given, hears of every body sent.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

export function serve(root, port = 0, sent = null) {
  const base = path.resolve(root);
  const server = createServer(async (req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(base, path.normalize(name));
    if (file !== base && !file.startsWith(base + path.sep)) { res.writeHead(403).end(); return; }
    try {
      const modified = (await stat(file)).mtime.toUTCString();
      if (req.headers['if-modified-since'] === modified) { res.writeHead(304).end(); return; }
      const body = await readFile(file);
      res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream',
        'cache-control': 'no-cache', 'last-modified': modified }).end(body);
      if (sent) sent(file, body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  const server = await serve(root, Number(port || 8080));
  console.log(`serving ${path.resolve(root)} at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
