// The web edition in a real browser (Debian's Chromium, headless): the page's results against
// zorvane-cli on the same rows, the panels driven by clicks, files in and out, and no request
// leaving the site. Needs the built site (scripts/web.sh) and zorvane-cli (ZORVANE_CLI, or
// build/zorvane-cli).
"use strict";

const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const H = require("./harness.cjs");
const { h, root, site, scratch, phone, runCli, writeScratch, settle, setText, download, smallControls, storedText, storedTextMatching } = H;

const schemes = path.join(root, "tests/cli/data/schemes");
let page; // the page on show, as the harness opened it

// Opens a fresh page on the site: empty storage, nothing restored.
async function openPage(viewport) {
    page = await H.openPage(viewport);
    return page;
}

const text = (selector) => page.$eval(selector, (e) => e.textContent);
const value = (selector) => page.$eval(selector, (e) => e.value);

// Clicks the label of a group whose caption is `caption` and waits for the panel to be redrawn.
async function clickLabel(group, caption) {
    const handles = await page.$$(`#${group} button.label`);
    for (const h of handles) {
        const [shown, label] = await h.evaluate((e) => [!e.hidden && e.offsetParent !== null, e.textContent]);
        if (shown && label === caption) {
            await h.click();
            await settle();
            return;
        }
    }
    throw new Error(`no shown label "${caption}" in ${group}`);
}

async function listTexts() {
    return page.$$eval("#conditionList li", (items) =>
        items.map((li) => li.querySelector(".mark").textContent + " " + li.querySelector(".text").textContent));
}

async function loadScheme(file) {
    const input = await page.$("#schemeFile");
    await input.uploadFile(file);
    await settle();
}

before(async () => {
    await H.start();
    await openPage();
});

after(H.stop);

// Rows of every kind, the settings, 容错, and schemes the readers refuse.
const generateCases = [
    ["101 胆码配", "stars=2\nkeep:101:开奖号 1配2\n"],
    ["102 出次 计重", "stars=3\nkeep:102:开奖号 1 = 1 计重\n"],
    ["103 两码合 胆码", "stars=2\nkeep:103:两码合 胆码 = 0\n"],
    ["201 复式", "stars=3\nkeep:201:复式 1,23,4\n"],
    ["202 两码跨定位", "stars=4\nkeep:202:两码跨定位 ,,,0 = 1\n"],
    ["301 重号", "stars=3\nkeep:301:2重 值 =3\n"],
    ["401 连号", "stars=4\nkeep:401:2连 位置 =2 值 =5\n"],
    ["501 大小", "stars=3\nkeep:501:大=2 位置 =1,3 值 =5,7\n"],
    ["601 单双", "stars=5\nkeep:601:2单3双 位置 =1,4\n"],
    ["701 和值", "stars=3\nkeep:701:三码和 值 =10;11\n"],
    ["801 合尾", "stars=4\nkeep:801:二码合 位置 =2,3 值 =5\n"],
    ["901 跨度", "stars=5\nkeep:901:最小跨 值 =1\n"],
    ["1001 异形态", "stars=3\nkeep:1001:凸形 值 =9\n"],
    ["1101 形态", "stars=5\nkeep:1101:形态 值 =组60,组30\n"],
    ["1201 路数比 and 定位路", "stars=4\nkeep:1201:路数比 值 =2:1:1,0:2:2\ndrop:1201:定位路 位置 =1,3 值 =0\n"],
    ["1301 质合比 with 组选", "stars=3\ngroup=1\nkeep:1301:质合比 值 =2:1,0:3\n"],
    ["总和 and 总尾 with 反集", "stars=5\ncomplement=1\nkeep:701:总和 值 =20;21;22\ndrop:801:总尾 值 =1\n"],
    ["a ratio whose parts miss the star count", "stars=5\nkeep:1201:路数比 值 =2:2:2\n"],
    ["keep and drop", "stars=3\nkeep:501:大=2\ndrop:701:三码和 值 =10;11\n"],
    ["并集出号 and 组选", "stars=2\nunion=1\ngroup=1\nkeep:201:复式 1,2\nkeep:201:复式 2,3\n"],
    ["反集 with 容错", "stars=3\ncomplement=1\ntolerance=0-1\nkeep:201:复式 0123456789,01234,56789\ndrop:701:三码和 值 =10;11\n"],
    ["容错 1-2", "stars=4\ntolerance=1-2\nkeep:501:大=2\nkeep:601:单数 位置 =1 值 =2\ndrop:901:最大跨 值 =3\n"],
    ["heavy ten rows, five stars", "stars=5\ncomplement=1\nkeep:501:2大3小\nkeep:601:3单2双 值 =1,3\n" +
        "drop:701:二码和 值 =5;9;13\ndrop:901:最大跨 值 =3\nkeep:1001:凸型3\ndrop:101:两码合 13配579\n" +
        "keep:102:开奖号 12 = 12\ndrop:202:定位 1,,3,,5 = 3\ndrop:202:两码差定位 ,4,,6, = 2\nkeep:401:2连 值 =4\n"],
    ["no rows", "stars=4\n"],
    ["a row no kind reads", "stars=5\nkeep:501:xyz\n"],
    ["容错 above the rows", "stars=2\ntolerance=0-3\nkeep:201:复式 1,2\n"],
    ["容错 with 并集出号", "stars=3\nunion=1\ntolerance=1\nkeep:201:复式 1,2,3\ndrop:201:复式 4,5,6\n"],
    ["an unknown setting", "stars=3\ncolour=red\n"],
    ["no star count", "union=1\nkeep:201:复式 1,2\n"],
    ["a byte order mark and CRLF", "\uFEFFstars=3\r\ncomplement=1\r\nkeep:201:复式 0123456789,01234,56789\r\n"],
    ["bytes that are not text", "stars=2\n\u0001\u0002garbage\n"],
];

test("zorvane.generate gives the command line's bytes, and its refusals", async () => {
    for (const [name, scheme] of generateCases) {
        const file = writeScratch("case.scheme", scheme);
        const want = runCli(["generate", "--scheme", file]);
        const got = await page.evaluate((s) => window.zorvane.generate(s).then(
            (out) => ({ ok: true, out }), (e) => ({ ok: false, message: e.message })), scheme);
        if (want.status === 0) {
            assert.ok(got.ok, `${name}: refused with ${got.message}`);
            assert.equal(got.out, want.out, name);
        } else {
            assert.ok(!got.ok, `${name}: the page gave a result where the command line refused`);
            assert.ok(got.message.length > 0 && want.err.includes(got.message),
                `${name}: page says "${got.message}", command line "${want.err.trim()}"`);
        }
    }
});

test("the scheme files of the command line's tests give the same results", async () => {
    for (const name of fs.readdirSync(schemes)) {
        const bytes = fs.readFileSync(path.join(schemes, name), "latin1");
        const want = runCli(["generate", "--scheme", path.join(schemes, name)]);
        const got = await page.evaluate((b) => {
            const text = new TextDecoder().decode(Uint8Array.from(b, (c) => c.charCodeAt(0)));
            return window.zorvane.generate(text).then((out) => ({ ok: true, out }), (e) => ({ ok: false, message: e.message }));
        }, bytes);
        assert.equal(got.ok, want.status === 0, name);
        if (got.ok) {
            assert.equal(got.out, want.out, name);
        }
    }
});

