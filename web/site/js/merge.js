// The merge tool: two lists, the four merges and the conversion page, all read and made by the
// core, which also says whether the result on show is still what its inputs give; and 计数
// (出现次数), whose boxes, bounds, refusals and result the core's CountTool holds.
import { $, onFileChosen } from "./dom.js";
import { conversion, core, counting } from "./bridge.js";
import { showMessage } from "./messages.js";
import { copyText, download } from "./files.js";

// Greys a result whose inputs changed since it was made, under the core's note.
async function refreshStatus() {
    const s = await conversion("status");
    const stale = s.status === "stale";
    $("mergeResult").classList.toggle("stale", stale);
    $("countResult").classList.toggle("stale", stale);
    $("mergeStale").textContent = s.note;
    $("mergeStale").hidden = !stale;
}

async function refreshCount(box) {
    const r = await conversion("typed", box, $("list" + box).value);
    $("count" + box).textContent = r.countCaption;
    await refreshStatus();
}

async function showResult(r) {
    if (!r.ok) {
        showMessage("号码合并工具", r.error);
        return;
    }
    $("mergeResult").value = r.text;
    $("countResult").textContent = r.countCaption;
    // What the lists left out, in the core's words.
    $("mergeUnread").textContent = r.unread;
    $("mergeUnread").hidden = !r.unread;
    await refreshStatus();
}

async function refreshConversion() {
    const [items, chosen, boxes] = await Promise.all([conversion("items"), conversion("chosen"), conversion("boxes")]);
    const select = $("conversionItem");
    if (select.options.length === 0) {
        items.forEach((caption, i) => {
            const o = document.createElement("option");
            o.value = String(i);
            o.textContent = caption;
            select.appendChild(o);
        });
    }
    select.value = String(chosen);
    // The first half of the boxes are the positions, the second the hit counts.
    const half = boxes.length / 2;
    for (const [container, from, to] of [[$("groupBoxes"), 0, half], [$("hitBoxes"), half, boxes.length]]) {
        container.textContent = "";
        for (let i = from; i < to; ++i) {
            const b = boxes[i];
            const label = document.createElement("label");
            label.hidden = !b.shown;
            const input = document.createElement("input");
            input.type = "checkbox";
            input.checked = b.checked;
            input.addEventListener("change", () => conversion("click", i).then(refreshConversion).then(refreshStatus));
            label.appendChild(input);
            label.appendChild(document.createTextNode(" " + b.caption));
            container.appendChild(label);
        }
    }
}

export function start() {
    $("mergeToolButton").addEventListener("click", () => {
        $("mergePanel").hidden = false;
        $("mergePanel").scrollIntoView();
        refreshConversion();
    });
    for (const box of ["A", "B"]) {
        $("list" + box).addEventListener("input", () => refreshCount(box));
    }
    document.querySelectorAll("[data-box]").forEach((b) =>
        b.addEventListener("click", async () => {
            const area = $("list" + b.dataset.box);
            if (b.dataset.act === "copy") {
                copyText(area.value, () => area.select());
            } else if (b.dataset.act === "paste") {
                try {
                    area.value = await navigator.clipboard.readText();
                } catch (e) {
                    showMessage("粘贴", "浏览器不允许读取剪贴板，请在框内按 Ctrl+V 粘贴。");
                    return;
                }
            } else {
                area.value = "";
            }
            refreshCount(b.dataset.box);
        }));
    document.querySelectorAll("[data-op]").forEach((b) =>
        b.addEventListener("click", async () =>
            showResult(await conversion("merge", Number(b.dataset.op), $("listA").value, $("listB").value))));
    $("conversionSwitch").addEventListener("change", () => {
        const on = $("conversionSwitch").checked;
        $("convertButton").disabled = !on;
        $("mergePage").hidden = on;
        $("conversionPage").hidden = !on;
    });
    $("conversionItem").addEventListener("change", () =>
        conversion("choose", Number($("conversionItem").value)).then(refreshConversion).then(refreshStatus));
    $("allGroups").addEventListener("click", () => conversion("selectAllGroups").then(refreshConversion).then(refreshStatus));
    $("noGroups").addEventListener("click", () => conversion("clearGroups").then(refreshConversion).then(refreshStatus));
    $("allHits").addEventListener("click", () => conversion("selectAllHits").then(refreshConversion).then(refreshStatus));
    $("noHits").addEventListener("click", () => conversion("clearHits").then(refreshConversion).then(refreshStatus));
    $("convertButton").addEventListener("click", async () => showResult(await conversion("convert", $("listA").value)));
    const resultAction = async (act) => {
        const text = $("mergeResult").value;
        if (!(await core("mergeResultActionsAllowed", text))) {
            return;
        }
        if (act === "copy") {
            copyText(text, () => $("mergeResult").select());
        } else if (act === "export") {
            download("合并结果.txt", text);
        } else {
            $("mergeResult").value = "";
            await conversion("cleared");
            await refreshStatus();
        }
    };
    $("mergeCopy").addEventListener("click", () => resultAction("copy"));
    $("mergeExport").addEventListener("click", () => resultAction("export"));
    $("mergeClear").addEventListener("click", () => resultAction("clear"));
    startCounting();
}

