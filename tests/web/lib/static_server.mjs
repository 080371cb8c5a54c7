// A static file server for the built site, on a free port of the loopback address, so the
// browser tests need no server of their own. The types matter: a wasm module compiles by
// streaming only when served as application/wasm.

import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
};

export function mime_type(path) {
  return kTypes[extname(path).toLowerCase()] ?? 'application/octet-stream';
}

// The file a request path names inside root, or null when it leaves root or names nothing.
export function file_of(root, url_path) {
  let path;
  try {
    path = decodeURIComponent(url_path.split('?')[0]);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root.endsWith(sep) ? root : root + sep)) return null;
  try {
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

// Serves root on 127.0.0.1 at a port the system picks; resolves to { url, close() }. Every
// request is counted by status so a test can see that nothing the page asked for was missing.
export async function serve(root) {
  const missing = [];
  const server = createServer((req, res) => {
    const file = req.method === 'GET' || req.method === 'HEAD' ? file_of(root, req.url) : null;
    if (!file) {
      missing.push(req.url);
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
      return;
    }
    res.writeHead(200, {
      'Content-Type': mime_type(file),
      'Content-Length': statSync(file).size,
      'Cache-Control': 'no-store',
    });
    if (req.method === 'HEAD') res.end();
    else createReadStream(file).pipe(res);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    missing,
    close: () =>
      new Promise((resolve) => {
        server.close(resolve);
        server.closeAllConnections(); // the browser keeps its connections alive
      }),
  };
}
