// 走势: the figures of a window of the draw book, each beside what chance alone gives, and the
// 走势图 grid. The figures, the grid's cells, its CSV and the rows made from selected cells are
// the core's; this module draws them. The grid keeps only the rows in view in the document, asks
// the worker for blocks of rows as they come into view, and scrolls sideways inside itself.
import { $, drawnAtNextFrame, fillSelect, insertInRowOrder } from "./dom.js";
import { drawBook, drawingWhile } from "./bridge.js";
import { act, onSnapshot } from "./editor.js";
import { showMessage } from "./messages.js";
import { download, downloadCanvas } from "./files.js";
import { onBookChanged } from "./draws.js";

const starWords = { 2: "二星", 3: "三星", 4: "四星", 5: "五星" };
const blockRows = 256;
// A column is as wide as its widest count in the footer (50,000 draws need five digits).
let cellWidth = 30;
const leadWidths = [96, 60]; // 期号, 号码

let shown = null; // the core's figures and grid layout on show
let blocks = new Map();
let groupOfColumn = [];
let picked = new Map(); // "row:column" -> [group, value] of the grid; digits and values of the tables
let pickedDigits = new Set(); // "position:digit"
let pickedValues = new Set();
let tab = "grid";
let starsChosen = false;
let dirty = true;

function rowHeight() {
    return 24;
}

function choice() {
    const w = $("trendWindow").value;
    if (w === "range") {
        return { from: $("trendFrom").value.trim(), to: $("trendTo").value.trim() };
    }
    return Number(w) > 0 ? { last: Number(w) } : {};
}

async function fillPositions() {
    const words = await drawBook("positionWords", Number($("trendStars").value));
    fillSelect($("trendPositions"), words, words[words.length - 1]);
}

// Counts the window again and draws every table.
export async function recount() {
    dirty = false;
    const r = await drawBook("stats", choice(), Number($("trendStars").value), $("trendPositions").value);
    blocks = new Map();
    picked = new Map();
    pickedDigits = new Set();
    pickedValues = new Set();
    if (!r.ok) {
        shown = null;
        $("trendStatus").textContent = r.error;
        drawTables();
        drawGrid(true);
        return;
    }
    shown = r;
    const widest = Math.max(0, ...r.footer.flatMap((f) => f.cells.map((x) => String(x).length)));
    cellWidth = Math.max(30, widest * 8 + 6);
    $("trendInner").style.setProperty("--cell", cellWidth + "px");
    groupOfColumn = [];
    r.groups.forEach((g, i) => g.values.forEach(() => groupOfColumn.push(i)));
    $("trendStatus").textContent = "共 " + r.draws + " 期（第 " + r.first + " 期至第 " + r.last + " 期），" +
        starWords[r.stars] + " " + $("trendPositions").value;
    drawTables();
    drawGrid(true);
}

function cell(tr, text, className) {
    const td = tr.insertCell();
    td.textContent = text;
    if (className) {
        td.className = className;
    }
    return td;
}

function drawTables() {
    const digits = $("trendDigits");
    const categories = $("trendCategoryTable");
    digits.textContent = "";
    categories.textContent = "";
    $("trendNotes").textContent = shown ? shown.notes : "";
    $("trendHonesty").textContent = shown ? shown.honesty : "";
    if (!shown) {
        return;
    }
    const head = digits.createTHead().insertRow();
    for (const h of ["位置", "数字", "出现次数", "当前遗漏", "最大遗漏", "平均遗漏", "理论次数", "偏差", "遗漏至今的机会"]) {
        cell(head, h);
    }
    const body = digits.createTBody();
    shown.positions.forEach((position, p) => {
        for (const d of position.digits) {
            const tr = body.insertRow();
            tr.dataset.pick = p + 1 + ":" + d.digit;
            tr.className = pickedDigits.has(tr.dataset.pick) ? "picked" : "";
            for (const text of [position.name, String(d.digit), String(d.hits), d.currentText, d.maxText,
                d.mean.toFixed(2), d.expected.toFixed(1), d.deviation.toFixed(1), (d.chance * 100).toFixed(1) + "%"]) {
                cell(tr, text);
            }
        }
        const test = body.insertRow();
        test.className = "test";
        cell(test, position.name + " 卡方检验").colSpan = 2;
        cell(test, "χ²=" + position.chi2.toFixed(2) + "，p=" + position.p.toFixed(3)).colSpan = 7;
    });
    const names = shown.categories.map((c) => c.name);
    fillSelect($("trendCategory"), names, names[0]);
    const category = shown.categories[names.indexOf($("trendCategory").value)] || shown.categories[0];
    const chead = categories.createTHead().insertRow();
    for (const h of [category.name, "出现次数", "当前遗漏", "最大遗漏", "占比", "理论次数"]) {
        cell(chead, h);
    }
    const cbody = categories.createTBody();
    for (const v of category.values) {
        const tr = cbody.insertRow();
        tr.dataset.pick = v.value;
        tr.className = pickedValues.has(v.value) ? "picked" : "";
        for (const text of [v.value, String(v.hits), v.currentText, v.maxText, (v.share * 100).toFixed(3) + "%", v.expected.toFixed(2)]) {
            cell(tr, text);
        }
    }
}

