// The result: 组号, the numbers (only the lines in sight are in the page), the count, and 复制 /
// 导出. Whether the numbers on show are current, stale or being remade is the snapshot's to say.
import { $ } from "./dom.js";
import { cancelledMessage, cancelRun, prepareRunner, runInWorker, session } from "./bridge.js";
import { onSnapshot, show, snapshot } from "./editor.js";
import { choose, showMessage } from "./messages.js";
import { copyText, download } from "./files.js";

const lineHeight = 22;
// The text of the last run; on show while the snapshot says a result is.
let runText = "";
let shownText = "";

function numbersPerLine(width) {
    const charWidth = 8.5;
    return Math.max(1, Math.floor(($("resultView").clientWidth - 16) / (charWidth * width)));
}

function drawLines() {
    const view = $("resultView");
    // Every number takes its digits and a space: the first space tells the width.
    const width = shownText.indexOf(" ") + 1 || 1;
    const per = numbersPerLine(width);
    const lines = Math.ceil(shownText.length / width / per);
    $("resultSpacer").style.height = lines * lineHeight + "px";
    const first = Math.floor(view.scrollTop / lineHeight);
    const last = Math.min(lines, first + Math.ceil(view.clientHeight / lineHeight) + 1);
    view.querySelectorAll(".line").forEach((n) => n.remove());
    for (let i = first; i < last; ++i) {
        const line = document.createElement("div");
        line.className = "line";
        line.style.top = i * lineHeight + "px";
        line.textContent = shownText.substr(i * per * width, per * width);
        view.appendChild(line);
    }
}

function draw(s) {
    const text = s.resultShown ? runText : "";
    if (text !== shownText) {
        shownText = text;
        $("resultView").scrollTop = 0;
        leaveSelectAll();
    }
    drawLines();
    const view = $("resultView");
    view.dataset.result = s.result;
    view.classList.toggle("running", s.result === "running");
    view.classList.toggle("stale", s.result === "stale");
    // Written only when it changes: a count rewritten with the same text would look like news.
    const count = s.runningText || s.countText;
    if ($("countLabel").textContent !== count) {
        $("countLabel").textContent = count;
    }
    $("cancelRunButton").hidden = s.result !== "running";
    $("countLabel").classList.toggle("stale", s.result === "stale");
    $("staleNote").textContent = s.staleText;
    $("staleNote").hidden = !s.staleText;
    $("generateButton").disabled = !s.editable;
    $("copyButton").disabled = s.result === "running";
    $("exportButton").disabled = s.result === "running";
}

// 组号: the run starts (the snapshot then locks the conditions and says "组号中…"), is made in a
// worker of its own, which 取消 ends, and its outcome goes back to the session.
export async function generate() {
    const s = snapshot();
    if (!s || !s.editable) {
        return;
    }
    const started = performance.now();
    // Both asked at once, so nothing the player does can come between them; a refused start is
    // said by generate's answer alone.
    const starting = session("apply", { type: "StartRun" });
    const handing = session("runJob");
    try {
        show((await starting).snapshot);
        const job = await handing;
        show(job.snapshot);
        let r;
        if (job.ticket === undefined) {
            r = await session("generate"); // nothing to run, or a start refused: its answer
        } else {
            let outcome;
            try {
                outcome = await runInWorker(job.scheme);
            } catch (e) {
                if (e.message === cancelledMessage) {
                    show((await session("apply", { type: "CancelRun" })).snapshot);
                    prepareRunner();
                    return;
                }
                outcome = { ok: false, error: e.message };
            }
            r = await session("finishRun", job.ticket, outcome);
        }
        if (r.ok) {
            runText = r.text;
            window.zorvane.lastRunMs = performance.now() - started;
        }
        show(r.snapshot);
        if (!r.ok) {
            // What was on show stays: a failed run is never an empty result.
            showMessage("提示", r.error);
        }
    } catch (e) {
        showMessage("提示", "组号失败：" + e.message);
    }
}

// 复制 or 导出 of the numbers on show; a stale result is asked about first.
async function useResult(copy) {
    const title = copy ? "复制" : "导出";
    if (!shownText) {
        showMessage(title, "结果框是空的，没有可" + title + "的号码。");
        return;
    }
    const s = snapshot();
    if (s.result === "stale") {
        const pick = await choose(title, s.staleText + "。结果框中的号码不是按当前条件组出的。",
            [copy ? "复制旧结果" : "导出旧结果", "先组号", "取消"]);
        if (pick < 0) {
            return;
        }
        if (pick === 1) {
            await generate();
            if (snapshot().result !== "current") {
                return;
            }
        }
    }
    if (copy) {
        copyText(shownText, selectAll);
    } else {
        download("组号结果.txt", shownText);
    }
}

// 全选 (Ctrl+A in the numbers, the button, or a long-press's 全选): every number of the result
// and nothing else, the lines out of view too, in a box that holds the whole text while selected.
export function selectAll() {
    const all = $("resultAll");
    if (!shownText) {
        return;
    }
    if (all.hidden || all.value !== shownText) {
        all.value = shownText;
        all.hidden = false;
    }
    all.focus();
    all.setSelectionRange(0, shownText.length);
}

function leaveSelectAll() {
    const all = $("resultAll");
    if (!all.hidden) {
        all.hidden = true;
        all.value = "";
    }
}

export function start() {
    $("generateButton").addEventListener("click", generate);
    $("cancelRunButton").addEventListener("click", cancelRun);
    $("selectAllButton").addEventListener("click", selectAll);
    $("resultView").addEventListener("keydown", (e) => {
        if ((e.ctrlKey || e.metaKey) && e.key === "a") {
            e.preventDefault();
            selectAll();
        }
    });
    $("resultAll").addEventListener("keydown", (e) => e.key === "Escape" && leaveSelectAll());
    // A long-press's 全选 that began in the numbers selects the numbers alone.
    let pressedInResult = false;
    document.addEventListener("pointerdown", (e) => (pressedInResult = $("resultView").contains(e.target)));
    document.addEventListener("selectionchange", () => {
        const selection = document.getSelection();
        if (pressedInResult && selection && !selection.isCollapsed && $("resultAll").hidden &&
            selection.containsNode($("resultView"), false)) {
            selection.removeAllRanges();
            selectAll();
        }
    });
    $("copyButton").addEventListener("click", () => useResult(true));
    $("exportButton").addEventListener("click", () => useResult(false));
    $("resultView").addEventListener("scroll", () => requestAnimationFrame(drawLines));
    window.addEventListener("resize", () => requestAnimationFrame(drawLines));
    onSnapshot(draw);
}