test("panels driven by clicks build the desktop's texts and warnings, and 组号 matches the command line", async () => {
    await openPage();
    await page.select("#starBox", "3");
    await settle();
    await clickLabel("kindColumn", "大 小");
    await clickLabel("optionLabels", "大 = 2");
    await page.click("#retainButton");
    await settle();
    await clickLabel("kindColumn", "和 值");
    await clickLabel("optionLabels", "三码和");
    await page.click("#excludeButton");
    await settle();
    // No value chosen: the builder's warning, and no row.
    assert.equal(await page.$eval("#messageBox", (e) => e.hidden), false);
    assert.ok((await text("#messageText")).length > 0);
    await page.click("#messageOk");
    for (const v of ["10", "11"]) {
        await clickLabel("valueRows", v);
    }
    await page.click("#excludeButton");
    await settle();
    assert.deepEqual(await listTexts(), ["保 大=2", "排 三码和 值 =10;11"]);

    await page.click("#generateButton");
    // The count shows "组号中…" while the run goes on, then the result's count.
    await page.waitForFunction(() =>
        /^[1-9]\d*注$/.test(document.querySelector("#countLabel").textContent));
    const want = runCli(["generate", "--stars", "3", "keep:501:大=2", "drop:701:三码和 值 =10;11"]);
    const count = runCli(["generate", "--count", "--stars", "3", "keep:501:大=2", "drop:701:三码和 值 =10;11"]);
    assert.equal(await text("#countLabel"), count.out.trim());
    const firstLine = await text("#resultView .line");
    assert.ok(want.out.startsWith(firstLine), "the first shown line is the start of the result");

    // The download is the whole result, byte for byte.
    assert.equal((await download("#exportButton", "组号结果.txt")).toString("utf8"), want.out);

    // Reorder, toggle, delete, then undo and redo.
    await page.click("#conditionList li:nth-child(2) .row-action[title=上移]");
    await settle();
    assert.deepEqual(await listTexts(), ["排 三码和 值 =10;11", "保 大=2"]);
    await page.click("#conditionList li:nth-child(1) .mark");
    await settle();
    assert.deepEqual(await listTexts(), ["保 三码和 值 =10;11", "保 大=2"]);
    await page.click("#conditionList li:nth-child(2) .row-action[title=删除]");
    await settle();
    assert.deepEqual(await listTexts(), ["保 三码和 值 =10;11"]);
    // The buttons name their step on themselves, for a screen with no tooltips.
    assert.equal(await text("#undoButton"), "撤销删除条件");
    await page.click("#undoButton");
    await settle();
    assert.deepEqual(await listTexts(), ["保 三码和 值 =10;11", "保 大=2"]);
    assert.equal(await text("#redoButton"), "重做删除条件");
    await page.click("#undoButton");
    await settle();
    await page.click("#redoButton");
    await settle();
    assert.deepEqual(await listTexts(), ["保 三码和 值 =10;11", "保 大=2"]);
});

test("the figure kinds' panels show each value's share and build the command line's rows", async () => {
    await openPage();
    await page.select("#starBox", "5");
    await settle();
    await clickLabel("kindColumn", "形 态");
    // A value's button holds its caption and, on a second line, its share.
    const sixty = await page.$$eval("#valueRows button.value", (bs) => bs
        .filter((b) => !b.hidden && b.firstChild && b.firstChild.textContent === "组60")
        .map((b) => b.querySelector(".share").textContent));
    assert.deepEqual(sixty, ["50.4%"]);
    await clickLabel("valueRows", "组6050.4%");
    await clickLabel("valueRows", "组3010.8%");
    await page.click("#retainButton");
    await settle();
    await clickLabel("kindColumn", "质 合");
    assert.ok((await text("#panelNote")).includes("1 2 3 5 7"));
    await clickLabel("valueRows", "3:231.2%");
    await page.click("#retainButton");
    await settle();
    await clickLabel("kindColumn", "和 值");
    await clickLabel("optionLabels", "总和");
    await clickLabel("valueRows", "205.6%");
    await page.click("#excludeButton");
    await settle();
    await clickLabel("kindColumn", "大 小");
    assert.equal(await page.$eval("#panelNote", (e) => e.hidden), true);
    const rows = ["形态 值 =组60,组30", "质合比 值 =3:2", "总和 值 =20"];
    assert.deepEqual(await listTexts(), ["保 " + rows[0], "保 " + rows[1], "排 " + rows[2]]);
    await page.click("#generateButton");
    // The count shows "组号中…" while the run goes on, then the result's count.
    await page.waitForFunction(() =>
        /^[1-9]\d*注$/.test(document.querySelector("#countLabel").textContent));
    const count = runCli(["generate", "--count", "--stars", "5", "keep:1101:" + rows[0],
        "keep:1301:" + rows[1], "drop:701:" + rows[2]]);
    assert.equal(await text("#countLabel"), count.out.trim());
});

test("banker panel click rules come from the core", async () => {
    await openPage();
    // Choosing a digit in 配胆 disables the 出次 row, as on the desktop.
    const rowTwo = await page.$$("#valueRows .value-row:nth-child(2) button.value");
    await rowTwo[5].click();
    await settle();
    const disabled = await page.$$eval("#valueRows .value-row:nth-child(3) button.value", (b) => b.map((e) => e.disabled));
    assert.ok(disabled.slice(0, 3).every((d) => d));
    await page.click("#valueRows .value-row:nth-child(2) .row-button");
    await settle();
    const enabled = await page.$$eval("#valueRows .value-row:nth-child(3) button.value", (b) => b.map((e) => e.disabled));
    assert.ok(enabled.slice(0, 3).every((d) => !d));

    // A kind with nothing to offer at two stars says why, in the core's words, and not at three.
    await page.$$eval("#kindColumn button", (b) => b.find((e) => e.textContent.trim() === "异形态").click());
    await settle();
    assert.equal(await page.$eval("#panelNote", (e) => e.hidden), false);
    assert.equal(await text("#panelNote"), "二星无异形态可选，请选择三星或更多");
    await page.select("#starBox", "3");
    await settle();
    assert.equal(await page.$eval("#panelNote", (e) => e.hidden), true);
});

test("a loaded scheme, 开奖核对 and 历史回测 match the command line", async () => {
    await openPage();
    const scheme = "stars=3\nkeep:201:复式 0123456789,0123456789,345\ndrop:501:大=2\n";
    const file = writeScratch("check.scheme", scheme);
    await loadScheme(file);
    assert.deepEqual(await listTexts(), ["保 复式 0123456789,0123456789,345", "排 大=2"]);
    for (const [draw, positions] of [["12395", "后"], ["12345", "前"], ["99345", "中"], ["123", "后"], ["1234", "后"]]) {
        const want = runCli(["check", "--scheme", file, "--draw", draw, "--positions", positions]);
        await setText("#drawInput", draw);
        await page.select("#drawPositions", positions);
        await page.click("#checkButton");
        await page.waitForFunction(() => document.querySelector("#checkCaption").textContent !== "核对中…");
        await settle(); // the list draws its marks at the next frame
        const caption = await text("#checkCaption");
        if (want.status !== 0) {
            assert.ok(want.err.includes(caption), `${draw}: page "${caption}", command line "${want.err.trim()}"`);
            continue;
        }
        const lines = want.out.trim().split("\n");
        const marks = await page.$$eval("#conditionList li", (items) =>
            items.map((li) => (li.querySelector(".pass") ? "pass" : "fail")));
        assert.deepEqual(marks, lines.slice(0, -1).map((l) => l.split("\t")[0]), draw);
        assert.equal(caption, lines.at(-1) === "hit" ? "命中" : "未中", draw);
    }

    const history = "期号,开奖号码\n2026001 12345\n2026002,1,2,3,9,5\n# 注释\n2026003 00885\n2026004 １２３４３\n";
    const historyFile = writeScratch("history.txt", history);
    await page.click("#backtestButton");
    for (const positions of ["后", "前"]) {
        await setText("#historyBox", history);
        await page.select("#backtestPositions", positions);
        await page.click("#runBacktestButton");
        await page.waitForFunction(() => !document.querySelector("#backtestSummary").textContent.endsWith("…"));
        await settle();
        const want = runCli(["backtest", "--scheme", file, "--history", historyFile, "--positions", positions]);
        const [, hits, coverage] = want.out.trim().split("\n").at(-1).split("\t");
        const summary = await text("#backtestSummary");
        assert.ok(summary.includes(hits) && summary.includes(coverage), `${summary} against ${hits} ${coverage}`);
        const rows = await page.$$eval("#drawTable .line", (l) => l.map((e) => e.classList.contains("hit") ? "hit" : "miss"));
        assert.deepEqual(rows, want.out.trim().split("\n").slice(0, -1).map((l) => l.split("\t")[2]));
    }
    assert.ok(await page.$eval("#chartCanvas", (c) => c.width > 0));

    // The chart on show is saved as a PNG image.
    const image = await download("#saveChartButton", "图表.png");
    assert.equal(image.subarray(0, 8).toString("hex"), "89504e470d0a1a0a");

    // The same history from the file picker.
    await setText("#historyBox", "");
    await (await page.$("#historyFile")).uploadFile(historyFile);
    await settle();
    await page.$eval("#backtestSummary", (e) => { e.textContent = ""; });
    await page.click("#runBacktestButton");
    await page.waitForFunction(() => /命中/.test(document.querySelector("#backtestSummary").textContent));
    const fromFile = runCli(["backtest", "--scheme", file, "--history", historyFile, "--positions", "前"]);
    assert.ok((await text("#backtestSummary")).includes(fromFile.out.trim().split("\n").at(-1).split("\t")[1]));

    // A bad line is refused with the reader's message, as the command line refuses it.
    const bad = "2026001 12345\n2026002 12x45\n";
    await setText("#historyBox", bad);
    await page.click("#runBacktestButton");
    await page.waitForFunction(() => !document.querySelector("#backtestSummary").textContent.endsWith("…"));
    const refused = runCli(["backtest", "--scheme", file, "--history", writeScratch("bad.txt", bad)]);
    assert.notEqual(refused.status, 0);
    const badLines = await text("#badLines");
    assert.ok(badLines.length > 0 && refused.err.includes(badLines.trim()), `${badLines} against ${refused.err}`);
});