// --- 计数 (出现次数) ---

let schemeBox = null; // the box a chosen scheme file fills
let tallyShown = 0; // the core's id of the result the page shows

function countBoxes() {
    return Array.from($("tallyLists").children);
}

function makeCountBox() {
    const box = document.createElement("div");
    box.className = "list-box";
    const row = document.createElement("div");
    row.className = "row";
    const caption = document.createElement("span");
    const count = document.createElement("output");
    row.append(caption, count);
    const area = document.createElement("textarea");
    area.rows = 4;
    const index = () => countBoxes().indexOf(box);
    const actions = {
        粘贴: async () => {
            try {
                area.value = await navigator.clipboard.readText();
            } catch (e) {
                showMessage("粘贴", "浏览器不允许读取剪贴板，请在框内按 Ctrl+V 粘贴。");
                return;
            }
            await countTyped(index(), area.value);
        },
        清空: async () => {
            area.value = "";
            await countTyped(index(), "");
        },
        "方案…": () => {
            schemeBox = box;
            $("tallySchemeFile").click();
        },
        删除: async () => {
            const i = index();
            const s = await counting("snapshot", tallyShown);
            if (!s.canRemove) {
                return;
            }
            box.remove();
            await counting("removeList", i);
            await drawCount();
        },
    };
    for (const [name, act] of Object.entries(actions)) {
        const b = document.createElement("button");
        b.type = "button";
        b.textContent = name;
        b.dataset.countAct = name;
        b.addEventListener("click", act);
        row.appendChild(b);
    }
    area.addEventListener("input", () => countTyped(index(), area.value));
    box.append(row, area);
    return box;
}

async function countTyped(index, text) {
    if (index >= 0) {
        await counting("setList", index, text);
        await drawCount();
    }
}

// Draws the core's state of 计数: one box per list (the page keeps the typed texts), their
// names and counts, the bounds, what stops a count, and the result.
async function drawCount() {
    const s = await counting("snapshot", tallyShown);
    while (countBoxes().length < s.lists.length) {
        $("tallyLists").appendChild(makeCountBox());
    }
    s.lists.forEach((l, i) => {
        const box = countBoxes()[i];
        box.querySelector("span").textContent = l.name + "：";
        box.querySelector("output").textContent = l.countCaption;
        box.querySelector("textarea").setAttribute("aria-label", l.name);
        box.querySelector("[data-count-act=删除]").disabled = !s.canRemove;
    });
    $("tallyAdd").disabled = !s.canAdd;
    for (const [id, value] of [["tallyMin", s.fewest], ["tallyMax", s.most]]) {
        $(id).max = String(s.mostLists);
        if (document.activeElement !== $(id)) {
            $(id).value = value ? String(value) : "";
        }
    }
    $("tallyProblem").textContent = s.problem;
    $("tallyProblem").hidden = !s.problem;
    $("tallyResult").classList.toggle("stale", s.stale);
    $("tallyResultCaption").classList.toggle("stale", s.stale);
    $("tallyStale").textContent = s.note;
    $("tallyStale").hidden = !s.stale;
    if (s.resultId === tallyShown) {
        return;
    }
    // A new result; the box keeps the player's edits until then. The check and the backtest were
    // of the one before.
    tallyShown = s.resultId;
    $("tallyResult").value = s.text;
    $("tallyResultCaption").textContent = s.countCaption;
    $("tallyUnread").textContent = s.unread;
    $("tallyUnread").hidden = !s.unread;
    $("tallyVotes").value = s.counts;
    $("tallyVerdict").textContent = "";
    $("tallyBacktestSummary").textContent = "";
    const bars = $("tallyHistogram");
    bars.textContent = "";
    const widest = Math.max(1, ...s.histogram.map((b) => b.numbers));
    for (const b of s.histogram) {
        const li = document.createElement("li");
        const bar = document.createElement("span");
        bar.className = "count-bar";
        bar.style.width = (8 * b.numbers / widest) + "em";
        li.append(bar, document.createTextNode(b.caption));
        bars.appendChild(li);
    }
}

