// The page: draws what the core in the worker returns and forwards clicks to it. Every rule
// (captions, click rules, builder texts and warnings, what a change does to the result and the
// marks, undo, runs, merges, readers and their limits) lives in the core; these modules only show,
// ask and keep files and storage. One module per view; each draws from the editor's snapshot.
import { $ } from "./dom.js";
import { core, idle, prepareRunner, ready, session } from "./bridge.js";
import { show } from "./editor.js";
import { store, stored } from "./storage.js";
import * as backtest from "./backtest.js";
import * as conditions from "./conditions.js";
import * as drawCheck from "./drawcheck.js";
import * as drawBook from "./draws.js";
import * as merge from "./merge.js";
import * as panels from "./panels.js";
import * as result from "./result.js";
import * as schemes from "./schemes.js";
import * as trend from "./stats.js";

// The scripting object for power users and tests.
window.zorvane = {
    ready,
    // The result text of a scheme, the same bytes `zorvane-cli generate --scheme FILE` prints; a
    // refused scheme rejects with the command line's message.
    generate(schemeText) {
        return ready.then(() => core("generateScheme", String(schemeText))).then((r) => {
            if (!r.ok) {
                throw new Error(r.error);
            }
            return r.text;
        });
    },
    // The share link of a scheme's text (a scheme file's text).
    link(schemeText) {
        return schemes.link(String(schemeText));
    },
    // The scheme on screen, as the text of a scheme file.
    scheme() {
        return ready.then(() => session("schemeText"));
    },
    // Resolves once the page has no request to the engine outstanding (for tests and scripts
    // that click and then read the page).
    idle,
};

function applySkin(name) {
    document.body.className = "skin-" + name;
    $("skinBox").value = name;
    const meta = document.querySelector('meta[name="theme-color"]');
    meta.content = getComputedStyle(document.body).getPropertyValue("--bg").trim() || "#f4f7fb";
    backtest.drawChart();
}

async function start() {
    const skin = stored("zorvane.skin");
    applySkin(["light", "classic", "dark"].includes(skin) ? skin : "light");
    $("skinBox").addEventListener("change", () => {
        applySkin($("skinBox").value);
        store("zorvane.skin", $("skinBox").value);
    });
    document.querySelectorAll("[data-close]").forEach((b) =>
        b.addEventListener("click", () => ($(b.dataset.close).hidden = true)));
    $("retryButton").addEventListener("click", () => location.reload());
    try {
        await ready;
    } catch (e) {
        // Said in the page's flow, with 重试; nothing else can work without the engine.
        $("loading").hidden = true;
        $("loadFailureText").textContent = e.message + "。请检查网络后重试。";
        $("loadFailure").hidden = false;
        // Nothing these would do can be done: greyed, not silent.
        for (const id of ["retainButton", "excludeButton", "generateButton", "clearButton"]) {
            $(id).disabled = true;
            $(id).title = "计算模块未能载入";
        }
        document.body.dataset.ready = "failed";
        return;
    }
    const limits = await core("limits");
    panels.start();
    conditions.start();
    result.start();
    drawCheck.start();
    backtest.start(limits);
    merge.start();
    schemes.start();
    drawBook.start(limits);
    trend.start();
    show(await session("snapshot"));
    await schemes.restore(limits);
    $("loading").hidden = true;
    document.body.dataset.ready = "true";
    performance.mark("zorvane-drawn");
    // Once the page is drawn, the worker for 组号 is made (and warmed up there).
    prepareRunner();
    if ("serviceWorker" in navigator && location.protocol !== "file:") {
        navigator.serviceWorker.register("sw.js").catch(() => {});
    }
}
start();
