// Schemes: 保存方案, 载入方案 (the file picker or a file dropped on the page), and the autosave in
// browser storage, restored at start.
import { $ } from "./dom.js";
import { session } from "./bridge.js";
import { onConditionsChanged, show, take } from "./editor.js";
import { showMessage } from "./messages.js";
import { download, readFile } from "./files.js";
import { note, store, stored, unstore } from "./storage.js";
import { loadHistoryFile } from "./backtest.js";

const autosaveKey = "zorvane.scheme";
let limits = { schemeBytes: 1 << 20, schemeTooLarge: "" };
// Off when an unreadable autosave could not be set aside: it is then kept where it is.
let autosaving = true;

async function autosave() {
    if (autosaving) {
        store(autosaveKey, await session("schemeText"));
    }
}

async function loadText(name, text) {
    const reply = await session("loadScheme", text);
    if (reply.warning) {
        show(reply.snapshot);
        showMessage("载入方案", "无法载入方案 " + name + "：\n" + reply.warning);
        return;
    }
    take(reply, "载入方案");
}

export async function loadFile(file) {
    if (file.size > limits.schemeBytes) {
        showMessage("载入方案", "无法载入方案 " + file.name + "：\n" + limits.schemeTooLarge);
        return;
    }
    let text;
    try {
        text = await readFile(file);
    } catch (e) {
        showMessage("载入方案", "无法载入方案 " + file.name + "：\n无法读取这个文件");
        return;
    }
    await loadText(file.name, text);
}

// "20261213-161502": when an unreadable autosave was set aside.
function stamp(date) {
    const two = (n) => String(n).padStart(2, "0");
    return date.getFullYear() + two(date.getMonth() + 1) + two(date.getDate()) + "-" +
        two(date.getHours()) + two(date.getMinutes()) + two(date.getSeconds());
}

// The autosaved scheme, put back without an undo step. One that cannot be read is never
// overwritten: it is kept under another key, as the window keeps a .bad file, and the page
// starts empty.
export async function restore(coreLimits) {
    limits = coreLimits;
    const saved = stored(autosaveKey);
    if (saved === null) {
        return;
    }
    const reply = await session("restoreScheme", saved);
    show(reply.snapshot);
    if (!reply.warning) {
        return;
    }
    const aside = autosaveKey + ".bad-" + stamp(new Date());
    if (store(aside, saved)) {
        unstore(autosaveKey);
        showMessage("恢复上次的条件", "上次自动保存的条件无法读取（" + reply.warning + "），已另存在浏览器存储的 " +
            aside + " 中，现从空白开始。");
    } else {
        autosaving = false;
        showMessage("恢复上次的条件", "上次自动保存的条件无法读取（" + reply.warning +
            "），也无法另存；为不覆盖它，本次不再自动保存。现从空白开始。");
        note("本次不自动保存：上次自动保存的条件无法读取，保留原样。");
    }
}

export function start() {
    onConditionsChanged(autosave);
    $("saveSchemeButton").addEventListener("click", async () => download("方案.txt", await session("schemeText")));
    $("loadSchemeButton").addEventListener("click", () => $("schemeFile").click());
    $("schemeFile").addEventListener("change", () => {
        const file = $("schemeFile").files[0];
        $("schemeFile").value = "";
        if (file) {
            loadFile(file);
        }
    });
    // A file dropped on the history box is a history; anywhere else, a scheme.
    document.addEventListener("dragover", (e) => {
        e.preventDefault();
        $("dropHint").hidden = e.target === $("historyBox");
    });
    document.addEventListener("dragleave", (e) => {
        if (!e.relatedTarget) {
            $("dropHint").hidden = true;
        }
    });
    document.addEventListener("drop", (e) => {
        e.preventDefault();
        $("dropHint").hidden = true;
        const file = e.dataTransfer && e.dataTransfer.files[0];
        if (!file) {
            return;
        }
        if (e.target === $("historyBox")) {
            loadHistoryFile(file);
        } else {
            loadFile(file);
        }
    });
}