test("历史回测's 检验 gives the command line's verdict and money, and keeps the price and prize", async () => {
    await openPage();
    const file = writeScratch("verdict.scheme", "stars=3\nkeep:201:复式 0123456789,0123456789,345\n");
    await loadScheme(file);
    const historyFile = path.join(root, "tests/cli/data/history_verdict.txt");
    await page.click("#backtestButton");
    await setText("#historyBox", fs.readFileSync(historyFile, "utf8"));
    await page.click("#runBacktestButton");
    await page.waitForFunction(() => !document.querySelector("#verdictPanel").hidden);
    // The panel reads as zorvane-cli backtest --verdict: the summary, the figures, the money, the
    // reminders.
    const shown = async () => [await text("#verdictSummary"), ...(await text("#verdictFigures")).split("\n"),
        ...(await text("#moneyLines")).split("\n"), ...(await page.$$eval("#honestyLines li", (l) => l.map((e) => e.textContent)))];
    const want = runCli(["backtest", "--scheme", file, "--history", historyFile, "--verdict"]);
    assert.equal(want.status, 0, want.err);
    assert.deepEqual(await shown(), want.out.trim().split("\n"));
    assert.equal(await text("#costOfDraw"), "300注 × 2元 = 600元/期");

    const priced = runCli(["backtest", "--scheme", file, "--history", historyFile, "--verdict", "--price", "0.5", "--prize", "900"]);
    await setText("#priceBox", "0.5");
    await setText("#prizeBox", "900");
    await page.waitForFunction(() => document.querySelector("#costOfDraw").textContent.includes("0.5元"));
    await settle();
    assert.deepEqual(await shown(), priced.out.trim().split("\n"));
    assert.equal(await page.evaluate(() => localStorage.getItem("zorvane.backtestMoney")), "price=0.5\nprize=900\n");

    // A price that is not a number is refused by name and not kept.
    await setText("#priceBox", "abc");
    await page.waitForFunction(() => document.querySelector("#moneyLines").textContent.startsWith("每注价格须为正数"));
    assert.equal(await text("#costOfDraw"), "300注 × 0.5元 = 150元/期");
    assert.equal(await page.evaluate(() => localStorage.getItem("zorvane.backtestMoney")), "price=0.5\nprize=900\n");

    // The rolling hit rate is drawn on its tab.
    await page.click('[data-chart="rolling"]');
    await settle();
    assert.ok(await page.$eval("#chartCanvas", (c) => c.width > 0));
});

test("a refused scheme file keeps the list and says why", async () => {
    await openPage();
    await loadScheme(writeScratch("good.scheme", "stars=2\nkeep:201:复式 1,2\n"));
    await loadScheme(path.join(schemes, "unknown_key.scheme"));
    const want = runCli(["generate", "--scheme", path.join(schemes, "unknown_key.scheme")]);
    const message = await text("#messageText");
    assert.ok(want.err.includes(message.split("\n").at(-1)), message);
    await page.click("#messageOk");
    assert.deepEqual(await listTexts(), ["保 复式 1,2"]);

    // Dropped on the page: the same reader, the same refusal; a good scheme replaces the list.
    const drop = (name, content) => page.evaluate((n, c) => {
        const data = new DataTransfer();
        data.items.add(new File([c], n, { type: "text/plain" }));
        document.querySelector("main").dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
    }, name, content);
    await drop("unknown_key.scheme", fs.readFileSync(path.join(schemes, "unknown_key.scheme"), "utf8"));
    await settle();
    assert.equal(await text("#messageText"), message);
    await page.click("#messageOk");
    await drop("good.scheme", "stars=3\nkeep:501:大=2\n");
    await settle();
    assert.deepEqual(await listTexts(), ["保 大=2"]);
});

test("the merge tool and the conversion match the command line", async () => {
    await openPage();
    await page.click("#mergeToolButton");
    const a = "12,34；56\r\n78";
    const b = "34 56 90";
    const fileA = writeScratch("a.txt", a);
    const fileB = writeScratch("b.txt", b);
    await setText("#listA", a);
    await setText("#listB", b);
    await settle();
    assert.equal(await text("#countA"), "4注");
    const ops = [["交集", "intersection"], ["并集", "union"], ["A排除B", "a-minus-b"], ["B排除A", "b-minus-a"]];
    for (const [caption, op] of ops) {
        await page.click(`[data-op="${ops.findIndex((o) => o[0] === caption)}"]`);
        await settle();
        assert.equal(await value("#mergeResult"), runCli(["merge", "--op", op, fileA, fileB]).out, caption);
    }
    await setText("#listB", "345");
    await page.click('[data-op="0"]');
    await settle();
    assert.equal(await text("#messageText"), "两组号码星数不一致，不能进行合并操作！");
    await page.click("#messageOk");

    await page.click("#conversionSwitch");
    await page.select("#conversionItem", "0"); // 二星转三星
    await settle();
    const groups = (await page.$$("#groupBoxes label:not([hidden])")).length;
    for (let i = 1; i <= groups; ++i) {
        await page.click(`#groupBoxes label:nth-child(${i}) input`);
        await settle();
    }
    const hitCaptions = await page.$$eval("#hitBoxes label:not([hidden])", (l) => l.map((e) => e.textContent.trim()));
    assert.deepEqual(hitCaptions, ["中出1", "中出2", "中出3"]);
    await page.click("#hitBoxes label:nth-child(1) input"); // leave 中出2 and 中出3
    await settle();
    await setText("#listA", "12");
    await page.click("#convertButton");
    await settle();
    const groupCaptions = await page.$$eval("#groupBoxes label:not([hidden])", (l) => l.map((e) => e.textContent.trim()));
    const want = runCli(["convert", "--item", "二星转三星", "--groups", groupCaptions.join(","), "--hits", "2,3",
        writeScratch("c.txt", "12")]);
    assert.equal(await value("#mergeResult"), want.out);

    // The result belongs to what it read: a box of the conversion changed greys it under the
    // core's note, and changing it back makes it current again; B is no input of a conversion.
    const staleShown = () => page.$eval("#mergeResult", (e) => e.classList.contains("stale"));
    assert.equal(await staleShown(), false);
    await setText("#listB", "99");
    await settle();
    assert.equal(await staleShown(), false);
    await page.click("#hitBoxes label:nth-child(1) input");
    await settle();
    assert.equal(await staleShown(), true);
    assert.equal(await text("#mergeStale"), "A组或转换设置已改变，请重新转换");
    assert.equal(await value("#mergeResult"), want.out); // the old numbers stay, greyed
    await page.click("#hitBoxes label:nth-child(1) input");
    await settle();
    assert.equal(await staleShown(), false);
    assert.equal(await page.$eval("#mergeStale", (e) => e.hidden), true);
    await setText("#listA", "13");
    await settle();
    assert.equal(await staleShown(), true);
    await page.click("#convertButton");
    await settle();
    assert.equal(await staleShown(), false);
});

