// What the browser tests share: the built site served on 127.0.0.1, one headless Chromium, a
// fresh page, waiting for the engine, downloads and the 44-pixel measure. Needs the built site
// (scripts/web.sh) and zorvane-cli (ZORVANE_CLI, or build/zorvane-cli).
"use strict";

const assert = require("node:assert/strict");
const { spawn, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const root = path.resolve(__dirname, "../..");
const puppeteer = require(path.join(root, "web/node_modules/puppeteer-core"));
const cli = process.env.ZORVANE_CLI || path.join(root, "build/zorvane-cli");
const site = process.env.ZORVANE_SITE || path.join(root, "build-web/site");
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "zorvane-web-"));
const phone = { width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

const h = { page: null, browser: null, server: null, origin: null, outside: [] };

function runCli(args, input) {
    const r = spawnSync(cli, args, { input, encoding: "utf8", maxBuffer: 64 << 20 });
    return { status: r.status, out: r.stdout, err: r.stderr };
}

function writeScratch(name, content) {
    const file = path.join(scratch, name);
    fs.writeFileSync(file, content);
    return file;
}

async function start() {
    assert.ok(fs.existsSync(path.join(site, "index.html")), "build the site first: scripts/web.sh");
    h.server = spawn(process.execPath, [path.join(root, "web/tools/serve.cjs"), site, "0"]);
    h.origin = await new Promise((resolve, reject) => {
        h.server.stdout.on("data", (d) => {
            const m = /http:\/\/127\.0\.0\.1:\d+/.exec(String(d));
            if (m) {
                resolve(m[0]);
            }
        });
        h.server.on("exit", () => reject(new Error("the server stopped")));
    });
    h.browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        headless: true,
        args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            `--user-data-dir=${path.join(scratch, "profile")}`],
    });
}

async function stop() {
    if (h.browser) {
        await h.browser.close();
    }
    if (h.server) {
        h.server.kill();
    }
    fs.rmSync(scratch, { recursive: true, force: true });
}

// Opens a fresh page on the site: empty storage unless `keepStorage`, nothing restored.
async function openPage(viewport = { width: 1280, height: 900 }, keepStorage = false) {
    if (h.page) {
        await h.page.close();
    }
    const page = await h.browser.newPage();
    h.page = page;
    page.on("pageerror", (e) => console.error("page error:", e.message));
    page.on("request", (r) => {
        const url = r.url();
        if (!url.startsWith("blob:") && !url.startsWith("data:") && new URL(url).origin !== h.origin) {
            h.outside.push(url);
        }
    });
    await page.setViewport(viewport);
    await page.goto(h.origin + "/", { waitUntil: "load" });
    if (!keepStorage) {
        const client = await page.createCDPSession();
        await client.send("Storage.clearDataForOrigin", { origin: h.origin, storageTypes: "local_storage,indexeddb" });
        await client.detach();
        await page.reload({ waitUntil: "load" });
    }
    await page.waitForSelector("body[data-ready=true]");
    await settle();
    return page;
}

// Waits until the worker has answered everything asked so far and the page has drawn it.
async function settle() {
    await h.page.evaluate(() => window.zorvane.idle());
    await h.page.evaluate(() => window.zorvane.idle());
    await h.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
}

// A long text the page keeps (the autosave, the draw book): IndexedDB first, as the page reads it.
function storedText(key) {
    return h.page.evaluate((k) => new Promise((resolve, reject) => {
        const open = indexedDB.open("zorvane", 1);
        open.onerror = () => reject(open.error);
        open.onupgradeneeded = () => open.result.createObjectStore("texts");
        open.onsuccess = () => {
            const get = open.result.transaction("texts").objectStore("texts").get(k);
            get.onerror = () => reject(get.error);
            get.onsuccess = () => {
                open.result.close();
                resolve(get.result === undefined ? localStorage.getItem(k) : get.result);
            };
        };
    }), key);
}

// The text kept under `key` once it matches `pattern`: the page writes its autosave in a task of
// its own after a change, so a test waits for it to land.
async function storedTextMatching(key, pattern) {
    for (let tries = 0; ; ++tries) {
        const stored = await storedText(key);
        if (pattern.test(stored ?? "") || tries === 100) {
            return stored;
        }
        await new Promise((r) => setTimeout(r, 50));
    }
}

const text = (selector) => h.page.$eval(selector, (e) => e.textContent);

async function setText(selector, content) {
    await h.page.$eval(selector, (e, v) => {
        e.value = v;
        e.dispatchEvent(new Event("input", { bubbles: true }));
        e.dispatchEvent(new Event("change", { bubbles: true }));
    }, content);
}

// Clicks `button` and gives the bytes of the download it starts, which must be offered as `name`.
// Each download is saved under its own id and awaited until the browser says it is complete.
async function download(button, name) {
    const client = await h.page.createCDPSession();
    await client.send("Browser.setDownloadBehavior",
        { behavior: "allowAndName", downloadPath: scratch, eventsEnabled: true });
    let offered = null;
    const completed = new Promise((resolve, reject) => {
        client.on("Browser.downloadWillBegin", (e) => (offered = e.suggestedFilename));
        client.on("Browser.downloadProgress", (e) => {
            if (e.state === "completed") {
                resolve(e.guid);
            } else if (e.state === "canceled") {
                reject(new Error("the download of " + name + " was canceled"));
            }
        });
    });
    const timeout = new Promise((_, reject) =>
        setTimeout(() => reject(new Error("no download of " + name + " within 10 s")), 10000));
    await h.page.click(button);
    const guid = await Promise.race([completed, timeout]);
    await client.detach();
    assert.equal(offered, name);
    return fs.readFileSync(path.join(scratch, guid));
}

// Every visible control smaller than 44 by 44 CSS pixels; a check box counts by its label.
function smallControls() {
    return h.page.evaluate(() => {
        const small = [];
        const shown = (e) => {
            const r = e.getBoundingClientRect();
            const style = getComputedStyle(e);
            return r.width > 0 && r.height > 0 && style.visibility !== "hidden" && e.closest("[hidden]") === null;
        };
        const controls = document.querySelectorAll(
            "button, select, textarea, input:not([type=checkbox]):not([type=file]), label:has(input[type=checkbox])");
        for (const e of controls) {
            if (!shown(e) || e.classList.contains("copy-source")) {
                continue;
            }
            const r = e.getBoundingClientRect();
            if (r.width < 44 || r.height < 44) {
                small.push(`${e.tagName.toLowerCase()}#${e.id}.${e.className} "${e.textContent.trim().slice(0, 12)}" ` +
                    `${r.width.toFixed(0)}x${r.height.toFixed(0)}`);
            }
        }
        return small;
    });
}

module.exports = {
    h, root, cli, site, scratch, phone, runCli, writeScratch, start, stop, openPage, settle, storedText, storedTextMatching, text,
    setText, download, smallControls,
};