async function countBound(id, call) {
    const v = $(id).value.trim();
    await counting(call, v === "" ? 0 : Math.trunc(Number(v)) || 0);
    await drawCount();
}

export function startCounting() {
    $("tallyToolButton").addEventListener("click", async () => {
        const first = $("tallyTool").hidden && countBoxes().length === 0;
        $("tallyTool").hidden = false;
        await drawCount();
        if (first) {
            // A new 计数 starts with lists A and B.
            const boxes = countBoxes();
            for (const [i, id] of [[0, "listA"], [1, "listB"]]) {
                boxes[i].querySelector("textarea").value = $(id).value;
                await counting("setList", i, $(id).value);
            }
            await drawCount();
        }
        $("tallyTool").scrollIntoView();
    });
    $("tallyAdd").addEventListener("click", async () => {
        await counting("addList");
        await drawCount();
    });
    $("tallyMin").addEventListener("change", () => countBound("tallyMin", "setFewest"));
    $("tallyMax").addEventListener("change", () => countBound("tallyMax", "setMost"));
    $("tallyRun").addEventListener("click", async () => {
        const r = await counting("count");
        if (!r.ok) {
            showMessage("出现次数", r.error);
        }
        await drawCount();
    });
    onFileChosen($("tallySchemeFile"), async (file) => {
        const box = schemeBox;
        schemeBox = null;
        const r = await core("generateScheme", file);
        if (!r.ok) {
            showMessage("从方案生成列表", file.name + "：" + r.error);
            return;
        }
        if (box && box.isConnected) {
            box.querySelector("textarea").value = r.text;
            await countTyped(countBoxes().indexOf(box), r.text);
        }
    });
    const resultAction = async (act) => {
        const text = $("tallyResult").value;
        if (act === "clear") {
            await counting("clearResult");
            await drawCount();
            return;
        }
        if (!(await core("mergeResultActionsAllowed", text))) {
            return;
        }
        if (act === "copy") {
            copyText(text, () => $("tallyResult").select());
        } else {
            download("计数结果.txt", text);
        }
    };
    // The result as a bet of its own: one draw checked, or a history played.
    $("tallyCheck").addEventListener("click", async () => {
        const r = await core("checkList", $("tallyResult").value, $("tallyDraw").value, $("tallyPositions").value);
        $("tallyVerdict").textContent = r.caption;
        $("tallyVerdict").classList.toggle("hit", r.ok && r.hit);
    });
    $("tallyBacktest").addEventListener("click", () => $("tallyHistoryFile").click());
    onFileChosen($("tallyHistoryFile"), async (file) => {
        $("tallyBacktestSummary").textContent = "正在回测…";
        const r = await core("backtestList", $("tallyResult").value, file, $("tallyPositions").value, file.name);
        $("tallyBacktestSummary").textContent = r.ok ? r.summary : r.error;
    });
    $("tallyCopy").addEventListener("click", () => resultAction("copy"));
    $("tallyExport").addEventListener("click", () => resultAction("export"));
    $("tallyClear").addEventListener("click", () => resultAction("clear"));
}
