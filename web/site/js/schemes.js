// Schemes: 保存方案 (Ctrl+S), 载入方案 (Ctrl+O, the file picker or a file dropped on the page),
// 最近方案, 分享 as a link, and the autosave in browser storage, restored at start. A scheme's
// bytes go to the core undecoded, so it gives the command line's messages.
import { $, onFileChosen } from "./dom.js";
import { drawingWhile, session } from "./bridge.js";
import { onConditionsChanged, show, snapshot, take } from "./editor.js";
import { choose, showMessage } from "./messages.js";
import { copyText, download } from "./files.js";
import { changedElsewhere, dropSoon, locked, note, onChangedElsewhere, store, stored, storedText, storeSoon, storeText, tell,
    unstoreText } from "./storage.js";
import { loadHistoryFile } from "./backtest.js";

const recentKey = "zorvane.recent";
const recentKept = 8;
// Longer links are offered as a file: many chat programs and browsers cut them.
export const longestLink = 8000;

const autosaveKey = "zorvane.scheme";
let limits = { schemeBytes: 1 << 20, schemeTooLarge: "" };
// Off when an unreadable autosave could not be set aside: it is then kept where it is.
let autosaving = true;

// The autosave: every answer that changed the conditions carries their text, which is written
// under the list's lock; a burst of changes is one write of the last. A text still waiting when
// the page goes away is kept at once (see storeSoon). Before writing, a list another tab stored
// meanwhile is taken: this tab's change is then one 撤销 away, and said.
let dueText = null;
let saving = null;

function autosave(reply) {
    if (!autosaving || typeof reply.schemeText !== "string") {
        return;
    }
    dueText = reply.schemeText;
    storeSoon(autosaveKey, dueText);
    saving ??= locked(autosaveKey, writeDue).finally(() => {
        saving = null;
        if (dueText !== null) {
            autosave({ schemeText: dueText });
        }
    });
}

async function writeDue() {
    while (dueText !== null) {
        const text = dueText;
        dueText = null;
        if (await changedElsewhere(autosaveKey)) {
            dueText = null;
            dropSoon(autosaveKey);
            await follow(true);
            return;
        }
        if (!(await storeText(autosaveKey, text))) {
            tell("条件未能自动保存：浏览器存储拒绝写入，重新载入页面后这次修改将丢失；可用 保存方案 存成文件。");
        }
    }
}

// Takes the list another tab stored, as a step 撤销 takes back; `clash`: this tab's own change
// had not been stored yet.
async function follow(clash) {
    const text = await storedText(autosaveKey);
    if (text === null || text === (await session("schemeText"))) {
        return;
    }
    const reply = await session("loadScheme", text);
    if (reply.warning) {
        // A run under way holds the list: asked again once it is over.
        if (!reply.snapshot.editable) {
            setTimeout(() => locked(autosaveKey, () => follow(clash)), 300);
        }
        return;
    }
    show(reply.snapshot); // not autosaved again: it is what is stored
    tell(clash ? "另一个标签页同时修改了条件列表：这里已换成它的条件，刚才的修改可用 撤销 取回。"
        : "另一个标签页修改了条件列表，这里已随之更新（可撤销）。", clash);
}

// Loads a scheme's bytes (a File, bytes, or text); true when it was taken.
async function loadBytes(name, bytes) {
    let reply;
    try {
        reply = await session("loadScheme", bytes);
    } catch (e) {
        showMessage("载入方案", "无法载入方案 " + name + "：\n无法读取这个文件");
        return false;
    }
    if (reply.warning) {
        show(reply.snapshot);
        showMessage("载入方案", "无法载入方案 " + name + "：\n" + reply.warning);
        return false;
    }
    take(reply, "载入方案");
    return true;
}

export async function loadFile(file) {
    if (file.size > limits.schemeBytes) {
        showMessage("载入方案", "无法载入方案 " + file.name + "：\n" + limits.schemeTooLarge);
        return;
    }
    if (await loadBytes(file.name, file)) {
        remember(file.name, await session("schemeText"));
    }
}

// --- 最近方案: the last schemes loaded or saved, newest first ---

function recent() {
    try {
        const list = JSON.parse(stored(recentKey) || "[]");
        return Array.isArray(list) ? list.filter((r) => r && typeof r.name === "string" && typeof r.text === "string") : [];
    } catch (e) {
        return [];
    }
}

// A long scheme is not kept among the recent ones: writing it to storage would hold the page.
const longestRecent = 64 << 10;

function remember(name, text) {
    if (text.length > longestRecent) {
        return;
    }
    const list = [{ name, text }, ...recent().filter((r) => r.name !== name)].slice(0, recentKept);
    store(recentKey, JSON.stringify(list));
    drawRecent();
}

function drawRecent() {
    const box = $("recentBox");
    box.length = 1;
    for (const [i, r] of recent().entries()) {
        const o = document.createElement("option");
        o.value = String(i);
        o.textContent = r.name;
        box.appendChild(o);
    }
    box.value = "";
    box.disabled = box.length === 1;
}

