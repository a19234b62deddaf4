// A static HTTP server on 127.0.0.1 for a published site folder, so pages
// load as visitors load them (requests, priorities, throttling) rather than
// from file:// URLs. `hold(path)` keeps the answer to one request back until
// the returned release function is called.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.png': 'image/png', '.jpg': 'image/jpeg', '.jpeg': 'image/jpeg',
  '.gif': 'image/gif', '.webp': 'image/webp',
};

export async function serve(root) {
  const held = new Map();
  const requests = [];
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const relative = decodeURIComponent(url.pathname);
    // Browsers ask for an icon of their own accord; a site need not have one.
    if (relative === '/favicon.ico') {
      response.writeHead(204).end();
      return;
    }
    requests.push(relative);
    const file = path.join(root, relative);
    const answer = () => {
      if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404).end();
        return;
      }
      const type = types[path.extname(file).toLowerCase()] || 'application/octet-stream';
      // No caching: every round of a measurement fetches everything again.
      response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
      fs.createReadStream(file).pipe(response);
    };
    const gate = held.get(relative);
    if (gate) gate.waiting.push(answer);
    else answer();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}`;
  return {
    url: (relative) => `${base}/${relative.split(path.sep).map(encodeURIComponent).join('/')}`,
    requests,
    hold(relative) {
      const gate = { waiting: [] };
      held.set(relative, gate);
      return () => {
        held.delete(relative);
        for (const answer of gate.waiting.splice(0)) answer();
      };
    },
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}