test("autosave restores the list; a write that fails is told each time and the page goes on", async () => {
    await openPage();
    await loadScheme(writeScratch("auto.scheme", "stars=4\nkeep:501:大=2\n"));
    assert.match(await storedTextMatching("zorvane.scheme", /大=2/), /大=2/);
    await page.reload({ waitUntil: "load" });
    await page.waitForSelector("body[data-ready=true]");
    await settle();
    assert.deepEqual(await listTexts(), ["保 大=2"]);
    assert.equal(await value("#starBox"), "4");

    await page.evaluateOnNewDocument(() => {
        Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); };
        IDBObjectStore.prototype.put = () => { throw new DOMException("full", "QuotaExceededError"); };
    });
    await page.reload({ waitUntil: "load" });
    await page.waitForSelector("body[data-ready=true]");
    await page.click("#clearButton");
    await settle();
    assert.match(await text("#tellNote"), /条件未能自动保存/);
    await page.click("#tellNote .close");
    await page.select("#starBox", "2");
    await settle();
    assert.equal(await page.$eval("#tellNote", (e) => e.hidden), false);
    await clickLabel("kindColumn", "定位胆");
    assert.equal(await page.$eval("#messageBox", (e) => e.hidden), true);
});

test("once its service worker is active, the page loads and runs offline", async () => {
    await openPage();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload({ waitUntil: "load" }); // now under the worker's control
    await page.waitForSelector("body[data-ready=true]");
    await page.setOfflineMode(true);
    try {
        await page.reload({ waitUntil: "load" });
        await page.waitForSelector("body[data-ready=true]");
        assert.equal(await page.evaluate(() => window.zorvane.generate("stars=2\nkeep:201:复式 1,2\n")), "12 ");
    } finally {
        await page.setOfflineMode(false);
    }
});

// --- the edit scripts, replayed through the page's own controls ---

// tests/edit_scripts/edit_scripts.txt as edit_script.h reads it.
function readEditScripts() {
    const file = path.join(root, "tests/edit_scripts/edit_scripts.txt");
    const scripts = [];
    fs.readFileSync(file, "utf8").split("\n").forEach((line, i) => {
        if (line === "" || line.startsWith("#")) {
            return;
        }
        const where = `edit_scripts.txt:${i + 1}`;
        if (line.startsWith("script ")) {
            scripts.push({ name: line.slice(7), steps: [] });
        } else if (line.startsWith("> ") && scripts.length > 0) {
            scripts.at(-1).steps.push({ line: i + 1, action: line.slice(2), expected: {} });
        } else if (line.startsWith("= ") && scripts.length > 0 && scripts.at(-1).steps.length > 0) {
            const rest = line.slice(2);
            const space = rest.indexOf(" ");
            scripts.at(-1).steps.at(-1).expected[space < 0 ? rest : rest.slice(0, space)] =
                space < 0 ? "" : rest.slice(space + 1);
        } else {
            throw new Error(`${where}: not a script line: ${line}`);
        }
    });
    return scripts;
}

// What the page shows, in describe()'s words (tests/edit_scripts/edit_script.h).
function describePage() {
    return page.evaluate(() => {
        const $ = (id) => document.getElementById(id);
        const items = [...document.querySelectorAll("#conditionList li")];
        const onOff = (on) => (on ? "on" : "off");
        const enabled = (e) => (e.disabled ? "disabled" : "enabled");
        const view = $("resultView");
        return {
            stars: $("starBox").value,
            rows: items.map((li) => `${li.dataset.retain}:${li.dataset.kind}:${li.querySelector(".text").textContent}`).join(" | "),
            marks: items.map((li) => (li.querySelector(".pass") ? "✓" : li.querySelector(".fail") ? "✗" : "")).join(""),
            verdict: $("checkCaption").textContent,
            union: `${onOff($("unionBox").checked)} ${enabled($("unionBox"))}`,
            complement: onOff($("complementBox").checked),
            group: onOff($("groupBox").checked),
            tolerance: `${$("toleranceLow").value}-${$("toleranceHigh").value}/${$("toleranceHigh").max} ` +
                enabled($("toleranceLow")),
            result: view.dataset.result,
            count: $("countLabel").textContent,
            undo: $("undoButton").disabled ? "no" : "yes",
            redo: $("redoButton").disabled ? "no" : "yes",
            notice: $("editNotice").hidden ? "" : $("editNotice").firstChild.textContent,
            // How the result looks, checked against its state below.
            lines: view.querySelectorAll(".line").length,
            greyed: view.classList.contains("stale") && $("countLabel").classList.contains("stale"),
            staleNote: $("staleNote").hidden ? "" : $("staleNote").textContent,
            message: $("messageBox").hidden ? "" : $("messageText").textContent,
        };
    });
}

// Picks the figure's rows in 走势 (its 定位 or 分类 table) and adds them as a row. 走势 counts the
// page's book: one draw, typed in the first time, is enough for every figure to be chosen.
async function chooseFigure(retain, name, values) {
    if ((await page.$$("#bookTable .entry")).length === 0) {
        await page.click("#drawBookButton");
        await page.click("#addDrawButton");
        await setText("#entryIssue", "2026001");
        await setText("#entryNumber", "12345");
        await page.click("#entryOk");
        await page.waitForSelector("#bookTable .entry");
    }
    await page.click("#trendButton");
    await settle();
    const digits = name === "定位";
    await page.click(`[data-trend-tab='${digits ? "digits" : "categories"}']`);
    if (!digits) {
        await page.select("#trendCategory", name);
        await settle();
    }
    const table = digits ? "#trendDigits" : "#trendCategoryTable";
    for (const picked of await page.$$(`${table} tr.picked`)) {
        await picked.click();
    }
    for (const value of values) {
        await page.click(`${table} tr[data-pick="${value}"]`);
    }
    await page.click(retain ? "#trendKeep" : "#trendDrop");
}

