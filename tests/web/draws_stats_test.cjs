// The page's 开奖数据 and 走势 views in a real browser: a GBK history imported through the
// preview and its pickers, typed draws kept, the book kept in storage, the figures against
// `zorvane-cli stats --json` on the same book, rows made from selected cells, 50,000 draws, and
// the 360-pixel phone.
"use strict";

const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const H = require("./harness.cjs");
const { h, phone, runCli, writeScratch, openPage, settle, text, setText, download, smallControls } = H;

before(H.start);
after(H.stop);

// GB18030 bytes of `utf8Text`, made here by the C library's iconv.
function gb18030(utf8Text) {
    const r = spawnSync("iconv", ["-f", "UTF-8", "-t", "GB18030"], { input: utf8Text });
    assert.equal(r.status, 0, String(r.stderr));
    return r.stdout;
}

// A history of `count` draws from 2026001 on (1,000 issues a year, so it runs without gaps),
// the digits from a fixed sequence.
function history(count) {
    const lines = [];
    let x = 12345;
    for (let i = 0; i < count; ++i) {
        x = (x * 1103515245 + 12345) % 2147483648;
        const year = 2026 + Math.floor(i / 999);
        const issue = String(year) + String((i % 999) + 1).padStart(3, "0");
        lines.push(issue + " " + String(Math.floor(x / 7) % 100000).padStart(5, "0"));
    }
    return lines.join("\n") + "\n";
}

async function openBook() {
    await h.page.click("#drawBookButton");
    await settle();
}

async function importFile(file) {
    await (await h.page.$("#drawsFile")).uploadFile(file);
    await h.page.waitForFunction(() => !document.getElementById("importBox").hidden);
    await settle();
}

async function confirmImport() {
    await h.page.click("#confirmImportButton");
    await settle();
}

async function importPlain(file) {
    await openBook();
    await importFile(file);
    await confirmImport();
    assert.match(await text("#drawBookNote"), /^导入完成：新增 \d+，未变 \d+，冲突 \d+，拒绝 \d+$/);
}

const tableIssues = () => h.page.$$eval("#bookTable .entry", (l) =>
    l.sort((a, b) => a.offsetTop - b.offsetTop).map((e) => Array.from(e.children, (c) => c.textContent).join(" ")));

