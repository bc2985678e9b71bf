// 开奖数据: the player's draw book, kept in browser storage as the book file's text. The book, its
// edits and undo, the import's preview and reading and the status line are the core's (the "book"
// target of the worker); this module shows them, keeps the text in storage and hands files over
// as bytes, never decoded here.
import { $, onFileChosen } from "./dom.js";
import { core, drawBook } from "./bridge.js";
import { choose, showMessage } from "./messages.js";
import { download } from "./files.js";
import { changedElsewhere, locked, note, onChangedElsewhere, store, storedText, storeText, tell } from "./storage.js";

const storageKey = "zorvane.draws";
const blockRows = 200;

let limits = { historyBytes: 50 << 20 };
let count = 0;
let blocks = new Map(); // block index -> rows (newest first), or a promise while asked for
let selected = new Set(); // issues
let editing = null; // the issue being edited, or null when adding
let importFile = null;
let preview = null;
let roles = null; // the role word of each column the player chose; null: the core's guess
let keepStored = true; // false once a damaged book could not be set aside: never overwrite it
const changeListeners = [];

// `listener()` is called whenever the book changes (走势 and 开奖核对 follow it).
export function onBookChanged(listener) {
    changeListeners.push(listener);
}

export const bookCount = () => count;

function rowHeight() {
    return matchMedia("(max-width: 720px)").matches ? 44 : 30;
}

// Loads the stored book; a stored text the core cannot read is set aside under a key of its own
// and said, never overwritten.
async function load() {
    await locked(storageKey, read);
    await refresh();
    // Another tab's change is read at once, under the lock, so that this tab's next change is made
    // to the book as it is stored.
    onChangedElsewhere(storageKey, () => locked(storageKey, async () => {
        if (await catchUp()) {
            await refresh();
        }
    }));
}

async function read() {
    const text = (await storedText(storageKey)) || "";
    const aside = storageKey + ".bad-" + new Date().toISOString().replace(/[:.]/g, "-");
    const r = await drawBook("load", text, aside);
    if (!r.ok) {
        keepStored = store(aside, text);
        if (!keepStored) {
            note("浏览器中保存的开奖数据无法读取，也无法另存；在清理浏览器存储之前，开奖数据的修改不会保存。");
        } else {
            note(r.error);
        }
    }
}

// Reads the stored book again when another tab changed it since this tab last read or wrote it;
// true when it did.
async function catchUp() {
    if (!keepStored || !(await changedElsewhere(storageKey))) {
        return false;
    }
    const undoable = (await drawBook("status")).canUndo;
    await read();
    say("另一个标签页修改了开奖数据，这里已随之更新" + (undoable ? "；此前的修改不能再撤销" : ""));
    return true;
}

// One change of the book, made under its lock to the book as stored (re-read, apply, write), so
// that two tabs never write over each other's draws. `apply()` gives the core's answer; the
// answer's `kept` says whether the changed book was stored.
function change(apply) {
    return locked(storageKey, async () => {
        await catchUp();
        const r = await apply();
        if (r.ok) {
            r.kept = await save();
        }
        return r;
    });
}

const notKept = "开奖数据未能保存：浏览器存储拒绝写入，重新载入页面后这次修改将丢失";

// True when the book was stored; a write that failed is said in the book's view and at the foot
// of the window, each time.
async function save() {
    if (keepStored && (await storeText(storageKey, await drawBook("text")))) {
        return true;
    }
    const why = keepStored ? notKept : "开奖数据未保存：浏览器中原有的开奖数据无法读取，也无法另存，在清理浏览器存储之前修改不会保存";
    say(why + "。");
    tell(why + "。");
    return false;
}

// A line in the book's view, under its buttons.
function say(text) {
    $("drawBookNote").textContent = text;
    $("drawBookNote").hidden = false;
}