async function playOnPage(action) {
    const w = action.split(/\s+/).filter((x) => x);
    const verb = w[0];
    const on = async (selector, word) => {
        const checked = await page.$eval(selector, (e) => e.checked);
        if (word === "toggle" || (word === "on") !== checked) {
            await page.click(selector);
        }
    };
    const row = (r) => `#conditionList li:nth-child(${r})`;
    if (verb === "repeat") {
        const rest = action.slice(action.indexOf(w[2], action.indexOf(w[1]) + w[1].length));
        for (let i = 0; i < Number(w[1]); ++i) {
            await playOnPage(rest);
        }
        return;
    }
    const labels = { kind: "kindColumn", option: "optionLabels", value: "valueRows", position: "positionLabels" };
    if (verb === "load") {
        const text = action.slice(5).replaceAll("\\n", "\n");
        await (await page.$("#schemeFile")).uploadFile(writeScratch("script.scheme", text));
    } else if (verb === "stars") {
        await page.select("#starBox", w[1]);
    } else if (labels[verb]) {
        await page.click(`#${labels[verb]} button.label[data-index="${w[1]}"]`);
    } else if (verb === "keep" || verb === "drop") {
        await page.click(verb === "keep" ? "#retainButton" : "#excludeButton");
    } else if (verb === "figure") {
        await chooseFigure(w[1] === "keep", w[2], w.slice(3));
    } else if (verb === "delete") {
        await page.click(`${row(w[1])} .row-action[title=删除]`);
    } else if (verb === "move") {
        await setText(`${row(w[1])} input.place`, w[2]);
    } else if (verb === "retain") {
        const now = await page.$eval(row(w[1]), (li) => li.dataset.retain === "keep");
        if (now !== (w[2] === "on")) {
            await page.click(`${row(w[1])} .mark`);
        }
    } else if (verb === "clear") {
        await page.click("#clearButton");
    } else if (verb === "union" || verb === "complement" || verb === "group") {
        await on(`#${verb}Box`, w[1]);
    } else if (verb === "tolerance-low" || verb === "tolerance-high") {
        await setText(verb === "tolerance-low" ? "#toleranceLow" : "#toleranceHigh", w[1]);
    } else if (verb === "run") {
        await page.click("#generateButton");
    } else if (verb === "check") {
        await setText("#drawInput", w[1]);
        await page.select("#drawPositions", w[2]);
        await page.click("#checkButton");
    } else if (verb === "undo" || verb === "redo") {
        await page.click(`#${verb}Button`);
    } else {
        throw new Error(`no such action: ${action}`);
    }
    await settle();
}

test("the edit scripts give the same screens on the page", async () => {
    const scripts = readEditScripts();
    assert.ok(scripts.length > 0);
    const wrong = [];
    for (const script of scripts) {
        await openPage();
        for (const step of script.steps) {
            await playOnPage(step.action);
            const seen = await describePage();
            const where = `${script.name}, line ${step.line}: ${step.action}`;
            assert.equal(seen.message, "", `${where}: a message came up`);
            // The result's look goes with its state: numbers greyed with the note when stale.
            assert.equal(seen.greyed, seen.result === "stale", `${where}: greyed`);
            assert.equal(seen.staleNote, seen.result === "stale" ? "条件已改变，请重新组号" : "", `${where}: note`);
            if (seen.result === "none") {
                assert.equal(seen.lines, 0, `${where}: numbers with no result`);
            }
            for (const [key, want] of Object.entries(step.expected)) {
                if (!(key in seen)) {
                    wrong.push(`${where}: ${key}: not shown`);
                } else if (seen[key] !== want) {
                    wrong.push(`${where}: ${key}: expected "${want}", seen "${seen[key]}"`);
                }
            }
        }
    }
    assert.deepEqual(wrong, []);
});

test("复制 and 导出 of a stale result ask first; 先组号 gives the numbers of the conditions on screen", async () => {
    await openPage();
    const scheme = "stars=3\nkeep:501:大=2\ndrop:701:三码和 值 =10;11\n";
    await loadScheme(writeScratch("stale.scheme", scheme));
    await page.click("#generateButton");
    await settle();
    const old = runCli(["generate", "--scheme", writeScratch("old.scheme", scheme)]).out;
    await page.click("#complementBox");
    await settle();
    const fresh = runCli(["generate", "--scheme", writeScratch("new.scheme", "complement=1\n" + scheme)]).out;

    const choices = async (button) => {
        await page.click(button);
        await page.waitForSelector("#choiceBox:not([hidden])");
        return page.$$eval("#choiceButtons button", (b) => b.map((e) => e.textContent));
    };
    assert.deepEqual(await choices("#copyButton"), ["复制旧结果", "先组号", "取消"]);
    await page.click('#choiceButtons [data-choice="2"]');
    assert.equal(await page.$eval("#choiceBox", (e) => e.hidden), true);
    assert.equal(await page.$eval("#resultView", (e) => e.dataset.result), "stale");

    assert.deepEqual(await choices("#exportButton"), ["导出旧结果", "先组号", "取消"]);
    assert.equal((await download('#choiceButtons [data-choice="0"]', "组号结果.txt")).toString("utf8"), old);

    await choices("#exportButton");
    assert.equal((await download('#choiceButtons [data-choice="1"]', "组号结果.txt")).toString("utf8"), fresh);
    assert.equal(await page.$eval("#resultView", (e) => e.dataset.result), "current");
    assert.equal(await text("#countLabel"),
        runCli(["generate", "--count", "--scheme", writeScratch("new.scheme", "complement=1\n" + scheme)]).out.trim());
});

test("while 组号 runs the conditions cannot change, and the count is the one of the conditions run", async () => {
    await openPage();
    const scheme = generateCases.find((c) => c[0] === "heavy ten rows, five stars")[1];
    const file = writeScratch("heavy.scheme", scheme);
    await loadScheme(file);
    // Every state the settings and the list took during the run.
    await page.evaluate(() => {
        window.seenLocked = [];
        const watch = () => window.seenLocked.push(["complementBox", "toleranceHigh", "retainButton", "starBox"]
            .map((id) => document.getElementById(id).disabled).join());
        new MutationObserver(watch).observe(document.getElementById("complementBox"), { attributes: true });
    });
    await page.click("#generateButton");
    await page.click("#complementBox"); // refused by the core, or after the run: never inside it
    await settle();
    const seen = await page.evaluate(() => window.seenLocked);
    assert.ok(seen.includes("true,true,true,true"), `locked states seen: ${seen}`);
    const state = await page.$eval("#resultView", (e) => e.dataset.result);
    const complement = await page.$eval("#complementBox", (e) => e.checked);
    const count = runCli(["generate", "--count", "--scheme", file]).out.trim();
    assert.equal(await text("#countLabel"), count);
    assert.equal(state, complement ? "current" : "stale", "the result goes with the conditions it was made from");
});

test("a backtest on show greys when the conditions change, and a failed one leaves nothing behind", async () => {
    await openPage();
    await loadScheme(writeScratch("bt.scheme", "stars=3\nkeep:501:大=2\n"));
    await page.click("#backtestButton");
    await setText("#historyBox", "2026001 12345\n2026002 00885\n");
    await page.click("#runBacktestButton");
    await page.waitForFunction(() => /命中/.test(document.querySelector("#backtestSummary").textContent));
    await page.waitForFunction(() => !document.querySelector("#saveChartButton").disabled);
    const look = () => page.evaluate(() => ({
        stale: document.querySelector("#backtestResults").classList.contains("stale"),
        note: !document.querySelector("#backtestStale").hidden,
        lines: document.querySelectorAll("#drawTable .line").length,
        chart: !document.querySelector("#saveChartButton").disabled,
    }));
    assert.deepEqual(await look(), { stale: false, note: false, lines: 2, chart: true });
    await page.click("#groupBox");
    await settle();
    assert.deepEqual(await look(), { stale: true, note: true, lines: 2, chart: true });
    await page.click("#undoButton");
    await settle();
    assert.equal((await look()).stale, true, "an undo is a change too: the revision moved");

    await setText("#historyBox", "2026001 12x45\n");
    await page.click("#runBacktestButton");
    await page.waitForFunction(() => !document.querySelector("#backtestSummary").textContent.endsWith("…"));
    assert.deepEqual(await look(), { stale: false, note: false, lines: 0, chart: false });
    assert.equal(await page.$eval("#badLines", (e) => e.hidden), false);
});

test("an autosave that cannot be read is set aside, said, and never overwritten", async () => {
    await openPage();
    const bad = "stars=3\ncolour=red\nkeep:501:大=2\n";
    await page.evaluate((t) => localStorage.setItem("zorvane.scheme", t), bad);
    await page.reload({ waitUntil: "load" });
    await page.waitForSelector("body[data-ready=true]");
    const stored = await page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)])));
    const aside = Object.keys(stored).filter((k) => /^zorvane\.scheme\.bad-\d{8}-\d{6}$/.test(k));
    assert.equal(aside.length, 1, JSON.stringify(stored));
    assert.equal(stored[aside[0]], bad);
    assert.equal(stored["zorvane.scheme"], undefined);
    const message = await text("#messageText");
    assert.ok(message.includes(aside[0]) && message.includes("colour"), message);
    await page.click("#messageOk");
    assert.deepEqual(await listTexts(), []);
    // The next change saves the new conditions; the set-aside text stays.
    await page.click("#complementBox");
    await settle();
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), aside[0]), bad);
    assert.match(await storedTextMatching("zorvane.scheme", /complement=1/), /complement=1/);
});

