// Measures the web edition in headless Chromium from a local server: time to ready, the heavy
// ten-row five-star 组号 from click to shown count, the longest main-thread task during it, and
// the gzipped size of the module. Usage: node web/tools/measure.cjs [SITE_DIR] [RUNS]
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");

const root = path.resolve(__dirname, "../..");
const puppeteer = require(path.join(root, "web/node_modules/puppeteer-core"));
const site = path.resolve(process.argv[2] || path.join(root, "build-web/site"));
const runs = Number(process.argv[3] || 7);

const heavy = "stars=5\ncomplement=1\nkeep:501:2大3小\nkeep:601:3单2双 值 =1,3\n" +
    "drop:701:二码和 值 =5;9;13\ndrop:901:最大跨 值 =3\nkeep:1001:凸型3\ndrop:101:两码合 13配579\n" +
    "keep:102:开奖号 12 = 12\ndrop:202:定位 1,,3,,5 = 3\ndrop:202:两码差定位 ,4,,6, = 2\nkeep:401:2连 值 =4\n";

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const gz = (file) => zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;

(async () => {
    const server = spawn(process.execPath, [path.join(__dirname, "serve.cjs"), site, "0"]);
    const origin = await new Promise((resolve) => server.stdout.on("data", (d) => {
        const m = /http:\/\/127\.0\.0\.1:\d+/.exec(String(d));
        if (m) {
            resolve(m[0]);
        }
    }));
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zorvane-measure-"));
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        headless: true,
        args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            `--user-data-dir=${profile}`],
    });
    const schemeFile = path.join(profile, "heavy.scheme");
    fs.writeFileSync(schemeFile, heavy);
    const ready = [];
    const clickable = [];
    const heavyRuns = [];
    const workerRuns = [];
    const longest = [];
    for (let i = 0; i < runs; ++i) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport({ width: 1280, height: 900 });
        await page.evaluateOnNewDocument(() => {
            window.__longTasks = [];
            new PerformanceObserver((list) => {
                for (const e of list.getEntries()) {
                    window.__longTasks.push({ start: e.startTime, duration: e.duration });
                }
            }).observe({ entryTypes: ["longtask"] });
        });
        await page.goto(origin + "/", { waitUntil: "load" });
        ready.push(await page.evaluate(() => window.zorvane.ready.then(() => performance.now())));
        await page.waitForSelector("body[data-ready=true]");
        clickable.push(await page.evaluate(() => performance.getEntriesByName("zorvane-drawn")[0].startTime));
        await (await page.$("#schemeFile")).uploadFile(schemeFile);
        await page.waitForFunction(() => document.querySelectorAll("#conditionList li").length === 10);
        await new Promise((r) => setTimeout(r, 200));
        const r = await page.evaluate(() => new Promise((resolve) => {
            window.__longTasks = [];
            const label = document.getElementById("countLabel");
            const started = performance.now();
            new MutationObserver((_, observer) => {
                observer.disconnect();
                requestAnimationFrame(() => resolve({ ms: performance.now() - started, count: label.textContent, started }));
            }).observe(label, { childList: true, characterData: true, subtree: true });
            document.getElementById("generateButton").click();
        }));
        await new Promise((res) => setTimeout(res, 100));
        const tasks = await page.evaluate((from) => window.__longTasks
            .filter((t) => t.start + t.duration >= from).map((t) => t.duration), r.started);
        heavyRuns.push(r.ms);
        workerRuns.push(await page.evaluate(() => window.zorvane.lastRunMs));
        longest.push(tasks.length ? Math.max(...tasks) : 0);
        if (i === 0) {
            console.log(`heavy request shows ${r.count}`);
        }
        await context.close();
    }
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
    const fmt = (xs) => `median ${median(xs).toFixed(0)} ms (${Math.min(...xs).toFixed(0)}-${Math.max(...xs).toFixed(0)})`;
    console.log(`runs: ${runs}, fresh browser context each`);
    console.log(`zorvane.ready: ${fmt(ready)}`);
    console.log(`page drawn and clickable: ${fmt(clickable)}`);
    console.log(`heavy ten-row five-star 组号, click to shown count: ${fmt(heavyRuns)}`);
    console.log(`  of which the worker round trip: ${fmt(workerRuns)}`);
    console.log(`longest main-thread task during the run: ${Math.max(...longest).toFixed(0)} ms (0 = none over 50 ms)`);
    const module = gz("zorvane-core.wasm") + gz("zorvane-core.js");
    const page = fs.readdirSync(path.join(site, "js")).reduce((t, f) => t + gz("js/" + f), 0) +
        gz("worker.js") + gz("style.css") + gz("index.html");
    console.log(`gzipped: .wasm ${gz("zorvane-core.wasm")} B + .js ${gz("zorvane-core.js")} B = ${module} B; ` +
        `page (js/*.js, worker.js, style.css, index.html) ${page} B`);
    const all = (dir) => fs.readdirSync(path.join(site, dir), { withFileTypes: true }).reduce((t, e) =>
        t + (e.isDirectory() ? all(path.join(dir, e.name)) : gz(path.join(dir, e.name))), 0);
    console.log(`gzipped site, every file: ${all(".")} B (limit 300 KB)`);
})().catch((e) => {
    console.error(e);
    process.exit(1);
});
