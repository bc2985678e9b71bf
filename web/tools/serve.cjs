// Serves the built site on 127.0.0.1, as a plain static host would, with the headers the README
// asks a static host to send: the page's content security policy (no framing by other sites) and
// a tighter one for the worker, which may fetch the engine and nothing else. Usage:
// node serve.cjs SITE_DIR [PORT]; PORT 0 picks a free one. Prints the URL once it listens.
const http = require("http");
const fs = require("fs");
const path = require("path");

const site = path.resolve(process.argv[2] || "build-web/site");
const port = Number(process.argv[3] || 8080);
const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
    ".md": "text/plain; charset=utf-8",
};
const policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; worker-src 'self'; " +
    "connect-src 'self'; img-src 'self' data: blob:; style-src 'self'; font-src 'self'; " +
    "object-src 'none'; base-uri 'none'; form-action 'none'; frame-src 'none'; manifest-src 'self'; " +
    "frame-ancestors 'none'";
// The worker's own policy: its script, and a connection to the engine's .wasm alone.
const workerPolicy = (host) => /^[\w.:\[\]-]+$/.test(host) && "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; " +
    `connect-src http://${host}/zorvane-core.wasm; frame-ancestors 'none'`;
const common = {
    "X-Content-Type-Options": "nosniff",
    "Referrer-Policy": "no-referrer",
    "X-Frame-Options": "DENY",
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cache-Control": "no-cache",
};

const server = http.createServer((req, res) => {
    let name;
    try {
        name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch (e) {
        res.writeHead(400).end();
        return;
    }
    if (name.endsWith("/")) {
        name += "index.html";
    }
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site + path.sep)) {
        res.writeHead(403).end();
        return;
    }
    fs.readFile(file, (error, data) => {
        if (error) {
            res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
            return;
        }
        const worker = path.basename(file) === "worker.js";
        res.writeHead(200, {
            ...common,
            "Content-Type": types[path.extname(file)] || "application/octet-stream",
            "Content-Security-Policy": worker ? (workerPolicy(String(req.headers.host)) || workerPolicy("127.0.0.1")) : policy,
        });
        res.end(data);
    });
});
server.listen(port, "127.0.0.1", () => {
    console.log("Zorvane 网页版: http://127.0.0.1:" + server.address().port + "/");
});