test("a GBK history is read through the preview, its columns fixed by the pickers; typed draws stay; the book survives a reload", async () => {
    const page = await openPage();
    const file = writeScratch("gbk.csv", gb18030(
        "期号,开奖日期,甲组,乙组,备注\n" +
        "2026001,2026-01-01,12345,54321,周四\n" +
        "2026002,2026-01-02,00885,90210,周五\n" +
        "2026003,2026-01-03,11111,123,周六\n" +
        "2026005,2026-01-05,22222,67890,周一\n" +
        "2026006,2026-01-06,33333,abcde,周二\n"));
    await openBook();
    assert.match(await text("#drawBookStatus"), /开奖数据为空/);
    await importFile(file);
    // Two columns could be the draw: the page asks instead of guessing, and nothing can be imported.
    assert.match(await text("#importGuess"), /GB18030.*第3列和第4列都可能是号码/);
    assert.equal(await page.$eval("#confirmImportButton", (b) => b.disabled), true);
    const header = await page.$$eval("#importPreview thead tr:nth-child(2) td", (l) => l.map((e) => e.textContent));
    assert.deepEqual(header, ["", "期号", "开奖日期", "甲组", "乙组", "备注"]);
    assert.equal(await page.$eval("#importPreview tbody tr td:last-child", (e) => e.textContent), "周四");
    await page.select("#importColumn3", "忽略");
    await settle();
    assert.match(await text("#importGuess"), /请选出号码所在的列/);
    await page.select("#importColumn4", "号码");
    await settle();
    assert.match(await text("#importGuess"), /按所选的列读入/);
    assert.equal(await text("#importSummary"), "新增 3，未变 0，冲突 0，拒绝 2");
    assert.match(await text("#importRefused"), /第4行：开奖号码“123”只有3位/);
    const refused = String(await download("#saveRefusedButton", "拒绝行.txt"));
    assert.equal(refused.trim().split("\n").length, 2);
    // 补零 reads the short draw.
    await page.click("#importPadZeros");
    await settle();
    assert.equal(await text("#importSummary"), "新增 4，未变 0，冲突 0，拒绝 1");
    await confirmImport();
    assert.equal(await text("#drawBookNote"), "导入完成：新增 4，未变 0，冲突 0，拒绝 1");
    assert.deepEqual(await tableIssues(), ["2026005 67890 2026-01-05 导入", "2026003 00123 2026-01-03 导入",
        "2026002 90210 2026-01-02 导入", "2026001 54321 2026-01-01 导入"]);
    assert.equal(await text("#drawBookStatus"), "共 4 期，第 2026001 期至第 2026005 期；缺 1 期：2026004");

    // A typed draw for an issue of the file, then the file again: the typed one stays unless the
    // player asks and confirms.
    await page.click("#addDrawButton");
    await setText("#entryIssue", "2026002");
    await setText("#entryNumber", "99999");
    await page.click("#entryOk");
    await page.waitForSelector("#choiceBox:not([hidden])");
    assert.match(await text("#choiceText"), /第 2026002 期已有号码 90210，替换为 99999 吗？/);
    await page.click("#choiceButtons [data-choice='0']");
    await settle();
    assert.ok((await tableIssues()).includes("2026002 99999 2026-01-02 手工"));
    await importFile(file);
    await page.select("#importColumn3", "忽略");
    await settle();
    await page.select("#importColumn4", "号码");
    await page.click("#importPadZeros");
    await settle();
    // Nothing would change: the conflict is listed with both draws, and 导入 is off.
    assert.equal(await text("#importSummary"), "新增 0，未变 3，冲突 1，拒绝 1；导入不会改变开奖数据");
    assert.match(await text("#importRefused"), /冲突 第3行 期号 2026002：保留开奖数据中的 99999（手工），文件中为 90210/);
    assert.equal(await page.$eval("#confirmImportButton", (b) => b.disabled), true);
    await page.click("#importTakeFile");
    await settle();
    assert.equal(await text("#importSummary"), "新增 0，未变 3，冲突 1，拒绝 1；导入不会改变开奖数据");
    await page.click("#importReplaceTyped");
    await settle();
    await page.click("#confirmImportButton");
    await page.waitForSelector("#choiceBox:not([hidden])");
    await page.click("#choiceButtons [data-choice='1']"); // 取消: nothing is written
    await settle();
    await page.click("#importReplaceTyped");
    await settle();
    // Without replacing the typed draw the import would change nothing: it cannot be confirmed.
    assert.equal(await page.$eval("#confirmImportButton", (b) => b.disabled), true);
    await page.click("#cancelImportButton");
    await settle();
    assert.ok((await tableIssues()).some((row) => /^2026002 99999 .*手工$/.test(row)), String(await tableIssues()));

    // Delete and 撤销.
    await page.click("#bookTable .entry[data-issue='2026005']");
    await page.click("#deleteDrawButton");
    await settle();
    assert.match(await text("#drawBookStatus"), /^共 3 期/);
    assert.equal(await text("#undoDrawButton"), "撤销删除 1 期");
    await page.click("#undoDrawButton");
    await settle();
    assert.match(await text("#drawBookStatus"), /^共 4 期/);

    // The same book made by the command line exports the same bytes.
    const book = path.join(H.scratch, "gbk-book.txt");
    fs.rmSync(book, { force: true });
    runCli(["draws", "import", file, "--book", book, "--draw-fields", "4", "--pad-zeros"]);
    assert.equal(runCli(["draws", "add", "2026002", "99999", "--book", book]).status, 0);
    const exported = path.join(H.scratch, "gbk-export.csv");
    assert.equal(runCli(["draws", "export", exported, "--book", book]).status, 0);
    assert.equal(String(await download("#exportDrawsButton", "开奖数据.csv")), fs.readFileSync(exported, "utf8"));

    // Kept in storage: a reload shows the same book; 开奖核对 offers its latest draw.
    await openPage({ width: 1280, height: 900 }, true);
    await openBook();
    assert.equal(await text("#drawBookStatus"), "共 4 期，第 2026001 期至第 2026005 期；缺 1 期：2026004");
    await h.page.click("#latestDrawButton");
    assert.equal(await h.page.$eval("#drawInput", (e) => e.value), "67890");
});

