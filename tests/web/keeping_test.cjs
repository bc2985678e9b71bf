// What the page keeps and says when things go wrong, in a real browser: two tabs on one book and
// one list, a browser that refuses every write, a reload right after a change, a star change that
// empties the list out of sight, share links that unpack without bound or not at all, an engine
// download that never ends, and a long 组号 cancelled.
"use strict";

const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const zlib = require("node:zlib");
const H = require("./harness.cjs");
const { h, phone, site, writeScratch, openPage, settle, text } = H;

before(H.start);
after(H.stop);

const bookOf = (page) => page.$eval("#drawBookStatus", (e) => e.textContent);
const shown = (page, id) => page.$eval("#" + id, (e) => !e.hidden && e.closest("[hidden]") === null);
const inSight = (page, id) => page.$eval("#" + id, (e) => {
    const r = e.getBoundingClientRect();
    return !e.hidden && r.height > 0 && r.top >= 0 && r.bottom <= innerHeight;
});
const listOf = (page) => page.$$eval("#conditionList li .text", (n) => n.map((e) => e.textContent));

// A tab in the background gets no animation frames: the waits here poll on timers instead.
const poll = { polling: 50 };

async function settled(page) {
    await page.bringToFront(); // a tab in the background draws nothing, so it would never be idle
    await page.evaluate(() => window.zorvane.idle());
    await page.evaluate(() => new Promise((r) => setTimeout(r, 50)));
}

// A second tab on the same site and storage as the harness's page.
async function secondTab(viewport = { width: 1280, height: 900 }) {
    const page = await h.browser.newPage();
    await page.setViewport(viewport);
    await page.goto(h.origin + "/", { waitUntil: "load" });
    await page.waitForSelector("body[data-ready=true]");
    await settled(page);
    return page;
}

async function importDraws(page, lines) {
    await page.bringToFront();
    await page.click("#drawBookButton");
    await (await page.$("#drawsFile")).uploadFile(writeScratch("draws.txt", lines.join("\n") + "\n"));
    await page.waitForFunction(() => !document.getElementById("confirmImportButton").disabled, poll);
    await page.click("#confirmImportButton");
    await page.waitForFunction(() => !document.getElementById("drawBookNote").hidden, poll);
}

async function addDraw(page, issue, number) {
    await page.$eval("#drawBookButton", (e) => e.click());
    await page.$eval("#addDrawButton", (e) => e.click());
    await page.$eval("#entryIssue", (e, v) => (e.value = v), issue);
    await page.$eval("#entryNumber", (e, v) => (e.value = v), number);
    await page.$eval("#entryOk", (e) => e.click());
}

async function loadScheme(page, name, scheme) {
    await (await page.$("#schemeFile")).uploadFile(writeScratch(name, scheme));
    await page.waitForFunction((n) => document.querySelectorAll("#conditionList li").length === n, poll,
        scheme.split("\n").filter((l) => /^(keep|drop):/.test(l)).length);
}

const draws = (from, count) => Array.from({ length: count }, (_, i) => `${from + i} ${String(10000 + i * 7).slice(-5)}`);

test("two tabs never wipe each other's draws or conditions; each follows the other", async () => {
    const a = await openPage();
    const b = await secondTab();
    await importDraws(a, draws(2026001, 30));
    assert.match(await a.$eval("#drawBookNote", (e) => e.textContent), /^导入完成：新增 30/);
    // B was opened on an empty book: its draw joins A's import, and A hears of it.
    await addDraw(b, "2026031", "54321");
    await b.waitForFunction(() => /^共 31 期/.test(document.getElementById("drawBookStatus").textContent), poll);
    await a.waitForFunction(() => /^共 31 期/.test(document.getElementById("drawBookStatus").textContent), poll);
    // Both at once: neither draw is lost.
    await Promise.all([addDraw(a, "2026032", "11111"), addDraw(b, "2026033", "22222")]);
    for (const page of [a, b]) {
        await page.waitForFunction(() => /^共 33 期/.test(document.getElementById("drawBookStatus").textContent), poll);
    }
    await a.bringToFront();
    await a.reload({ waitUntil: "load" });
    await a.waitForSelector("body[data-ready=true]");
    await settled(a);
    assert.match(await bookOf(a), /^共 33 期/);

    // The list: B follows A's scheme, then both change it at once. They end agreeing with what is
    // stored, and a change taken back by the other tab's is said and one 撤销 away.
    await loadScheme(a, "tabs.scheme", "stars=3\nkeep:501:大=2\n");
    // (B, in the background, draws its list once it is looked at: its scheme is read instead.)
    for (let tries = 0; !/大=2/.test(await b.evaluate(() => window.zorvane.scheme())); ++tries) {
        assert.ok(tries < 100, "B never followed A's list");
        await new Promise((r) => setTimeout(r, 50));
    }
    await Promise.all([a.$eval("#complementBox", (e) => e.click()), b.$eval("#groupBox", (e) => e.click())]);
    await settled(a);
    await settled(b);
    await new Promise((r) => setTimeout(r, 300)); // the last word between the tabs
    await settled(a);
    await settled(b);
    const stored = await H.storedText("zorvane.scheme");
    assert.equal(await a.evaluate(() => window.zorvane.scheme()), stored);
    assert.equal(await b.evaluate(() => window.zorvane.scheme()), stored);
    // Whichever tab wrote second took the other's list: its own change is said and one 撤销 away.
    for (const [tab, setting] of [[a, /complement=1/], [b, /group=1/]]) {
        if (!setting.test(stored)) {
            assert.match(await tab.$eval("#tellNote", (e) => e.textContent), /另一个标签页同时修改了条件列表.*撤销/);
            await tab.$eval("#undoButton", (e) => e.click());
            await settled(tab);
            assert.match(await tab.evaluate(() => window.zorvane.scheme()), setting);
        }
    }
    await b.close();
});