// Redraws everything from the core after a change.
async function refresh() {
    const s = await drawBook("status");
    count = s.count;
    blocks = new Map();
    $("drawBookStatus").textContent = s.text;
    $("undoDrawButton").disabled = !s.canUndo;
    $("undoDrawButton").textContent = s.undoText;
    selected.clear(); // rows may have moved: a fresh selection is asked for
    drawButtons();
    drawTable();
    for (const listener of changeListeners) {
        listener(s);
    }
}

function drawButtons() {
    $("editDrawButton").disabled = selected.size !== 1;
    $("deleteDrawButton").disabled = selected.size === 0;
}

function block(index) {
    const have = blocks.get(index);
    if (have) {
        return Array.isArray(have) ? have : null;
    }
    const asked = blocks;
    blocks.set(index, drawBook("rows", index * blockRows, blockRows).then((rows) => {
        if (asked === blocks) {
            blocks.set(index, rows);
            drawTable();
        }
    }));
    return null;
}

// Only the rows in view are in the document: 50,000 draws scroll as 50 do.
function drawTable() {
    const view = $("bookTable");
    const height = rowHeight();
    $("bookSpacer").style.height = count * height + "px";
    const first = Math.max(0, Math.floor(view.scrollTop / height) - 2);
    const last = Math.min(count, first + Math.ceil((view.clientHeight || 400) / height) + 4);
    view.querySelectorAll(".entry").forEach((n) => n.remove());
    for (let i = first; i < last; ++i) {
        const rows = block(Math.floor(i / blockRows));
        if (!rows) {
            continue;
        }
        const e = rows[i % blockRows];
        if (!e) {
            continue;
        }
        const line = document.createElement("div");
        line.className = "entry" + (selected.has(e.issue) ? " chosen" : "") + (e.source === "手工" ? " typed" : "");
        line.style.top = i * height + "px";
        line.style.height = height + "px";
        line.dataset.issue = e.issue;
        line.setAttribute("role", "row");
        line.setAttribute("aria-selected", selected.has(e.issue) ? "true" : "false");
        for (const cell of [e.issue, e.number, e.date || "", e.source]) {
            const span = document.createElement("span");
            span.textContent = cell;
            line.appendChild(span);
        }
        view.appendChild(line);
    }
}

function pick(event) {
    const line = event.target.closest(".entry");
    if (!line) {
        return;
    }
    const issue = line.dataset.issue;
    if (selected.has(issue)) {
        selected.delete(issue);
    } else {
        selected.add(issue);
    }
    drawButtons();
    drawTable();
}

// --- add and edit ---

function openForm(entry) {
    editing = entry ? entry.issue : null;
    $("entryIssue").value = entry ? entry.issue : "";
    $("entryIssue").readOnly = Boolean(entry);
    $("entryNumber").value = entry ? entry.number : "";
    $("entryDate").value = entry ? entry.date : "";
    $("entryTitle").textContent = entry ? "修改开奖" : "添加开奖";
    $("entryForm").hidden = false;
    (entry ? $("entryNumber") : $("entryIssue")).focus();
}

async function submitForm() {
    const issue = $("entryIssue").value.trim();
    const number = $("entryNumber").value.trim();
    const date = $("entryDate").value.trim();
    let r = await change(() => drawBook("put", issue, number, date, editing !== null));
    if (!r.ok && r.ask) {
        if ((await choose(editing ? "修改开奖" : "添加开奖", r.ask, ["替换", "取消"])) !== 0) {
            return;
        }
        r = await change(() => drawBook("put", issue, number, date, true));
    }
    if (!r.ok) {
        showMessage(editing ? "修改开奖" : "添加开奖", r.error);
        return;
    }
    $("entryForm").hidden = true;
    await refresh();
}

async function editSelected() {
    if (selected.size !== 1) {
        return;
    }
    const issue = [...selected][0];
    for (const rows of blocks.values()) {
        const found = Array.isArray(rows) && rows.find((e) => e.issue === issue);
        if (found) {
            openForm(found);
            return;
        }
    }
}