test("an autosave an earlier page left in localStorage is restored, and the next save moves it", async () => {
    await openPage();
    await page.evaluate(() => localStorage.setItem("zorvane.scheme", "stars=3\nkeep:501:大=2\n"));
    await page.reload({ waitUntil: "load" });
    await page.waitForSelector("body[data-ready=true]");
    await settle();
    assert.deepEqual(await listTexts(), ["保 大=2"]);
    await page.click("#complementBox");
    await settle();
    assert.match(await storedTextMatching("zorvane.scheme", /complement=1/), /complement=1\n[^]*keep:501:大=2/);
    assert.equal(await page.evaluate(() => localStorage.getItem("zorvane.scheme")), null);
    await page.reload({ waitUntil: "load" });
    await page.waitForSelector("body[data-ready=true]");
    await settle();
    assert.deepEqual(await listTexts(), ["保 大=2"]);
    assert.equal(await page.$eval("#complementBox", (e) => e.checked), true);
});

test("the session refuses a malformed action by name and changes nothing", async () => {
    const createZorvaneCore = require(path.join(site, "zorvane-core.js"));
    const core = await createZorvaneCore({ wasmBinary: fs.readFileSync(path.join(site, "zorvane-core.wasm")) });
    const session = new core.Session();
    const before = session.snapshot();
    for (const [action, words] of [
        [{ type: "SetToleranceLow", low: NaN }, "容错下限"],
        [{ type: "SetToleranceHigh" }, "容错上限"],
        [{ type: "SetStars", stars: 3.5 }, "星数"],
        [{ type: "SetStars", stars: 1e12 }, "星数"],
        [{ type: "MoveRow", from: 0 }, "目标行号"],
        [{ type: "SetUnion", on: "yes" }, "true"],
        [{ type: "Explode" }, "Explode"],
        [{}, "type"],
        [7, "type"],
        [null, "type"],
    ]) {
        const reply = session.apply(action);
        assert.ok(reply.warning.includes(words), `${JSON.stringify(action)}: "${reply.warning}"`);
        assert.equal(reply.snapshot.revision, before.revision);
    }
    assert.equal(session.apply({ type: "SetStars", stars: 9 }).warning, "星数只能是 2 至 5");
    session.delete();
});

test("the page fits a 360-pixel phone and a desktop, and nothing is asked of another origin", async () => {
    for (const [name, viewport] of [["desktop", { width: 1280, height: 900 }], ["phone", { width: 360, height: 740, isMobile: true, hasTouch: true }]]) {
        await openPage(viewport);
        // A stale result on show, with its note, is what the phone must fit too.
        await loadScheme(writeScratch("fit.scheme", "stars=3\nkeep:501:大=2\ndrop:701:三码和 值 =10;11\n"));
        await page.click("#generateButton");
        await settle();
        await page.click("#complementBox");
        await settle();
        assert.equal(await page.$eval("#staleNote", (e) => e.hidden), false, name);
        const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
        assert.ok(overflow <= 0, `${name}: ${overflow} px wider than the screen`);
        if (process.env.ZORVANE_SCREENSHOTS) {
            await page.screenshot({ path: path.join(process.env.ZORVANE_SCREENSHOTS, `web-${name}.png`), fullPage: true });
        }
    }
    assert.deepEqual(h.outside, []);
});

// --- the page as a phone app ---

test("at 360 px every control of every view is at least 44 by 44, and the action bar stays in view", async () => {
    await openPage(phone);
    await loadScheme(writeScratch("touch.scheme", "stars=3\ntolerance=0-1\nkeep:501:大=2\ndrop:701:三码和 值 =10;11\n"));
    await page.click("#generateButton");
    await settle();
    const small = [];
    const look = async (where) => small.push(...(await smallControls()).map((c) => `${where}: ${c}`));
    for (const kind of ["胆 码", "定位胆", "大 小", "和 值", "形 态"]) {
        await clickLabel("kindColumn", kind);
        await look(kind);
    }
    for (const y of [0, 100000]) {
        await page.evaluate((to) => window.scrollTo(0, to), y);
        const bar = await page.$eval("#actionBar", (e) => {
            const r = e.getBoundingClientRect();
            return { top: r.top, bottom: r.bottom, words: e.textContent };
        });
        assert.ok(bar.top >= 0 && bar.bottom <= 740, `the action bar is out of view at scroll ${y}`);
        for (const word of ["保留", "排除", "组号", "注"]) {
            assert.ok(bar.words.includes(word), word);
        }
    }
    await page.click("#backtestButton");
    await setText("#historyBox", "2026001 12345\n2026002 00885\n");
    await page.click("#runBacktestButton");
    await page.waitForFunction(() => !document.querySelector("#saveChartButton").disabled);
    await look("历史回测");
    await page.click("#mergeToolButton");
    await look("合并工具");
    await page.click("#conversionSwitch");
    await settle();
    await look("号码转换");
    await page.click("#checkButton"); // no draw typed: a message
    await settle();
    await setText("#drawInput", "");
    await page.evaluate(() => document.getElementById("messageOk").scrollIntoView());
    await look("提示");
    assert.deepEqual(small, []);
});

// The page stays responsive through the heaviest work it has: the backtest's chart, the autosave of
// a long scheme and the layout of a long list each run in tasks under 50 ms.
test("no main-thread task over 50 ms in a million-draw backtest, a 10,000-row scheme and a deleted row", async () => {
    await openPage(phone);
    const rows = Array.from({ length: 10000 }, (_, i) => `keep:701:三码和 值 =${i % 28}`).join("\n");
    const scheme = writeScratch("long.scheme", "stars=3\nkeep:501:大=2\n" + rows + "\n");
    const lines = [];
    for (let i = 0; i < 1000000; ++i) {
        lines.push(String(1000000 + i) + " " + String((i * 7919) % 100000).padStart(5, "0"));
    }
    const history = writeScratch("million.txt", lines.join("\n") + "\n");
    await page.click("#backtestButton");
    await page.evaluate(() => {
        window.__longTasks = [];
        new PerformanceObserver((list) => {
            for (const e of list.getEntries()) {
                window.__longTasks.push(Math.round(e.duration));
            }
        }).observe({ type: "longtask" });
    });
    await (await page.$("#historyFile")).uploadFile(history);
    await settle();
    await page.click("#runBacktestButton");
    await page.waitForFunction(() => /命中/.test(document.querySelector("#backtestSummary").textContent), { timeout: 120000 });
    await page.waitForFunction(() => !document.querySelector("#saveChartButton").disabled);
    assert.match(await text("#historyCaption"), /读入 1000000 期/);
    assert.equal((await page.$$eval("#drawTable .line", (l) => l.map((e) => e.children.length)))[0], 5);
    await loadScheme(scheme);
    await page.waitForFunction(() => document.getElementById("conditionList").classList.contains("virtual"));
    const drawn = await page.$$eval("#conditionList li:not(.spacer)", (l) => l.length);
    assert.ok(drawn < 100, `${drawn} rows drawn of 10,001`);
    await page.click("#conditionList li:not(.spacer) .row-action[title=删除]");
    await settle();
    assert.equal(await page.$eval("#conditionList li:not(.spacer) .text", (e) => e.textContent), "三码和 值 =0");
    // Scrolled to the end, the last rows are drawn.
    await page.$eval("#conditionList", (e) => { e.scrollTop = e.scrollHeight; });
    await settle();
    assert.ok((await page.$$eval("#conditionList li:not(.spacer) .text", (l) => l.map((e) => e.textContent))).includes("三码和 值 =27"));
    const tasks = await page.evaluate(() => window.__longTasks);
    assert.deepEqual(tasks.filter((ms) => ms > 50), [], `long tasks: ${tasks}`);
});

