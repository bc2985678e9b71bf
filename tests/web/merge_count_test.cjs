// The merge tool's 计数 (出现次数) in a real browser: lists typed and added, the result against
// `zorvane-cli merge --op count` on the same lists, refusals named, a box filled from a scheme,
// and the result checked against a draw. Needs the built site (scripts/web.sh) and zorvane-cli.
"use strict";

const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const H = require("./harness.cjs");
const { h, root, runCli, writeScratch, openPage, settle, text, setText } = H;

before(H.start);
after(H.stop);

const value = (selector) => h.page.$eval(selector, (e) => e.value);
const box = (i) => `#tallyLists > div:nth-child(${i + 1}) textarea`;

test("计数 gives the command line's bytes and names what it refuses", async () => {
    const page = await openPage();
    await page.click("#mergeToolButton");
    const lists = ["12 34 12\r\n56", "34，56；78", "56 34 90"];
    await setText("#listA", lists[0]);
    await page.click("#tallyToolButton");
    await settle();
    assert.equal(await value(box(0)), await value("#listA")); // a new count starts with lists A and B
    await setText(box(1), lists[1]);
    await page.click("#tallyAdd");
    await settle();
    await setText(box(2), lists[2]);
    await settle();
    const captions = await page.$$eval("#tallyLists span", (s) => s.map((e) => e.textContent));
    assert.deepEqual(captions, ["A组：", "B组：", "C组："]);
    const files = lists.map((l, i) => writeScratch(`count${i}.txt`, l));

    await page.click("#tallyRun");
    await settle();
    assert.equal(await value("#tallyResult"), runCli(["merge", "--op", "count", ...files]).out);
    assert.equal(await text("#tallyResultCaption"), "2注");
    assert.equal(await value("#tallyVotes"), "34\t3\n56\t3\n12\t1\n78\t1\n90\t1\n");
    const bars = await page.$$eval("#tallyHistogram li", (l) => l.map((e) => e.textContent));
    assert.deepEqual(bars, ["1 个列表：3 个号码", "2 个列表：0 个号码", "3 个列表：2 个号码"]);

    await setText("#tallyMin", "1");
    await setText("#tallyMax", "1");
    await settle();
    assert.equal(await page.$eval("#tallyStale", (e) => e.hidden), false);
    await page.click("#tallyRun");
    await settle();
    const once = runCli(["merge", "--op", "count", "--min", "1", "--max", "1", ...files]).out;
    assert.equal(await value("#tallyResult"), once);
    assert.equal(await page.$eval("#tallyStale", (e) => e.hidden), true);

    // 开奖核对 of the result: 12 is in it, 34 is not.
    await setText("#tallyDraw", "99912");
    await page.click("#tallyCheck");
    await settle();
    assert.equal(await text("#tallyVerdict"), "命中");
    await setText("#tallyDraw", "99934");
    await page.click("#tallyCheck");
    await settle();
    assert.equal(await text("#tallyVerdict"), "未中");

    // MIN above the number of lists, then a list of another star count.
    await setText("#tallyMin", "4");
    await settle();
    assert.equal(await text("#tallyProblem"), "最少出现次数 4 大于列表数 3，不能计数！");
    await page.click("#tallyRun");
    await settle();
    assert.equal(await text("#messageText"), "最少出现次数 4 大于列表数 3，不能计数！");
    await page.click("#messageOk");
    await setText("#tallyMin", "");
    await setText(box(2), "345");
    await page.click("#tallyRun");
    await settle();
    assert.equal(await text("#messageText"), "C组 是 3 星号码，与 A组 的 2 星不一致，不能计数！");
    await page.click("#messageOk");
    assert.equal(await value("#tallyResult"), once); // the last result stays

    // Removing B renames C; a box filled from a scheme is the scheme's result.
    await page.click("#tallyLists > div:nth-child(2) [data-count-act=删除]");
    await settle();
    assert.equal(await value(box(1)), "345");
    const scheme = path.join(root, "tests/cli/data/schemes/two_star_union.scheme");
    const [chooser] = await Promise.all([
        page.waitForFileChooser(),
        page.click("#tallyLists > div:nth-child(2) [data-count-act='方案…']"),
    ]);
    await chooser.accept([scheme]);
    await page.waitForFunction((s) => document.querySelector(s).value !== "345", {}, box(1));
    await settle();
    assert.equal(await value(box(1)), runCli(["generate", "--scheme", scheme]).out);
});