test("a file whose six one-digit columns could hold the draw asks; the picked columns import exactly", async () => {
    const page = await openPage();
    const file = writeScratch("count.txt", "2025194 2 7 0 3 7 1\n2025195 0 0 1 2 3 4\n");
    await openBook();
    await importFile(file);
    assert.equal(await text("#importSummary"), "请为号码选列");
    assert.doesNotMatch(await text("#importGuess"), /--/);
    const roles = await page.$$eval("#importPreview thead select", (l) => l.map((s) => s.value));
    assert.ok(!roles.includes("号码"), String(roles));
    assert.equal(await page.$eval("#confirmImportButton", (b) => b.disabled), true);
    for (let column = 3; column <= 7; ++column) {
        await page.select("#importColumn" + column, "号码");
        await settle();
    }
    assert.equal(await text("#importSummary"), "新增 2，未变 0，冲突 0，拒绝 0");
    assert.equal(await page.$eval("#confirmImportButton", (b) => b.disabled), false);
    await confirmImport();
    assert.deepEqual(await tableIssues(), ["2025195 01234  导入", "2025194 70371  导入"]);
});

test("a stored book that cannot be read is set aside and said, never overwritten", async () => {
    const page = await openPage();
    await page.evaluate(() => localStorage.setItem("zorvane.draws", "not a book\n"));
    await openPage({ width: 1280, height: 900 }, true);
    assert.match(await text("#storageNote"), /开奖数据无法读取.*已原样另存为 zorvane\.draws\.bad-/);
    const aside = await h.page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("zorvane.draws.bad-"))
        .map((k) => localStorage.getItem(k)));
    assert.deepEqual(aside, ["not a book\n"]);
    await openBook();
    assert.match(await text("#drawBookStatus"), /开奖数据为空/);
});

test("a book an earlier page left in localStorage is read, and the next change moves it", async () => {
    const book = path.join(H.scratch, "old-book.txt");
    fs.rmSync(book, { force: true });
    for (const [issue, draw] of [["2026001", "12345"], ["2026002", "67890"]]) {
        assert.equal(runCli(["draws", "add", issue, draw, "--book", book]).status, 0);
    }
    const page = await openPage();
    await page.evaluate((t) => localStorage.setItem("zorvane.draws", t), fs.readFileSync(book, "utf8"));
    await openPage({ width: 1280, height: 900 }, true);
    await openBook();
    assert.match(await text("#drawBookStatus"), /^共 2 期，第 2026001 期至第 2026002 期/);
    await h.page.click("#bookTable .entry[data-issue='2026001']");
    await h.page.click("#deleteDrawButton");
    await settle();
    const kept = await H.storedTextMatching("zorvane.draws", /^(?![^]*2026001)[^]*2026002/);
    assert.match(kept, /2026002/);
    assert.doesNotMatch(kept, /2026001/);
    assert.equal(await h.page.evaluate(() => localStorage.getItem("zorvane.draws")), null);
    await openPage({ width: 1280, height: 900 }, true);
    await openBook();
    assert.match(await text("#drawBookStatus"), /^共 1 期/);
});

// The 定位 and category tables on show, as the command line's JSON writes them.
async function shownFigures() {
    await h.page.click("[data-trend-tab='digits']");
    const positions = await h.page.$$eval("#trendDigits tbody tr:not(.test)", (rows) => rows.map((r) =>
        Array.from(r.children, (c) => c.textContent)));
    const categories = {};
    const names = await h.page.$$eval("#trendCategory option", (l) => l.map((o) => o.value));
    await h.page.click("[data-trend-tab='categories']");
    for (const name of names) {
        await h.page.select("#trendCategory", name);
        categories[name] = await h.page.$$eval("#trendCategoryTable tbody tr", (rows) => rows.map((r) =>
            Array.from(r.children, (c) => c.textContent)));
    }
    await h.page.click("[data-trend-tab='grid']");
    return { positions, categories };
}

