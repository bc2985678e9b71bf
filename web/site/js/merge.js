// The merge tool: two lists, the four merges and the conversion page, all read and made by the
// core, which also says whether the result on show is still what its inputs give.
import { $ } from "./dom.js";
import { conversion, core } from "./bridge.js";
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
}