test("a backtest shows its progress and 取消 stops it; the next one runs", async () => {
    await openPage();
    await loadScheme(writeScratch("cancel.scheme", "stars=3\nkeep:501:大=2\n"));
    await page.click("#backtestButton");
    await (await page.$("#historyFile")).uploadFile(path.join(scratch, "million.txt"));
    await settle();
    await page.click("#runBacktestButton");
    await page.waitForSelector("#cancelBacktestButton:not([hidden])");
    assert.equal(await page.$eval("#backtestProgress", (e) => e.hidden), false);
    await page.click("#cancelBacktestButton");
    await page.waitForFunction(() => document.querySelector("#backtestSummary").textContent === "回测已取消");
    assert.equal(await page.$eval("#backtestProgress", (e) => e.hidden), true);
    await setText("#historyBox", "2026001 12345\n");
    await page.click("#runBacktestButton");
    await page.waitForFunction(() => /命中/.test(document.querySelector("#backtestSummary").textContent));
    assert.deepEqual(await page.$$eval(".draw-head span", (s) => s.map((e) => e.textContent)),
        ["行", "期号", "开奖号码", "号码", "结果"]);
});

test("an engine that cannot load is said with 重试, and zorvane.ready rejects", async () => {
    for (const how of ["missing", "garbled"]) {
        const copy = path.join(scratch, "site-" + how);
        fs.cpSync(site, copy, { recursive: true });
        fs.rmSync(path.join(copy, "zorvane-core.wasm"));
        if (how === "garbled") {
            fs.writeFileSync(path.join(copy, "zorvane-core.wasm"), "not a module");
        }
        const other = spawn(process.execPath, [path.join(root, "web/tools/serve.cjs"), copy, "0"]);
        const at = await new Promise((resolve) => other.stdout.on("data", (d) => {
            const m = /http:\/\/127\.0\.0\.1:\d+/.exec(String(d));
            if (m) {
                resolve(m[0]);
            }
        }));
        const context = await h.browser.createBrowserContext();
        try {
            const p = await context.newPage();
            await p.goto(at + "/", { waitUntil: "load" });
            const rejected = await p.evaluate(() => window.zorvane.ready.then(() => "", (e) => e.message));
            assert.match(rejected, /无法载入计算模块/, how);
            await p.waitForSelector("#loadFailure:not([hidden])");
            assert.match(await p.$eval("#loadFailureText", (e) => e.textContent), /无法载入计算模块/);
            assert.equal(await p.$eval("#retryButton", (e) => e.textContent), "重试");
            assert.equal(await p.$eval("#loading", (e) => e.hidden), true);
        } finally {
            await context.close();
            other.kill();
        }
    }
});

test("复制 falls back without the Clipboard API, and when nothing works selects the whole result", async () => {
    await openPage();
    const scheme = "stars=5\nkeep:501:2大3小\n";
    const want = await page.evaluate((s) => window.zorvane.generate(s), scheme);
    await loadScheme(writeScratch("copy.scheme", scheme));
    await page.click("#generateButton");
    await settle();
    // Ctrl+A in the numbers: every number, the lines out of view too, and nothing else.
    await page.focus("#resultView");
    await page.keyboard.down("Control");
    await page.keyboard.press("a");
    await page.keyboard.up("Control");
    const selected = () => page.evaluate(() => {
        const all = document.getElementById("resultAll");
        return document.activeElement === all && all.value.slice(all.selectionStart, all.selectionEnd);
    });
    assert.equal(await selected(), want);
    await page.keyboard.press("Escape");
    // As on plain HTTP: no Clipboard API; the older way copies.
    await page.evaluate(() => {
        Object.defineProperty(navigator, "clipboard", { value: undefined, configurable: true });
        window.__copied = [];
        document.addEventListener("copy", () => window.__copied.push(document.getSelection().toString().length ||
            document.activeElement.selectionEnd - document.activeElement.selectionStart));
    });
    await page.click("#copyButton");
    await settle();
    assert.equal(await page.$eval("#messageBox", (e) => e.hidden), true);
    assert.deepEqual(await page.evaluate(() => window.__copied), [want.length]);
    // No way works: said, and the numbers are selected for copying by hand.
    await page.evaluate(() => { document.execCommand = () => false; });
    await page.click("#copyButton");
    await settle();
    assert.match(await text("#messageText"), /浏览器不允许写入剪贴板/);
    await page.click("#messageOk");
    await page.evaluate(() => document.getElementById("resultAll").focus());
    assert.equal(await page.$eval("#resultAll", (e) => e.value), want);
});

test("容错 counts show on the rows; notes close and cover nothing; five stars checks 全", async () => {
    await openPage(phone);
    await loadScheme(writeScratch("tol.scheme", "stars=3\ntolerance=0-1\nkeep:501:大=2\ndrop:701:三码和 值 =10;11\n"));
    await page.click("#generateButton");
    await settle();
    const details = await page.$$eval("#conditionList .detail", (d) => d.map((e) => e.textContent));
    assert.equal(details.length, 2);
    for (const d of details) {
        assert.match(d, /^类型 \d+ · 容错结果中 \d+ 注不符合$/);
    }
    await page.evaluateOnNewDocument(() => {
        Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); };
        IDBObjectStore.prototype.put = () => { throw new DOMException("full", "QuotaExceededError"); };
    });
    await page.reload({ waitUntil: "load" });
    await page.waitForSelector("body[data-ready=true]");
    await page.select("#skinBox", "classic");
    await settle();
    assert.equal(await page.$eval("#storageNote", (e) => e.hidden), false);
    // Nothing lies under the note: each control's middle is the control itself.
    const covered = await page.evaluate(() => [...document.querySelectorAll("button, select, input")]
        .filter((e) => e.offsetParent !== null && !e.closest(".action-bar, #storageNote, [hidden]"))
        .filter((e) => {
            const r = e.getBoundingClientRect();
            const note = document.getElementById("storageNote").getBoundingClientRect();
            return r.bottom > note.top && r.top < note.bottom;
        }).map((e) => e.id || e.className));
    assert.deepEqual(covered, []);
    await page.click("#storageNote .close");
    assert.equal(await page.$eval("#storageNote", (e) => e.hidden), true);

    await page.select("#starBox", "5");
    await settle();
    assert.deepEqual(await page.$$eval("#drawPositions option", (o) => o.map((e) => e.value)), ["全"]);
    await page.click("#backtestButton");
    assert.deepEqual(await page.$$eval("#backtestPositions option", (o) => o.map((e) => e.value)), ["全"]);
});