test("走势 shows the command line's figures for the same book, and selected cells become a row", async () => {
    const page = await openPage();
    const file = writeScratch("history.txt", history(420));
    const book = path.join(H.scratch, "stats-book.txt");
    fs.rmSync(book, { force: true });
    assert.equal(runCli(["draws", "import", file, "--book", book]).status, 0);
    await importPlain(file);
    await page.click("#trendButton");
    await settle();
    for (const [windowChoice, args] of [["30", ["--last", "30"]], ["0", []], ["range", ["--from", "2026100", "--to", "2026250"]]]) {
        for (const [stars, positions] of [["5", "全"], ["3", "中"], ["2", "前"]]) {
            await page.select("#trendWindow", windowChoice);
            if (windowChoice === "range") {
                await setText("#trendFrom", "2026100");
                await setText("#trendTo", "2026250");
            }
            await page.select("#trendStars", stars);
            await settle();
            await page.select("#trendPositions", positions);
            await settle();
            const cliArgs = ["stats", "--book", book, "--json", "--stars", stars, ...args];
            if (stars !== "5") {
                cliArgs.push("--positions", positions);
            }
            const r = runCli(cliArgs);
            assert.equal(r.status, 0, r.err);
            const want = JSON.parse(r.out);
            const where = `${windowChoice} ${stars} ${positions}`;
            assert.match(await text("#trendStatus"), new RegExp(`共 ${want.draws} 期（第 ${want.first} 期至第 ${want.last} 期）`), where);
            const got = await shownFigures();
            assert.deepEqual(got.positions, want.positions.flatMap((digits, p) => digits.map((d) => [
                ["一位", "二位", "三位", "四位", "五位"][p], String(d.digit), String(d.hits), (d.currentOpen ? "≥" : "") + d.current, (d.maxOpen ? "≥" : "") + d.max,
                d.mean.toFixed(2), d.expected.toFixed(1), (d.hits - d.expected).toFixed(1),
                (100 * Math.pow(0.9, d.current)).toFixed(1) + "%"])), where);
            for (const [name, values] of Object.entries(want.categories)) {
                assert.deepEqual(got.categories[name], values.map((v) => [v.value, String(v.hits), (v.currentOpen ? "≥" : "") + v.current,
                    (v.maxOpen ? "≥" : "") + v.max, (100 * v.share).toFixed(3) + "%", v.expected.toFixed(2)]), `${where} ${name}`);
            }
            const tests = await text("#trendNotes");
            want.chi2.forEach((x, p) => assert.ok(tests.includes(`χ²=${x.toFixed(2)} p=${want.p[p].toFixed(3)}`), where));
            assert.match(await text("#trendHonesty"), /每期开奖相互独立/);
            // The grid's footer counts what the 定位 table counts.
            const footer = await page.$$eval("#trendFoot .trend-row:first-child span:not(.lead)", (l) => l.map((e) => Number(e.textContent)));
            assert.deepEqual(footer.slice(0, 10 * Number(stars)), want.positions.flatMap((d) => d.map((x) => x.hits)), where);
        }
    }

    // Cells counted at another star count than the list's are refused by name.
    await page.select("#starBox", "3");
    await page.select("#trendWindow", "30");
    await page.select("#trendStars", "5");
    await settle();
    await page.click("#trendBody .trend-row span[data-c='3']");
    await page.click("#trendKeep");
    await page.waitForSelector("#messageBox:not([hidden])");
    assert.match(await text("#messageText"), /走势按 5 星统计，当前方案是 3 星/);
    await page.click("#messageOk");

    // Cells of the grid's 一位 group, two rows, as a kept row; cells of two groups are refused.
    await page.select("#trendStars", "3");
    await settle();
    const before = (await page.$$eval("#conditionList li", (l) => l.length));
    await page.click("#trendBody .trend-row span[data-c='3']");
    await page.click("#trendBody .trend-row span[data-c='7']");
    await page.click("#trendKeep");
    await settle();
    const rows = await page.$$eval("#conditionList li .text", (l) => l.map((e) => e.textContent));
    assert.equal(rows.length, before + 1);
    assert.match(rows[rows.length - 1], /定位/);
    await page.click("#undoButton");
    await settle();
    assert.equal(await page.$$eval("#conditionList li", (l) => l.length), before);
    await page.click("#trendBody .trend-row span[data-c='3']");
    await page.click("#trendBody .trend-row span[data-c='12']");
    await page.click("#trendDrop");
    await page.waitForSelector("#messageBox:not([hidden])");
    assert.match(await text("#messageText"), /请只在一组列里选格子/);
    await page.click("#messageOk");
    // Category values picked in their table make one dropped row.
    await page.click("[data-trend-tab='categories']");
    await page.select("#trendCategory", "跨度");
    await page.click("#trendCategoryTable tbody tr:nth-child(1)");
    await page.click("#trendCategoryTable tbody tr:nth-child(2)");
    await page.click("#trendDrop");
    await settle();
    const last = await page.$$eval("#conditionList li", (l) => l[l.length - 1].textContent);
    assert.match(last, /跨/);

    // The grid as CSV and PNG.
    const csv = String(await download("#trendCsv", "走势图.csv")).trim().split("\n");
    assert.equal(csv.length, 1 + 30 + 4);
    assert.match(csv[0], /^期号,号码,/);
    const png = await download("#trendPng", "走势图.png");
    assert.deepEqual([...png.subarray(0, 4)], [0x89, 0x50, 0x4e, 0x47]);

    // 历史回测 with nothing pasted runs on the book, as it does on the same draws pasted.
    await loadSchemeText("stars=3\nkeep:501:大=2\n");
    await page.click("#backtestButton");
    await page.click("#runBacktestButton");
    await page.waitForFunction(() => /命中/.test(document.querySelector("#backtestSummary").textContent));
    const fromBook = await text("#backtestSummary");
    assert.match(await text("#historyCaption"), /读入 420 期/);
    await setText("#historyBox", fs.readFileSync(file, "utf8"));
    await page.click("#runBacktestButton");
    await page.waitForFunction(() => /命中/.test(document.querySelector("#backtestSummary").textContent));
    assert.equal(await text("#backtestSummary"), fromBook);
});