// --- the grid ---

function columnCaption(column) {
    const g = shown.groups[groupOfColumn[column]];
    return g.values[column - g.firstColumn];
}

function gridWidth() {
    return leadWidths[0] + leadWidths[1] + (shown ? shown.columns : 0) * cellWidth;
}

function block(index) {
    const have = blocks.get(index);
    if (have) {
        return have.cells ? have : null;
    }
    const asked = blocks;
    blocks.set(index, {});
    drawBook("trendRows", index * blockRows, blockRows).then((rows) => {
        if (asked === blocks) {
            blocks.set(index, rows);
            drawSoon();
        }
    });
    return null;
}

// One row of the grid, its columns first ... last - 1 only (a gap stands for those before): a
// phone shows ten columns of a hundred. The cells are written as markup with classes only (the
// page's policy allows no inline style); places and widths are set through style properties.
function rowElement(row, data, offset, firstColumn, lastColumn) {
    const columns = shown.columns;
    let html = `<span class="lead issue">${data.issues[offset]}</span><span class="lead draw">${data.draws[offset]}</span><span class="gap"></span>`;
    for (let c = firstColumn; c < lastColumn; ++c) {
        const value = data.cells[offset * columns + c];
        const chosen = picked.has(row + ":" + c) ? " picked" : "";
        const group = groupOfColumn[c] % 2 ? " odd" : "";
        html += value === 0
            ? `<span class="hit${group}${chosen}" data-c="${c}">${columnCaption(c)}</span>`
            : `<span class="miss${group}${chosen}" data-c="${c}">${value}</span>`;
    }
    const line = document.createElement("div");
    line.className = "trend-row";
    line.dataset.row = String(row);
    line.style.top = row * rowHeight() + "px";
    line.style.width = gridWidth() + "px";
    line.innerHTML = html;
    line.children[2].style.flexBasis = firstColumn * cellWidth + "px";
    return line;
}

// The columns drawn: those in view beside the 期号 and 号码 columns, which stay at the left edge,
// and a margin, in steps, so that a small sideways scroll redraws nothing.
let drawnColumns = [0, 0];

function columnsInView(view) {
    const step = 4;
    const lead = leadWidths[0] + leadWidths[1];
    const left = view.scrollLeft / cellWidth;
    const right = (view.scrollLeft + view.clientWidth - lead) / cellWidth;
    const first = Math.max(0, Math.floor((left - step) / step) * step);
    const last = Math.min(shown.columns, Math.ceil((right + step) / step) * step);
    return [first, last];
}