test("files reach the core as bytes: a GBK scheme gets the command line's message", async () => {
    await openPage();
    // "stars=3\n# 方案\nkeep:501:大=2\n" with its Chinese in GBK.
    const gbk = Buffer.concat([Buffer.from("stars=3\n# "), Buffer.from([0xb7, 0xbd, 0xb0, 0xb8]), Buffer.from("\nkeep:501:"),
        Buffer.from([0xb4, 0xf3]), Buffer.from("=2\n")]);
    const file = path.join(scratch, "gbk.scheme");
    fs.writeFileSync(file, gbk);
    await loadScheme(file);
    const want = runCli(["generate", "--scheme", file]);
    assert.notEqual(want.status, 0);
    const message = await text("#messageText");
    assert.ok(want.err.includes(message.split("\n").at(-1)), `page "${message}", command line "${want.err}"`);
    assert.match(message, /UTF-8/);
    await page.click("#messageOk");

    // A history's bytes, read as the command line reads the same file.
    const history = Buffer.concat([Buffer.from([0xc6, 0xda, 0xba, 0xc5]), Buffer.from(",n\n2026001 12345\n2026002 00885\n")]);
    const historyFile = path.join(scratch, "gbk-history.txt");
    fs.writeFileSync(historyFile, history);
    await loadScheme(writeScratch("h.scheme", "stars=3\nkeep:501:大=2\n"));
    await page.click("#backtestButton");
    await (await page.$("#historyFile")).uploadFile(historyFile);
    await settle();
    await page.click("#runBacktestButton");
    await page.waitForFunction(() => document.querySelector("#cancelBacktestButton").hidden &&
        document.querySelector("#backtestSummary").textContent !== "回测中…");
    const cli = runCli(["backtest", "--scheme", path.join(scratch, "h.scheme"), "--history", historyFile]);
    const summary = await text("#backtestSummary");
    if (cli.status === 0) {
        assert.ok(summary.includes(cli.out.trim().split("\n").at(-1).split("\t")[1]), summary);
    } else {
        assert.ok(cli.err.includes(summary) || cli.err.includes((await text("#badLines")).split("\n")[0]), `${summary} / ${cli.err}`);
    }
});

test("分享 puts the scheme in the link, which asks before replacing the work; long and damaged links", async () => {
    await openPage();
    const scheme = "stars=4\nunion=0\ncomplement=1\ngroup=0\ntolerance=0-0\nkeep:501:大=2\ndrop:701:二码和 值 =5;9\n";
    await loadScheme(writeScratch("share.scheme", scheme));
    const mine = await page.evaluate(() => window.zorvane.scheme());
    const url = await page.evaluate((s) => window.zorvane.link(s), mine);
    assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/#s=[A-Za-z0-9_-]+$/);
    await loadScheme(writeScratch("other.scheme", "stars=2\nkeep:201:复式 1,2\n"));
    await page.goto("about:blank");
    await page.goto(url, { waitUntil: "load" });
    await page.waitForSelector("#choiceBox:not([hidden])");
    assert.match(await text("#choiceText"), /二码和/);
    await page.click('#choiceButtons [data-choice="0"]');
    await settle();
    assert.equal(await page.evaluate(() => window.zorvane.scheme()), mine);
    assert.equal(await page.evaluate(() => location.hash), "");

    // A newer scheme's key, and bytes that are no scheme: the scheme file's own messages.
    const newer = "stars=3\nlayout=2\nkeep:501:大=2\n";
    const want = runCli(["generate", "--scheme", writeScratch("newer.scheme", newer)]);
    const newerLink = await page.evaluate((s) => window.zorvane.link(s), newer);
    await page.goto("about:blank");
    await page.goto(newerLink, { waitUntil: "load" });
    await page.waitForSelector("#choiceBox:not([hidden])");
    await page.click('#choiceButtons [data-choice="0"]');
    await settle();
    assert.ok(want.err.includes((await text("#messageText")).split("\n").at(-1)), await text("#messageText"));
    await page.click("#messageOk");
    await page.goto("about:blank");
    await page.goto(h.origin + "/#s=%FF%FE", { waitUntil: "load" });
    await page.waitForSelector("#messageBox:not([hidden])");
    assert.match(await text("#messageText"), /无法载入方案（链接中的方案）：\n分享链接已损坏/);
    await page.click("#messageOk");
    assert.equal(await page.evaluate(() => window.zorvane.scheme()), mine);

    // Too long for a link: offered as a file. The rows differ enough that packing cannot shrink
    // them into a link.
    let seed = 1;
    const digits = () => {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        const bits = (seed >> 8) % 1023 + 1;
        return [...Array(10).keys()].filter((d) => bits & (1 << d)).join("");
    };
    const rows = Array.from({ length: 3000 }, () => `keep:201:复式 ${digits()},${digits()},${digits()}`);
    await loadScheme(writeScratch("huge.scheme", "stars=3\n" + rows.join("\n") + "\n"));
    await page.click("#shareButton");
    await page.waitForSelector("#choiceBox:not([hidden])");
    assert.match(await text("#choiceText"), /方案太长/);
    const saved = await download('#choiceButtons [data-choice="0"]', "方案.txt");
    assert.equal(saved.toString("utf8"), await page.evaluate(() => window.zorvane.scheme()));
});

test("Ctrl+S saves, Ctrl+O opens, and recent schemes load again", async () => {
    await openPage();
    await loadScheme(writeScratch("recent-a.scheme", "stars=3\nkeep:501:大=2\n"));
    await loadScheme(writeScratch("recent-b.scheme", "stars=2\nkeep:201:复式 1,2\n"));
    assert.deepEqual(await page.$$eval("#recentBox option", (o) => o.map((e) => e.textContent)),
        ["最近方案…", "recent-b.scheme", "recent-a.scheme"]);
    await page.select("#recentBox", "1");
    await settle();
    assert.deepEqual(await listTexts(), ["保 大=2"]);
    const client = await page.createCDPSession();
    await client.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: scratch, eventsEnabled: true });
    const done = new Promise((resolve) => client.on("Browser.downloadProgress", (e) => e.state === "completed" && resolve(e.guid)));
    await page.keyboard.down("Control");
    await page.keyboard.press("s");
    await page.keyboard.up("Control");
    assert.match(fs.readFileSync(path.join(scratch, await done), "utf8"), /keep:501:大=2/);
    await client.detach();
    // Ctrl+O opens the file input's chooser. Waiting for the chooser itself races with the
    // browser turning its interception on, so the click that opens it is watched instead.
    await page.$eval("#schemeFile", (input) => input.addEventListener("click", (e) => {
        e.preventDefault();
        window.chooserOpened = true;
    }, { once: true }));
    await page.keyboard.down("Control");
    await page.keyboard.press("o");
    await page.keyboard.up("Control");
    await page.waitForFunction(() => window.chooserOpened === true, { timeout: 20000 });
});

test("the merge tool says what it left out, in the command line's words; a conversion with no position ticked is told", async () => {
    await openPage();
    await page.click("#mergeToolButton");
    const a = "123 第1期 456";
    const b = "456 78";
    const fileA = writeScratch("unread-a.txt", a);
    const fileB = writeScratch("unread-b.txt", b);
    await setText("#listA", a);
    await setText("#listB", b);
    await page.click('[data-op="1"]');
    await settle();
    const cli = runCli(["merge", "--op", "union", fileA, fileB]);
    const said = (await text("#mergeUnread")).split("\n");
    // The command line's warnings after its prefix, "zorvane-cli merge: 警告：".
    const want = cli.err.trim().split("\n").filter((l) => l.includes("警告："))
        .map((l) => l.slice(l.indexOf("警告：") + 3).replace(fileA, "A组").replace(fileB, "B组"));
    assert.ok(want.length > 0, cli.err);
    assert.deepEqual(said, want);

    await page.click("#conversionSwitch");
    await settle();
    await page.click("#noGroups");
    await settle();
    await setText("#listA", "123");
    await page.click("#convertButton");
    await settle();
    assert.match(await text("#messageText"), /没有勾选出现的位置/);
    await page.click("#messageOk");
    // 全选 and 全清 read as buttons that can be pressed.
    assert.equal(await page.$eval("#allGroups", (e) => getComputedStyle(e).opacity), "1");
});

test("the server sends a policy that forbids framing and keeps the worker to the engine", async () => {
    const headers = async (file) => (await fetch(h.origin + "/" + file)).headers;
    const pageHeaders = await headers("");
    assert.match(pageHeaders.get("content-security-policy"), /frame-ancestors 'none'/);
    assert.equal(pageHeaders.get("x-content-type-options"), "nosniff");
    const worker = (await headers("worker.js")).get("content-security-policy");
    assert.match(worker, /default-src 'none'/);
    assert.equal(/connect-src ([^;]*)/.exec(worker)[1], h.origin + "/zorvane-core.wasm");
});