async function loadSchemeText(scheme) {
    await (await h.page.$("#schemeFile")).uploadFile(writeScratch("draws.scheme", scheme));
    await settle();
}

async function watchLongTasks() {
    await h.page.evaluate(() => {
        window.__longTasks = [];
        new PerformanceObserver((list) => {
            for (const e of list.getEntries()) {
                window.__longTasks.push(Math.round(e.duration));
            }
        }).observe({ type: "longtask" });
    });
}

async function scrollThrough(selector, tops) {
    for (const y of tops) {
        await h.page.$eval(selector, (e, to) => (e.scrollTop = to), y);
        await settle();
        await settle();
    }
}

test("at 360 px the views fit, controls are 44 px and the grid scrolls sideways inside itself; 50,000 draws keep only the rows in view", async () => {
    const page = await openPage(phone);
    const file = writeScratch("big.txt", history(50000));
    await importPlain(file);
    assert.match(await text("#drawBookStatus"), /^共 50000 期/);
    const small = [];
    const look = async (where) => small.push(...(await smallControls()).map((c) => `${where}: ${c}`));
    await scrollThrough("#bookTable", [0, 500000, 2200000]);
    assert.ok(await page.$$eval("#bookTable .entry", (l) => l.length) < 60);
    assert.match((await tableIssues()).pop(), /^2026001 /); // the oldest at the end
    await page.click("#addDrawButton");
    await look("开奖数据");
    await page.click("#entryCancel");
    await importFile(file);
    await look("导入");
    await page.click("#cancelImportButton");

    await page.click("#trendButton");
    await page.select("#trendWindow", "0");
    await settle();
    assert.match(await text("#trendStatus"), /共 50000 期/);
    await scrollThrough("#trendGrid", [0, 600000, 1199000]);
    const drawn = await page.$$eval("#trendBody .trend-row", (l) => l.length);
    assert.ok(drawn > 0 && drawn < 80, `${drawn} grid rows drawn`);
    const cells = await page.$eval("#trendBody .trend-row", (e) => e.children.length);
    assert.ok(cells < 60, `${cells} cells in a row`);
    const grid = await page.$eval("#trendGrid", (e) => ({ inner: e.scrollWidth, outer: e.clientWidth }));
    assert.ok(grid.inner > grid.outer, "the grid scrolls sideways inside itself");
    await page.$eval("#trendGrid", (e) => (e.scrollLeft = 2000));
    await settle();
    const drawnColumns = await page.$$eval("#trendBody .trend-row:first-child span[data-c]", (l) => l.map((e) => Number(e.dataset.c)));
    assert.ok(drawnColumns[0] > 30, `columns ${drawnColumns} drawn after a scroll sideways`);
    // The footer's counts of 50,000 draws fit their columns.
    const cramped = await page.$$eval("#trendFoot span", (l) => l.filter((e) => e.scrollWidth > e.clientWidth).map((e) => e.textContent));
    assert.deepEqual(cramped, []);
    await look("走势图");
    for (const tab of ["digits", "categories"]) {
        await page.click(`[data-trend-tab='${tab}']`);
        await look(tab);
        // Their rows are tapped to be picked.
        const low = await page.$$eval(".figure-table tbody tr:not(.test)", (rows) => rows
            .filter((r) => r.offsetParent !== null && r.getBoundingClientRect().height < 44).length);
        assert.equal(low, 0, `${tab}: rows under 44 px`);
    }
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.ok(overflow <= 0, `${overflow} px wider than the screen`);
    assert.deepEqual(small, []);
    assert.deepEqual(h.outside, []);
});