async function deleteSelected() {
    if (selected.size === 0) {
        return;
    }
    const r = await change(() => drawBook("remove", [...selected]));
    if (!r.ok) {
        showMessage("删除开奖", r.error);
        return;
    }
    selected.clear();
    await refresh();
}

async function undo() {
    const r = await change(() => drawBook("undo"));
    if (!r.ok) {
        showMessage("开奖数据", r.error);
        return;
    }
    await refresh();
}

// --- import ---

function importChoice() {
    return {
        encoding: $("importEncoding").value,
        padZeros: $("importPadZeros").checked,
        columns: roles,
        takeFile: $("importTakeFile").checked,
        replaceTyped: $("importReplaceTyped").checked,
    };
}

async function chooseFile(file) {
    if (file.size > limits.historyBytes) {
        showMessage("导入开奖数据", await core("historyFileTooLarge", file.name, file.size));
        return;
    }
    importFile = file;
    roles = null;
    $("importEncoding").value = "auto";
    $("importPadZeros").checked = false;
    $("importTakeFile").checked = false;
    $("importReplaceTyped").checked = false;
    $("importReplaceTyped").disabled = true;
    $("importFileName").textContent = file.name;
    $("importBox").hidden = false;
    await readFile();
    $("importBox").scrollIntoView({ block: "nearest" });
}

// The preview and what importing would do, again after every choice.
let reads = 0;

async function readFile() {
    if (!importFile) {
        return;
    }
    const file = importFile;
    const asked = ++reads;
    const stale = () => file !== importFile || asked !== reads; // a later choice is being read
    $("confirmImportButton").disabled = true;
    $("saveRefusedButton").disabled = true;
    const shown = await drawBook("preview", file, importChoice());
    if (stale()) {
        return;
    }
    preview = shown.ok ? shown : null;
    drawPreview();
    const guess = $("importGuess");
    const summary = $("importSummary");
    const refused = $("importRefused");
    summary.textContent = "";
    refused.hidden = true;
    if (!shown.ok) {
        guess.textContent = shown.error;
        return;
    }
    if (shown.problem) {
        guess.textContent = shown.problem;
        return;
    }
    if (shown.uncertainty) {
        guess.textContent = "编码：" + shown.encoding + "。" + shown.uncertainty;
        summary.textContent = shown.pickDraw;
        return;
    }
    const r = await drawBook("read", file, importChoice());
    if (stale()) {
        return;
    }
    if (!r.ok) {
        guess.textContent = "编码：" + shown.encoding + "。" + r.error;
        return;
    }
    guess.textContent = r.note;
    summary.textContent = r.summary;
    summary.dataset.typedConflicts = String(r.typedConflicts);
    refused.textContent = r.refusedShown;
    refused.hidden = r.refusedCount === 0;
    $("saveRefusedButton").disabled = r.refusedCount === 0;
    $("saveRefusedButton").dataset.all = r.refusedAll;
    $("confirmImportButton").disabled = !r.changes;
}

function drawPreview() {
    const table = $("importPreview");
    table.textContent = "";
    if (!preview) {
        return;
    }
    const head = table.createTHead();
    const pickers = head.insertRow();
    const names = head.insertRow();
    pickers.insertCell().textContent = "行";
    names.insertCell().textContent = "";
    preview.header.forEach((name, column) => {
        const box = document.createElement("select");
        box.id = "importColumn" + (column + 1);
        box.setAttribute("aria-label", "第" + (column + 1) + "列");
        for (const word of preview.roleWords) {
            const o = document.createElement("option");
            o.value = word;
            o.textContent = word;
            box.appendChild(o);
        }
        box.value = preview.roles[column];
        box.addEventListener("change", () => {
            roles = Array.from(table.querySelectorAll("thead select"), (s) => s.value);
            readFile();
        });
        pickers.insertCell().appendChild(box);
        names.insertCell().textContent = name;
    });
    const body = table.createTBody();
    preview.rows.forEach((fields, row) => {
        const tr = body.insertRow();
        tr.insertCell().textContent = String(preview.rowLines[row] ?? row + 1);
        preview.header.forEach((_, column) => (tr.insertCell().textContent = fields[column] ?? ""));
    });
}

