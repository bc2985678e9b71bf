// The condition list with its settings, the star count, 保留/排除, 清空, and undo/redo: drawn from
// the snapshot, every click an action of the core.
import { $, drawnAtNextFrame, insertInRowOrder } from "./dom.js";
import { act, onSnapshot } from "./editor.js";
import { drawingWhile } from "./bridge.js";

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

// A long list draws only the rows in view, each a fixed height, over a spacer of the whole list.
const longList = 60;
const rowHeight = 52;
let rows = [];
let locked = false;

function makeRow(row, i, count) {
    const li = document.createElement("li");
    li.className = row.retain ? "keep" : "drop";
    li.dataset.kind = String(row.kindCode);
    li.dataset.retain = row.retain ? "keep" : "drop";
    li.dataset.row = String(i);

    const mark = document.createElement("button");
    mark.type = "button";
    mark.className = "mark";
    mark.textContent = row.retain ? "保" : "排";
    mark.setAttribute("role", "checkbox");
    mark.setAttribute("aria-checked", row.retain ? "true" : "false");
    mark.setAttribute("aria-label", "保留第" + (i + 1) + "行");
    mark.disabled = locked;
    mark.addEventListener("click", () => act("SetRetain", { row: i, retain: !row.retain }));

    // The row's text, and under it what a tooltip would hide: its kind and its 容错 count.
    const body = document.createElement("span");
    body.className = "body";
    const text = document.createElement("span");
    text.className = "text";
    text.textContent = row.text;
    const detail = document.createElement("small");
    detail.className = "detail";
    detail.textContent = "类型 " + row.kindCode +
        (row.failures !== undefined ? " · 容错结果中 " + row.failures + " 注不符合" : "");
    body.append(text, detail);
    li.append(mark, body);
    if (row.mark) {
        const check = document.createElement("span");
        check.className = row.mark;
        check.textContent = row.mark === "pass" ? "✓" : "✗";
        li.appendChild(check);
    }

    // The row's place: another number moves it there in one step.
    const place = document.createElement("input");
    place.type = "number";
    place.className = "place";
    place.min = "1";
    place.max = String(count);
    place.value = String(i + 1);
    place.setAttribute("aria-label", "第" + (i + 1) + "行移到");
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
    return li;
}

// A long list draws the rows in view a few at a time, those in view first, one frame each: a new
// list or a deleted row then never lays out and paints a screenful of rows in one task.
const rowsPerFrame = 5;
let drawnRows = null; // the rows the drawn items show, and whether locked; others drop them all
let drawnLocked = false;

function drawVisible() {
    const list = $("conditionList");
    const long = rows.length > longList;
    list.classList.toggle("virtual", long);
    if (!long) {
        drawnRows = null;
        list.replaceChildren(...Array.from({ length: rows.length }, (_, i) => makeRow(rows.at(i), i, rows.length)));
        return;
    }
    let spacer = list.firstElementChild;
    if (drawnRows !== rows || drawnLocked !== locked || !spacer || !spacer.classList.contains("spacer")) {
        spacer = document.createElement("li");
        spacer.className = "spacer";
        spacer.setAttribute("aria-hidden", "true");
        list.replaceChildren(spacer);
        drawnRows = rows;
        drawnLocked = locked;
    }
    spacer.style.height = rows.length * rowHeight + "px";
    const top = Math.floor(list.scrollTop / rowHeight);
    const first = Math.max(0, top - 2);
    const last = Math.min(rows.length, top + Math.ceil(list.clientHeight / rowHeight) + 3);
    const have = new Set();
    for (const li of [...list.children].slice(1)) {
        const i = Number(li.dataset.row);
        if (i < first || i >= last) {
            li.remove();
        } else {
            have.add(i);
        }
    }
    const order = [];
    for (let i = Math.min(top, last); i < last; ++i) {
        order.push(i);
    }
    for (let i = Math.min(top, last) - 1; i >= first; --i) {
        order.push(i);
    }
    const made = [];
    for (const i of order) {
        if (have.has(i)) {
            continue;
        }
        if (made.length === rowsPerFrame) {
            drawSoon();
            break;
        }
        const li = makeRow(rows.at(i), i, rows.length);
        li.style.top = i * rowHeight + "px";
        made.push(li);
    }
    insertInRowOrder(list, made, spacer.nextElementSibling);
}

// The rows are drawn at the next frame, in its layout: drawn here, reading the list's scroll place
// would lay out the whole page once more in the task that takes the worker's answer.
const drawSoon = drawnAtNextFrame(() => drawVisible());

function drawRows(s) {
    rows = s.rows;
    locked = !s.editable;
    drawSoon();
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
    // The step is named on the button itself: a touch screen shows no tooltip.
    $("undoStep").textContent = s.undoText;
    $("redoStep").textContent = s.redoText;
}

// 保留 / 排除: the new row, the last, is scrolled into the list's view once it is drawn.
async function add(retain) {
    const reply = await act("AddFromPanel", { retain });
    if (reply.conditionsChanged) {
        const list = $("conditionList");
        requestAnimationFrame(() => (list.scrollTop = list.scrollHeight));
    }
}

// What the last change did out of the player's sight (a star change that emptied the list), at
// the foot of the window until the next change or ×.
let shownNotice = "";
function drawNotice(s) {
    const notice = s.notice || "";
    if (notice !== shownNotice) {
        shownNotice = notice;
        $("editNotice").firstChild.textContent = notice;
        $("editNotice").hidden = !notice;
    }
}

export function start() {
    $("starBox").addEventListener("change", () => act("SetStars", { stars: Number($("starBox").value) }));
    $("retainButton").addEventListener("click", () => add(true));
    $("excludeButton").addEventListener("click", () => add(false));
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
    $("conditionList").addEventListener("scroll", () => {
        if (rows.length > longList) {
            drawSoon();
        }
    });
    drawingWhile(drawSoon.pending);
    onSnapshot(drawNotice);
    new IntersectionObserver(([e]) => document.body.classList.toggle("away", !e.isIntersecting))
        .observe($("mainArea"));
    onSnapshot(draw);
}