test("storage that refuses writes is told where the player looks, each time", async () => {
    await openPage();
    const page = await h.browser.newPage();
    await h.page.close();
    h.page = page;
    await page.evaluateOnNewDocument(() => {
        Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); };
        IDBObjectStore.prototype.put = () => { throw new DOMException("full", "QuotaExceededError"); };
    });
    await page.setViewport(phone);
    await page.goto(h.origin + "/", { waitUntil: "load" });
    await page.waitForSelector("body[data-ready=true]");
    await settle();

    await importDraws(page, draws(2026001, 3));
    assert.match(await text("#drawBookNote"), /^导入完成：新增 3，.*但这些开奖数据未能保存.*重新载入页面后将丢失/);
    assert.match(await text("#tellNote"), /开奖数据未能保存/);
    assert.equal(await inSight(page, "tellNote"), true);
    await page.click("#tellNote .close");
    await addDraw(page, "2026004", "12345");
    await page.waitForFunction(() => !document.getElementById("tellNote").hidden);
    assert.match(await text("#drawBookNote"), /开奖数据未能保存/);
    assert.equal(await inSight(page, "tellNote"), true);

    // The list, scrolled far from the note above the page.
    await page.click("#tellNote .close");
    await page.$eval("#complementBox", (e) => e.scrollIntoView());
    await page.click("#complementBox");
    await page.waitForFunction(() => !document.getElementById("tellNote").hidden);
    assert.match(await text("#tellNote"), /条件未能自动保存/);
    assert.equal(await inSight(page, "tellNote"), true);
});

test("a reload right after a change or an import keeps it", async () => {
    const page = await openPage(phone);
    await importDraws(page, draws(2026001, 5));
    await page.reload({ waitUntil: "load" }); // the note came: the draws are stored
    await page.waitForSelector("body[data-ready=true]");
    await settle();
    assert.match(await bookOf(page), /^共 5 期/);

    await loadScheme(page, "quick.scheme", "stars=3\nkeep:501:大=2\ndrop:701:三码和 值 =10;11\n");
    await page.reload({ waitUntil: "load" }); // no wait for the autosave
    await page.waitForSelector("body[data-ready=true]");
    await settle();
    assert.deepEqual(await listOf(page), ["大=2", "三码和 值 =10;11"]);
});

test("a star change that empties the list says so in sight, on a phone", async () => {
    const page = await openPage(phone);
    await loadScheme(page, "three.scheme", "stars=3\nkeep:501:大=2\ndrop:701:三码和 值 =10;11\nkeep:201:复式 0123456789,01234,56789\n");
    await page.$eval("#starBox", (e) => e.scrollIntoView());
    await page.select("#starBox", "2");
    await settle();
    assert.deepEqual(await listOf(page), []);
    assert.equal(await text("#editNotice span"), "改为二星：已清空 3 行条件，可撤销");
    assert.equal(await inSight(page, "editNotice"), true);
    await page.click("#undoButton");
    await settle();
    assert.equal(await shown(page, "editNotice"), false);
    assert.deepEqual(await listOf(page), ["大=2", "三码和 值 =10;11", "复式 0123456789,01234,56789"]);
});