async function confirmImport() {
    const choice = importChoice();
    if (choice.replaceTyped &&
        (await choose("导入开奖数据", "文件中的号码将替换手工录入的号码，确定吗？", ["替换", "取消"])) !== 0) {
        return;
    }
    // The note comes once the book is stored, or says that it could not be.
    const r = await change(() => drawBook("merge", choice));
    if (!r.ok) {
        showMessage("导入开奖数据", r.error);
        return;
    }
    closeImport();
    say(r.kept ? r.summary : r.summary + "。但这些开奖数据未能保存：浏览器存储拒绝写入，重新载入页面后将丢失。");
    await refresh();
}

function closeImport() {
    importFile = null;
    preview = null;
    $("importBox").hidden = true;
    drawBook("dropReading");
}

export function start(coreLimits) {
    limits = coreLimits;
    $("drawBookButton").addEventListener("click", () => {
        $("drawBookPanel").hidden = false;
        $("drawBookPanel").scrollIntoView();
        drawTable();
    });
    $("bookTable").addEventListener("scroll", () => requestAnimationFrame(drawTable));
    $("bookTable").addEventListener("click", pick);
    $("bookTable").addEventListener("dblclick", (e) => {
        const line = e.target.closest(".entry");
        if (line) {
            selected = new Set([line.dataset.issue]);
            editSelected();
        }
    });
    $("addDrawButton").addEventListener("click", () => openForm(null));
    $("editDrawButton").addEventListener("click", editSelected);
    $("deleteDrawButton").addEventListener("click", deleteSelected);
    $("undoDrawButton").addEventListener("click", undo);
    $("entryOk").addEventListener("click", submitForm);
    $("entryCancel").addEventListener("click", () => ($("entryForm").hidden = true));
    $("entryForm").addEventListener("keydown", (e) => e.key === "Enter" && submitForm());
    $("importDrawsButton").addEventListener("click", () => $("drawsFile").click());
    onFileChosen($("drawsFile"), chooseFile);
    $("importEncoding").addEventListener("change", () => {
        roles = null; // other text, other columns: guess again
        readFile();
    });
    $("importPadZeros").addEventListener("change", readFile);
    $("importTakeFile").addEventListener("change", () => {
        $("importReplaceTyped").disabled = !$("importTakeFile").checked;
        if (!$("importTakeFile").checked) {
            $("importReplaceTyped").checked = false;
        }
        readFile();
    });
    $("importReplaceTyped").addEventListener("change", readFile);
    $("confirmImportButton").addEventListener("click", confirmImport);
    $("cancelImportButton").addEventListener("click", closeImport);
    $("saveRefusedButton").addEventListener("click", () => download("拒绝行.txt", $("saveRefusedButton").dataset.all || ""));
    $("exportDrawsButton").addEventListener("click", async () => download("开奖数据.csv", await drawBook("exportCsv")));
    window.addEventListener("resize", () => requestAnimationFrame(drawTable));
    // 开奖核对 offers the book's latest draw.
    let latest = "";
    onBookChanged((s) => {
        latest = s.latest;
        $("latestDrawButton").disabled = !latest;
        $("latestDrawButton").title = latest ? "填入开奖数据的最新一期：" + latest : "开奖数据为空";
    });
    $("latestDrawButton").addEventListener("click", () => {
        $("drawInput").value = latest;
        $("drawInput").dispatchEvent(new Event("input", { bubbles: true }));
    });
    return load();
}
