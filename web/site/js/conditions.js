// The condition list with its settings, the star count, 保留/排除, 清空, and undo/redo: drawn from
// the snapshot, every click an action of the core.
import { $ } from "./dom.js";
import { act, onSnapshot } from "./editor.js";

function rowButton(caption, title, row, onClick) {
    const b = document.createElement("button");
    b.type = "button";
    b.className = "row-action";
    b.textContent = caption;
    b.title = title;
    b.setAttribute("aria-label", title + "第" + (row + 1) + "行");
    b.addEventListener("click", onClick);
    return b;
}

function drawRows(s) {
    const list = $("conditionList");
    list.textContent = "";
    const locked = !s.editable;
    s.rows.forEach((row, i) => {
        const li = document.createElement("li");
        li.className = row.retain ? "keep" : "drop";
        li.dataset.kind = String(row.kindCode);
        li.dataset.retain = row.retain ? "keep" : "drop";

        const mark = document.createElement("button");
        mark.type = "button";
        mark.className = "mark";
        mark.textContent = row.retain ? "保" : "排";
        mark.title = "切换保留/排除";
        mark.setAttribute("role", "checkbox");
        mark.setAttribute("aria-checked", row.retain ? "true" : "false");
        mark.setAttribute("aria-label", "保留第" + (i + 1) + "行");
        mark.disabled = locked;
        mark.addEventListener("click", () => act("SetRetain", { row: i, retain: !row.retain }));

        const text = document.createElement("span");
        text.className = "text";
        text.textContent = row.text;
        text.title = String(row.kindCode) +
            (row.failures !== undefined ? "\n容错结果中有 " + row.failures + " 注不符合此条件" : "");
        li.appendChild(mark);
        li.appendChild(text);
        if (row.mark) {
            const check = document.createElement("span");
            check.className = row.mark;
            check.textContent = row.mark === "pass" ? "✓" : "✗";
            li.appendChild(check);
        }

        // The row's place: picking another moves it there in one step.
        const place = document.createElement("select");
        place.className = "place";
        place.title = "移到第几行";
        place.setAttribute("aria-label", "第" + (i + 1) + "行移到");
        for (let n = 1; n <= s.rows.length; ++n) {
            const o = document.createElement("option");
            o.value = String(n);
            o.textContent = String(n);
            place.appendChild(o);
        }
        place.value = String(i + 1);
        place.disabled = locked;
        place.addEventListener("change", () => act("MoveRow", { from: i, to: Number(place.value) - 1 }));
        li.appendChild(place);

        for (const b of [
            rowButton("↑", "上移", i, () => act("MoveRow", { from: i, to: i - 1 })),
            rowButton("↓", "下移", i, () => act("MoveRow", { from: i, to: i + 1 })),
            rowButton("✕", "删除", i, () => act("DeleteRow", { row: i })),
        ]) {
            b.disabled = locked;
            li.appendChild(b);
        }
        list.appendChild(li);
    });
    $("emptyList").hidden = s.rows.length > 0;
}

function draw(s) {
    drawRows(s);
    $("starBox").value = String(s.stars);
    $("starBox").disabled = !s.editable;
    for (const [id, t] of [["unionBox", s.union], ["complementBox", s.complement], ["groupBox", s.group]]) {
        $(id).checked = t.checked;
        $(id).disabled = !t.enabled;
    }
    for (const id of ["toleranceLow", "toleranceHigh"]) {
        $(id).max = String(s.toleranceMax);
        $(id).disabled = !s.toleranceEnabled;
    }
    $("toleranceLow").value = String(s.toleranceLow);
    $("toleranceHigh").value = String(s.toleranceHigh);
    for (const id of ["clearButton", "retainButton", "excludeButton"]) {
        $(id).disabled = !s.editable;
    }
    $("undoButton").disabled = !s.canUndo;
    $("redoButton").disabled = !s.canRedo;
    $("undoButton").title = s.undoText ? "撤销" + s.undoText : "";
    $("redoButton").title = s.redoText ? "重做" + s.redoText : "";
}

export function start() {
    $("starBox").addEventListener("change", () => act("SetStars", { stars: Number($("starBox").value) }));
    $("retainButton").addEventListener("click", () => act("AddFromPanel", { retain: true }));
    $("excludeButton").addEventListener("click", () => act("AddFromPanel", { retain: false }));
    $("clearButton").addEventListener("click", () => act("ClearRows"));
    $("undoButton").addEventListener("click", () => act("Undo"));
    $("redoButton").addEventListener("click", () => act("Redo"));
    document.addEventListener("keydown", (e) => {
        if ((e.ctrlKey || e.metaKey) && !e.altKey && e.target.tagName !== "TEXTAREA" && e.target.tagName !== "INPUT") {
            if (e.key === "z" && !e.shiftKey) {
                e.preventDefault();
                act("Undo");
            } else if (e.key === "y" || (e.key === "Z" && e.shiftKey)) {
                e.preventDefault();
                act("Redo");
            }
        }
    });
    $("unionBox").addEventListener("change", () => act("SetUnion", { on: $("unionBox").checked }));
    $("complementBox").addEventListener("change", () => act("SetComplement", { on: $("complementBox").checked }));
    $("groupBox").addEventListener("change", () => act("SetGroup", { on: $("groupBox").checked }));
    // An empty or unreadable box is sent as it is: the core names what is wrong with it.
    const number = (id) => ($(id).value === "" ? NaN : Number($(id).value));
    $("toleranceLow").addEventListener("change", () => act("SetToleranceLow", { low: number("toleranceLow") }));
    $("toleranceHigh").addEventListener("change", () => act("SetToleranceHigh", { high: number("toleranceHigh") }));
    onSnapshot(draw);
}