test("after any sideways scroll the 走势图 draws every column in view, beside 期号 and 号码", async () => {
    const page = await openPage({ width: 600, height: 800, isMobile: true, hasTouch: true });
    await importPlain(writeScratch("sideways.txt", history(300)));
    await page.click("#trendButton");
    await settle();
    const width = await page.$eval("#trendGrid", (e) => e.scrollWidth - e.clientWidth);
    for (const left of [0, 97, 250, 437, Math.floor(width / 2), width]) {
        await page.$eval("#trendGrid", (e, x) => (e.scrollLeft = x), left);
        await settle();
        await settle();
        const seen = await page.$eval("#trendGrid", (grid) => {
            const edge = grid.getBoundingClientRect();
            const row = [...grid.querySelectorAll("#trendBody .trend-row")].find((r) => {
                const b = r.getBoundingClientRect();
                return b.top >= edge.top && b.bottom <= edge.bottom;
            });
            const issue = row.querySelector(".lead.draw").getBoundingClientRect();
            const drawn = new Set([...row.querySelectorAll("span[data-c]")].map((e) => Number(e.dataset.c)));
            // Every column whose cell shows between the lead columns and the right edge.
            const missing = [...grid.querySelectorAll("#trendHead .trend-row:last-child span:not(.lead)")]
                .map((e, c) => [c, e.getBoundingClientRect()])
                .filter(([, b]) => b.right > issue.right + 1 && b.left < edge.right - 1)
                .map(([c]) => c).filter((c) => !drawn.has(c));
            return { missing, leadLeft: row.querySelector(".lead.issue").getBoundingClientRect().left - edge.left };
        });
        assert.deepEqual(seen.missing, [], `columns left blank at scrollLeft ${left}`);
        assert.ok(Math.abs(seen.leadLeft) <= 2, `期号 at ${seen.leadLeft} px at scrollLeft ${left}`);
    }
});

test("scrolling 50,000 draws in the book and the 走势图 has no main-thread task over 50 ms", async () => {
    const page = await openPage(phone);
    await importPlain(writeScratch("big2.txt", history(50000)));
    await page.click("#trendButton");
    await page.select("#trendWindow", "0");
    await settle();
    await watchLongTasks();
    await scrollThrough("#bookTable", [0, 500000, 2200000]);
    await scrollThrough("#trendGrid", [0, 300000, 600000, 1199000]);
    const tasks = await page.evaluate(() => window.__longTasks);
    assert.deepEqual(tasks.filter((ms) => ms > 50), [], `long tasks while scrolling: ${tasks}`);
});