// Draws the header and footer when `whole`, and the rows in view; rows already drawn stay.
function drawGrid(whole) {
    const view = $("trendGrid");
    const body = $("trendBody");
    if (whole) {
        body.textContent = "";
        $("trendHead").textContent = "";
        $("trendFoot").textContent = "";
        $("trendInner").style.width = gridWidth() + "px";
        body.style.height = (shown ? shown.rows * rowHeight() : 0) + "px";
        if (!shown) {
            return;
        }
        let groups = `<div class="trend-row groups"><span class="lead issue"></span><span class="lead draw"></span>`;
        for (const g of shown.groups) {
            groups += `<span class="group">${g.name}</span>`;
        }
        let values = `<div class="trend-row"><span class="lead issue">期号</span><span class="lead draw">号码</span>`;
        for (let c = 0; c < shown.columns; ++c) {
            values += `<span class="${groupOfColumn[c] % 2 ? "odd" : ""}">${columnCaption(c)}</span>`;
        }
        $("trendHead").innerHTML = groups + "</div>" + values + "</div>";
        $("trendHead").querySelectorAll(".group").forEach((span, i) =>
            (span.style.width = shown.groups[i].values.length * cellWidth + "px"));
        let foot = "";
        for (const f of shown.footer) {
            foot += `<div class="trend-row"><span class="lead wide">${f.name}</span>`;
            f.cells.forEach((x, c) => (foot += `<span class="${groupOfColumn[c] % 2 ? "odd" : ""}">${x}</span>`));
            foot += "</div>";
        }
        $("trendFoot").innerHTML = foot;
        // The newest draws first in view, as a trend grid is read.
        view.scrollTop = view.scrollHeight;
    }
    if (!shown) {
        return;
    }
    const height = rowHeight();
    const headHeight = $("trendHead").offsetHeight;
    const top = Math.max(0, view.scrollTop - headHeight);
    const first = Math.max(0, Math.floor(top / height) - 4);
    const last = Math.min(shown.rows, first + Math.ceil(view.clientHeight / height) + 8);
    for (const line of [...body.children]) {
        const row = Number(line.dataset.row);
        if (row < first || row >= last) {
            line.remove();
        }
    }
    const [firstColumn, lastColumn] = columnsInView(view);
    if (firstColumn !== drawnColumns[0] || lastColumn !== drawnColumns[1]) {
        body.textContent = "";
        drawnColumns = [firstColumn, lastColumn];
    }
    const have = new Set(Array.from(body.children, (l) => Number(l.dataset.row)));
    const lines = [];
    // The rows in view first, then those of the margin above them.
    const inView = Math.min(last, Math.max(first, Math.floor(top / height)));
    let added = 0;
    let left = false;
    for (let k = 0; k < last - first; ++k) {
        const row = inView + k < last ? inView + k : inView - (k - (last - inView)) - 1;
        if (have.has(row)) {
            continue;
        }
        const data = block(Math.floor(row / blockRows));
        if (!data) {
            continue;
        }
        if (added === rowsPerFrame) {
            left = true;
            break;
        }
        lines.push(rowElement(row, data, row % blockRows, firstColumn, lastColumn));
        ++added;
    }
    insertInRowOrder(body, lines, body.firstElementChild);
    if (left) {
        drawSoon();
    }
}

// A jump across the grid draws its rows a few at a time, one frame each, so that no frame's
// layout and paint hold the page long.
const rowsPerFrame = 4;
const drawSoon = drawnAtNextFrame(() => drawGrid(false));

function pickCell(event) {
    const span = event.target.closest("span[data-c]");
    const line = event.target.closest(".trend-row[data-row]");
    if (!span || !line || !shown) {
        return;
    }
    const c = Number(span.dataset.c);
    const key = line.dataset.row + ":" + c;
    if (picked.has(key)) {
        picked.delete(key);
        span.classList.remove("picked");
    } else {
        const g = groupOfColumn[c];
        picked.set(key, [g, c - shown.groups[g].firstColumn]);
        span.classList.add("picked");
    }
}

function pickTableRow(event, set) {
    const tr = event.target.closest("tr[data-pick]");
    if (!tr) {
        return;
    }
    if (set.has(tr.dataset.pick)) {
        set.delete(tr.dataset.pick);
        tr.classList.remove("picked");
    } else {
        set.add(tr.dataset.pick);
        tr.classList.add("picked");
    }
}

// 加入保留 / 加入排除: the cells picked on the tab on show, as one row of the main list.
async function addRow(retain) {
    let selection;
    if (tab === "digits") {
        selection = { digits: [...pickedDigits].map((k) => k.split(":").map(Number)) };
    } else if (tab === "categories") {
        selection = { category: $("trendCategory").value, values: [...pickedValues] };
    } else {
        selection = { grid: [...picked.values()] };
    }
    const r = await drawBook("figureRow", selection);
    if (!r.ok) {
        showMessage("走势", r.error);
        return;
    }
    await act("AddFigureRow", { ...r.fields, retain });
}

function showTab(name) {
    tab = name;
    document.querySelectorAll("[data-trend-tab]").forEach((t) =>
        t.setAttribute("aria-selected", t.dataset.trendTab === name ? "true" : "false"));
    $("trendGridBox").hidden = name !== "grid";
    $("trendDigitsBox").hidden = name !== "digits";
    $("trendCategoryBox").hidden = name !== "categories";
    if (name === "grid") {
        drawGrid(false);
    }
}