// --- 分享: the scheme in the link's fragment, which never reaches a server ---

function base64url(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
        binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary).replaceAll("+", "-").replaceAll("/", "_").replace(/=+$/, "");
}

function fromBase64url(code) {
    const binary = atob(code.replaceAll("-", "+").replaceAll("_", "/"));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

async function through(stream, bytes) {
    return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());
}

// The share link of a scheme's text: "#s=" and the text, deflated, in URL-safe base64.
export async function link(text) {
    const packed = await through(new CompressionStream("deflate-raw"), new TextEncoder().encode(text));
    return location.origin + location.pathname + "#s=" + base64url(packed);
}

// The scheme bytes a link's fragment holds, as { bytes } or { problem }. The link is unpacked as
// a stream, fed a little at a time, and given up as soon as it passes the scheme file's size
// limit: a link that unpacks to hundreds of megabytes never holds the page, and is refused at
// once. Bytes that do not unpack, or are no text, are refused rather than shown.
const feedBytes = 1024;

async function linkedBytes(code) {
    let packed;
    try {
        packed = fromBase64url(code);
    } catch (e) {
        return { problem: brokenLink };
    }
    const inflate = new DecompressionStream("deflate-raw");
    const writer = inflate.writable.getWriter();
    const reader = inflate.readable.getReader();
    const feeding = (async () => {
        for (let at = 0; at < packed.length; at += feedBytes) {
            await writer.write(packed.subarray(at, at + feedBytes));
        }
        await writer.close();
    })();
    feeding.catch(() => {}); // told by the reading
    const parts = [];
    let size = 0;
    try {
        for (;;) {
            const { done, value } = await reader.read();
            if (done) {
                break;
            }
            size += value.length;
            if (size > limits.schemeBytes) {
                reader.cancel().catch(() => {});
                writer.abort().catch(() => {});
                return { problem: limits.schemeTooLarge };
            }
            parts.push(value);
        }
    } catch (e) {
        return { problem: brokenLink };
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
    }
    try {
        new TextDecoder("utf-8", { fatal: true }).decode(bytes);
    } catch (e) {
        return { problem: brokenLink };
    }
    return { bytes };
}

const brokenLink = "分享链接已损坏，读不出其中的方案（可能复制得不完整）";

async function openLink() {
    const m = /^#s=(.*)$/s.exec(location.hash);
    if (!m) {
        return;
    }
    history.replaceState(null, "", location.pathname + location.search);
    const { bytes, problem } = await linkedBytes(m[1]);
    if (problem) {
        showMessage("打开分享的方案", "无法载入方案（链接中的方案）：\n" + problem);
        return;
    }
    const s = snapshot();
    if (s && s.rows.length > 0) {
        const shown = new TextDecoder().decode(bytes.subarray(0, 2000));
        const pick = await choose("打开分享的方案", "链接中的方案：\n" + shown +
            "\n\n打开它将替换当前的 " + s.rows.length + " 行条件（可以撤销）。", ["打开", "保留当前条件"]);
        if (pick < 0) {
            return;
        }
    }
    await loadBytes("（链接中的方案）", bytes);
}

async function share() {
    const text = await session("schemeText");
    const url = await link(text);
    if (url.length > longestLink) {
        const pick = await choose("分享", "方案太长，放不进链接（" + url.length + " 个字符）；可以存成方案文件发送。",
            ["存成文件", "取消"]);
        if (pick === 0) {
            download("方案.txt", text);
        }
        return;
    }
    $("shareButton").dataset.link = url;
    if (await copyText(url)) {
        showMessage("分享", "分享链接已复制，打开它即可看到这个方案：\n" + url);
    }
}

async function save() {
    const text = await session("schemeText");
    download("方案.txt", text);
    remember("方案.txt " + new Date().toLocaleString("zh-CN"), text);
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
    await restoreAutosave();
    await openLink();
}

async function restoreAutosave() {
    const saved = await storedText(autosaveKey);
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
        await unstoreText(autosaveKey);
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
    onChangedElsewhere(autosaveKey, () => autosaving && locked(autosaveKey, () => follow(false)));
    drawingWhile(() => saving !== null);
    $("saveSchemeButton").addEventListener("click", save);
    $("loadSchemeButton").addEventListener("click", () => $("schemeFile").click());
    $("shareButton").addEventListener("click", share);
    window.addEventListener("hashchange", openLink);
    drawRecent();
    $("recentBox").addEventListener("change", () => {
        const r = recent()[Number($("recentBox").value)];
        $("recentBox").value = "";
        if (r) {
            loadBytes(r.name, r.text);
        }
    });
    document.addEventListener("keydown", (e) => {
        if ((e.ctrlKey || e.metaKey) && !e.altKey && !e.shiftKey && (e.key === "s" || e.key === "o")) {
            e.preventDefault();
            if (e.key === "s") {
                save();
            } else {
                $("schemeFile").click();
            }
        }
    });
    onFileChosen($("schemeFile"), loadFile);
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