test("share links that unpack without bound or not at all are refused, their bytes unshown", async () => {
    const page = await openPage(phone);
    await loadScheme(page, "mine.scheme", "stars=3\nkeep:501:大=2\n");
    const mine = await page.evaluate(() => window.zorvane.scheme());
    const code = (bytes) => Buffer.from(bytes).toString("base64url");
    const bomb = zlib.deflateRawSync(Buffer.alloc(300 << 20, "stars=3\n"), { level: 9 });
    const garbage = Buffer.from(Array.from({ length: 400 }, (_, i) => (i * 37 + 11) & 0xff));
    for (const [name, link, why] of [
        ["300 MB", "#s=" + code(bomb), /超过 1 MB/],
        ["not deflated", "#s=" + code(garbage), /分享链接已损坏/],
        ["not base64", "#s=%FF%FE", /分享链接已损坏/],
    ]) {
        await page.goto("about:blank");
        await page.goto(h.origin + "/" + link, { waitUntil: "load" });
        await page.waitForSelector("#messageBox:not([hidden])");
        assert.match(await text("#messageText"), why, name);
        assert.match(await text("#messageText"), /^无法载入方案（链接中的方案）/, name);
        assert.equal(await shown(page, "choiceBox"), false, name);
        await page.click("#messageOk");
        assert.equal(await page.evaluate(() => window.zorvane.scheme()), mine, name);
    }
});

test("an engine download that never ends is given up with 重试, and the commands are greyed", async () => {
    // The site as a host would serve it, but the engine's bytes never finish coming.
    const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".json": "application/json" };
    const held = [];
    const server = http.createServer((req, res) => {
        const name = new URL(req.url, "http://127.0.0.1").pathname.replace(/\/$/, "/index.html");
        if (name === "/zorvane-core.wasm") {
            res.writeHead(200, { "Content-Type": "application/wasm" });
            res.write(Buffer.from([0, 0x61, 0x73, 0x6d]));
            held.push(res);
            return;
        }
        const file = path.join(site, path.normalize(name));
        if (!file.startsWith(site) || !fs.existsSync(file)) {
            res.writeHead(404).end();
            return;
        }
        res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
        res.end(fs.readFileSync(file));
    });
    await new Promise((r) => server.listen(0, "127.0.0.1", r));
    const context = await h.browser.createBrowserContext();
    try {
        const p = await context.newPage();
        await p.setViewport(phone);
        await p.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: "load" });
        const rejected = await p.evaluate(() => window.zorvane.ready.then(() => "", (e) => e.message));
        assert.match(rejected, /无法载入计算模块.*20 秒内没有下载完成/);
        await p.waitForSelector("#loadFailure:not([hidden])");
        assert.equal(await p.$eval("#retryButton", (e) => e.textContent), "重试");
        assert.equal(await p.$eval("#loading", (e) => e.hidden), true);
        assert.deepEqual(await p.$$eval("#retainButton, #excludeButton, #generateButton", (b) => b.map((e) => e.disabled)),
            [true, true, true]);
    } finally {
        await context.close();
        held.forEach((res) => res.destroy());
        server.close();
    }
});

test("a long 组号 says 组号中… and 取消 ends it, leaving what was on show; the next 组号 runs", async () => {
    const page = await openPage(phone);
    // Rows that each leave most numbers: the run takes many seconds.
    const sums = (left) => Array.from({ length: 46 }, (_, v) => v).filter((v) => v !== left).join(";");
    const rows = Array.from({ length: 3000 }, (_, i) => `keep:701:总和 值 =${sums(i % 46)}`);
    await (await page.$("#schemeFile")).uploadFile(writeScratch("long.scheme", "stars=5\n" + rows.join("\n") + "\n"));
    await page.waitForFunction(() => document.getElementById("conditionList").classList.contains("virtual"));
    await settle();
    await page.click("#generateButton");
    await page.waitForFunction(() => document.getElementById("countLabel").textContent === "组号中…");
    assert.equal(await inSight(page, "cancelRunButton"), true);
    await page.click("#cancelRunButton");
    await settle();
    assert.deepEqual(await page.evaluate(() => [document.getElementById("countLabel").textContent,
        document.getElementById("resultView").dataset.result, document.getElementById("generateButton").disabled,
        document.getElementById("cancelRunButton").hidden]), ["0注", "none", false, true]);
    assert.equal(await shown(page, "messageBox"), false);
    await loadScheme(page, "short.scheme", "stars=3\nkeep:501:大=2\n");
    await page.click("#generateButton");
    await page.waitForFunction(() => document.getElementById("resultView").dataset.result === "current");
    assert.equal(await text("#countLabel"), await page.evaluate(() => window.zorvane.generate("stars=3\nkeep:501:大=2\n")
        .then((t) => t.trim().split(/\s+/).length + "注")));
});