// The last rows of the grid and its footer drawn on a canvas, as a PNG.
async function exportPng() {
    if (!shown) {
        showMessage("导出走势图", "没有可导出的走势图");
        return;
    }
    const rows = Math.min(shown.rows, 200);
    const data = await drawBook("trendRows", shown.rows - rows, rows);
    const h = 20;
    const lead = leadWidths[0] + leadWidths[1];
    const canvas = document.createElement("canvas");
    canvas.width = lead + shown.columns * cellWidth;
    canvas.height = (rows + 1 + shown.footer.length) * h;
    const g = canvas.getContext("2d");
    g.fillStyle = "#ffffff";
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.font = "12px sans-serif";
    g.textAlign = "center";
    g.textBaseline = "middle";
    const put = (x, y, w, text, fill, colour) => {
        if (fill) {
            g.fillStyle = fill;
            g.fillRect(x, y, w, h);
        }
        g.strokeStyle = "#dddddd";
        g.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
        g.fillStyle = colour || "#000000";
        g.fillText(text, x + w / 2, y + h / 2);
    };
    put(0, 0, leadWidths[0], "期号", "#ebf0fa");
    put(leadWidths[0], 0, leadWidths[1], "号码", "#ebf0fa");
    for (let c = 0; c < shown.columns; ++c) {
        put(lead + c * cellWidth, 0, cellWidth, columnCaption(c), "#ebf0fa");
    }
    for (let r = 0; r < rows; ++r) {
        const y = (r + 1) * h;
        put(0, y, leadWidths[0], data.issues[r]);
        put(leadWidths[0], y, leadWidths[1], data.draws[r]);
        for (let c = 0; c < shown.columns; ++c) {
            const value = data.cells[r * shown.columns + c];
            put(lead + c * cellWidth, y, cellWidth, value === 0 ? columnCaption(c) : String(value),
                value === 0 ? "#c2413a" : null, value === 0 ? "#ffffff" : "#8795a6");
        }
    }
    shown.footer.forEach((f, i) => {
        const y = (rows + 1 + i) * h;
        put(0, y, lead, f.name, "#ebf0fa");
        f.cells.forEach((x, c) => put(lead + c * cellWidth, y, cellWidth, String(x), "#f4f7fb"));
    });
    if (!(await downloadCanvas("走势图.png", canvas))) {
        showMessage("导出走势图", "无法生成图片");
    }
}

async function exportCsv() {
    const csv = shown ? await drawBook("trendCsv") : "";
    if (!csv) {
        showMessage("导出走势图", "没有可导出的走势图");
        return;
    }
    download("走势图.csv", csv);
}

function open() {
    $("trendPanel").hidden = false;
    $("trendPanel").scrollIntoView();
    if (dirty) {
        recount();
    } else {
        drawGrid(false);
    }
}

export function start() {
    $("trendButton").addEventListener("click", open);
    $("trendWindow").addEventListener("change", () => {
        const range = $("trendWindow").value === "range";
        $("trendFrom").hidden = !range;
        $("trendTo").hidden = !range;
        if (!range) {
            recount();
        }
    });
    $("trendStars").addEventListener("change", async () => {
        starsChosen = true;
        await fillPositions();
        recount();
    });
    $("trendPositions").addEventListener("change", recount);
    $("trendRefresh").addEventListener("click", recount);
    for (const box of [$("trendFrom"), $("trendTo")]) {
        box.addEventListener("keydown", (e) => e.key === "Enter" && recount());
    }
    $("trendCategory").addEventListener("change", () => {
        pickedValues = new Set();
        drawTables();
    });
    document.querySelectorAll("[data-trend-tab]").forEach((t) =>
        t.addEventListener("click", () => showTab(t.dataset.trendTab)));
    $("trendGrid").addEventListener("scroll", drawSoon);
    drawingWhile(drawSoon.pending);
    $("trendBody").addEventListener("click", pickCell);
    $("trendDigits").addEventListener("click", (e) => pickTableRow(e, pickedDigits));
    $("trendCategoryTable").addEventListener("click", (e) => pickTableRow(e, pickedValues));
    $("trendKeep").addEventListener("click", () => addRow(true));
    $("trendDrop").addEventListener("click", () => addRow(false));
    $("trendPng").addEventListener("click", exportPng);
    $("trendCsv").addEventListener("click", exportCsv);
    // The star count follows the main list's until the player picks one here.
    onSnapshot((s) => {
        if (!starsChosen && $("trendStars").value !== String(s.stars)) {
            $("trendStars").value = String(s.stars);
            fillPositions().then(() => ($("trendPanel").hidden ? (dirty = true) : recount()));
        }
    });
    onBookChanged(() => {
        dirty = true;
        if (!$("trendPanel").hidden) {
            recount();
        }
    });
    return fillPositions();
}
