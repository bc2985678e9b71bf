// Serves the built site on 127.0.0.1, as a plain static host would, with the page's content
// security policy as a header too. Usage: node serve.cjs SITE_DIR [PORT]; PORT 0 picks a free
// one. Prints the URL once it listens.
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
    "object-src 'none'; base-uri 'none'; form-action 'none'; frame-src 'none'; manifest-src 'self'";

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
        res.writeHead(200, {
            "Content-Type": types[path.extname(file)] || "application/octet-stream",
            "Content-Security-Policy": policy,
            "Cache-Control": "no-cache",
        });
        res.end(data);
    });
});
server.listen(port, "127.0.0.1", () => {
    console.log("Zorvane 网页版: http://127.0.0.1:" + server.address().port + "/");
});
