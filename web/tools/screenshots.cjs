// Takes the README's pictures of the web edition in headless Chromium: the start, a filled list,
// a result, a backtest and the merge tool, each at 360 px (a phone, scale 2) and at 1280 px.
// Usage: node web/tools/screenshots.cjs [SITE_DIR] [OUT_DIR]; writes OUT_DIR/web-WIDTH-VIEW.png.
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const root = path.resolve(__dirname, "../..");
const puppeteer = require(path.join(root, "web/node_modules/puppeteer-core"));
const site = path.resolve(process.argv[2] || path.join(root, "build-web/site"));
const out = path.resolve(process.argv[3] || path.join(root, "docs"));

const scheme = "stars=3\ntolerance=0-1\nkeep:501:大=2\ndrop:701:三码和 值 =10;11\n" +
    "keep:201:复式 0123456789,01234,56789\ndrop:1001:凸形 值 =9\n";
const history = Array.from({ length: 400 }, (_, i) =>
    `${2025001 + i} ${String((i * 7919 + 12345) % 100000).padStart(5, "0")}`).join("\n") + "\n";
const sizes = [
    ["360", { width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }],
    ["1280", { width: 1280, height: 800 }],
];

(async () => {
    const server = spawn(process.execPath, [path.join(__dirname, "serve.cjs"), site, "0"]);
    const origin = await new Promise((resolve) => server.stdout.on("data", (d) => {
        const m = /http:\/\/127\.0\.0\.1:\d+/.exec(String(d));
        if (m) {
            resolve(m[0]);
        }
    }));
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "zorvane-shots-"));
    const schemeFile = path.join(scratch, "方案.txt");
    fs.writeFileSync(schemeFile, scheme);
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        headless: true,
        args: ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--hide-scrollbars",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--font-render-hinting=none", `--user-data-dir=${path.join(scratch, "profile")}`],
    });
    const idle = (page) => page.evaluate(() => window.zorvane.idle()
        .then(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 50)))));
    try {
        for (const [width, viewport] of sizes) {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            await page.setViewport(viewport);
            const shot = async (view) => {
                await idle(page);
                await page.screenshot({ path: path.join(out, `web-${width}-${view}.png`) });
            };
            await page.goto(origin + "/", { waitUntil: "load" });
            await page.waitForSelector("body[data-ready=true]");
            await shot("start");
            await (await page.$("#schemeFile")).uploadFile(schemeFile);
            await idle(page);
            await shot("list");
            await page.click("#generateButton");
            await page.waitForFunction(() => document.querySelector("#resultView .line"));
            await page.$eval(".result", (e) => e.scrollIntoView());
            await shot("result");
            await page.click("#backtestButton");
            await page.$eval("#historyBox", (e, text) => {
                e.value = text;
                e.dispatchEvent(new Event("input", { bubbles: true }));
            }, history);
            await page.click("#runBacktestButton");
            await page.waitForFunction(() => !document.querySelector("#saveChartButton").disabled);
            await page.$eval("#backtestSummary", (e) => e.scrollIntoView());
            await shot("backtest");
            await page.click("#mergeToolButton");
            for (const [box, text] of [["#listA", "123 456 789 012 345"], ["#listB", "456 012 678 第1期"]]) {
                await page.$eval(box, (e, t) => {
                    e.value = t;
                    e.dispatchEvent(new Event("input", { bubbles: true }));
                }, text);
            }
            await page.click('[data-op="1"]');
            await page.$eval("#mergePanel", (e) => e.scrollIntoView());
            await shot("merge");
            await context.close();
        }
    } finally {
        await browser.close();
        server.kill();
        fs.rmSync(scratch, { recursive: true, force: true });
    }
})().catch((e) => {
    console.error(e);
    process.exit(1);
});
