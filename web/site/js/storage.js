// Browser storage for the autosave, the draw book and the skin. A write that fails is told each
// time, where the player is looking; the page goes on without it.
import { $ } from "./dom.js";

let failed = false;

export function storageFailure() {
    if (!failed) {
        failed = true;
        note("浏览器存储不可用（可能已满或处于隐私模式），当前条件不会自动保存；页面的其他功能照常可用。");
    }
}

// A note in the page's flow under the bar, never over a control; × closes it.
export function note(text) {
    let n = $("storageNote");
    if (!n) {
        n = document.createElement("div");
        n.id = "storageNote";
        n.className = "storage-note";
        const words = document.createElement("span");
        const close = document.createElement("button");
        close.type = "button";
        close.className = "close";
        close.textContent = "×";
        close.setAttribute("aria-label", "关闭提示");
        close.addEventListener("click", () => (n.hidden = true));
        n.append(words, close);
        $("notes").appendChild(n);
    }
    const words = n.firstChild;
    words.textContent = n.hidden || !words.textContent ? text : words.textContent + "\n" + text;
    n.hidden = false;
}

// A word at the foot of the window, over the page, whatever part of it is in view: for what the
// player must hear at once (a write that did not land). It stays until × or the next word; each
// word is stamped with its time, so that a repeated one is seen to be new.
export function tell(text, warning = true) {
    const box = $("tellNote");
    box.classList.toggle("warn", warning);
    box.firstChild.textContent = text + "（" + new Date().toLocaleTimeString("zh-CN", { hour12: false }) + "）";
    box.hidden = false;
}

// True when the value was stored.
export function store(key, value) {
    try {
        localStorage.setItem(key, value);
        return true;
    } catch (e) {
        storageFailure();
        return false;
    }
}

export function stored(key) {
    try {
        return localStorage.getItem(key);
    } catch (e) {
        storageFailure();
        return null;
    }
}

export function unstore(key) {
    try {
        localStorage.removeItem(key);
    } catch (e) {
        storageFailure();
    }
}

// Long texts (the autosaved scheme, the draw book) are kept in IndexedDB, whose writes run off the
// page's thread: a localStorage write of a 10,000-row scheme or a 50,000-draw book holds the page
// for 30-270 ms. Where IndexedDB cannot be opened they stay in localStorage. A text an earlier
// version left in localStorage is read until the first write here, which takes its place.
//
// Several tabs share these texts. Each text carries a revision (under KEY#rev), written with it in
// one transaction; a tab remembers the revision it last read or wrote, so that it can tell a text
// another tab changed since. Changes are made under the text's lock (locked()), told to the other
// tabs (onChangedElsewhere()), and a write still under way when the page goes away is put in
// localStorage at once, where the next start finds it.
const shelfName = "texts";
let shelfOpened = null;

function openShelf() {
    if (!shelfOpened) {
        shelfOpened = new Promise((resolve) => {
            try {
                const r = indexedDB.open("zorvane", 1);
                r.onupgradeneeded = () => r.result.createObjectStore(shelfName);
                r.onsuccess = () => resolve(r.result);
                r.onerror = () => resolve(null);
                r.onblocked = () => resolve(null);
            } catch (e) {
                resolve(null);
            }
        });
    }
    return shelfOpened;
}

let writing = 0;
export const storageBusy = () => writing > 0;

function onShelf(db, mode, use) {
    return new Promise((resolve, reject) => {
        try {
            const t = db.transaction(shelfName, mode);
            const r = use(t.objectStore(shelfName));
            t.oncomplete = () => resolve(r.result);
            t.onerror = () => reject(t.error);
            t.onabort = () => reject(t.error);
        } catch (e) {
            reject(e);
        }
    });
}

const revisionKey = (key) => key + "#rev";
const seen = new Map(); // key -> the revision this tab last read or wrote ("" for none)
const unlanded = new Map(); // key -> { value, revision } of a write under way

const mine = new Set(); // the revisions this tab made, written or kept as it was hidden

function newRevision() {
    const revision = Date.now().toString(36) + "-" + Math.random().toString(36).slice(2, 10);
    mine.add(revision);
    return revision;
}

// A write the page could not wait for is kept by localStorage, synchronously, as the page goes.
function keepUnlanded() {
    for (const [key, { value, revision }] of unlanded) {
        try {
            localStorage.setItem(key, value);
            localStorage.setItem(revisionKey(key), revision);
        } catch (e) {
            // nothing more can be done as the page goes away
        }
    }
}
addEventListener("pagehide", keepUnlanded);
document.addEventListener("visibilitychange", () => document.visibilityState === "hidden" && keepUnlanded());

// A text due to be written once its lock is free: kept in localStorage should the page go first.
export function storeSoon(key, value) {
    unlanded.set(key, { value, revision: newRevision() });
}

// A text due to be written that is no longer to be written; a copy of it kept as the page was
// hidden goes too.
export function dropSoon(key) {
    const due = unlanded.get(key);
    unlanded.delete(key);
    try {
        if (due && localStorage.getItem(revisionKey(key)) === due.revision) {
            localStorage.removeItem(key);
            localStorage.removeItem(revisionKey(key));
        }
    } catch (e) {
        // nothing was kept there
    }
}

// The text's revision in storage as it stands: a copy kept as a page went comes first.
async function storedRevision(db, key) {
    try {
        const kept = localStorage.getItem(revisionKey(key));
        if (kept !== null) {
            return kept;
        }
    } catch (e) {
        // read from IndexedDB alone
    }
    if (db) {
        const r = await onShelf(db, "readonly", (s) => s.get(revisionKey(key)));
        if (typeof r === "string") {
            return r;
        }
    }
    return "";
}

// True when another tab wrote the text since this tab last read or wrote it.
export async function changedElsewhere(key) {
    try {
        const revision = await storedRevision(await openShelf(), key);
        return revision !== (seen.get(key) ?? "") && !mine.has(revision);
    } catch (e) {
        return false;
    }
}

// Runs `work` while no other tab changes the text under `key` (the Web Locks API; where a browser
// has none, one tab's work is at least never interleaved with itself).
const queues = new Map();
export function locked(key, work) {
    if (navigator.locks) {
        return navigator.locks.request("zorvane:" + key, () => work());
    }
    const next = (queues.get(key) ?? Promise.resolve()).then(() => work());
    queues.set(key, next.catch(() => {}));
    return next;
}

// Tells the other tabs that the text under `key` changed; `listener()` hears it in this one.
const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("zorvane") : null;
const listeners = new Map();
export function onChangedElsewhere(key, listener) {
    listeners.set(key, [...(listeners.get(key) ?? []), listener]);
}
channel?.addEventListener("message", (e) => {
    for (const listener of listeners.get(e.data?.changed) ?? []) {
        listener();
    }
});

// True when the text was stored. Call under locked(key): the revision moves on and the other
// tabs hear of it.
export async function storeText(key, value) {
    const revision = newRevision();
    unlanded.set(key, { value, revision });
    const db = await openShelf();
    try {
        if (!db) {
            localStorage.setItem(key, value);
            localStorage.setItem(revisionKey(key), revision);
        } else {
            ++writing;
            try {
                await onShelf(db, "readwrite", (s) => {
                    s.put(revision, revisionKey(key));
                    return s.put(value, key);
                });
            } finally {
                --writing;
            }
            unstore(key);
            unstore(revisionKey(key));
        }
    } catch (e) {
        return false;
    } finally {
        if (unlanded.get(key)?.revision === revision) {
            unlanded.delete(key);
        }
    }
    seen.set(key, revision);
    channel?.postMessage({ changed: key });
    return true;
}

// The stored text, or null; this tab has seen its revision from then on.
export async function storedText(key) {
    const db = await openShelf();
    let kept = null;
    try {
        kept = localStorage.getItem(revisionKey(key)) !== null ? localStorage.getItem(key) : null;
    } catch (e) {
        storageFailure();
    }
    let revision = "";
    let value = null;
    if (kept !== null) {
        revision = localStorage.getItem(revisionKey(key));
        value = kept;
    } else {
        if (db) {
            try {
                [value, revision] = await onShelf(db, "readonly", (s) => {
                    const text = s.get(key);
                    const rev = s.get(revisionKey(key));
                    return { get result() { return [text.result, rev.result]; } };
                });
            } catch (e) {
                storageFailure();
            }
        }
        if (typeof value !== "string") {
            value = stored(key);
            revision = stored(revisionKey(key));
        }
    }
    seen.set(key, typeof revision === "string" ? revision : "");
    return value;
}

export async function unstoreText(key) {
    const db = await openShelf();
    if (db) {
        try {
            await onShelf(db, "readwrite", (s) => {
                s.delete(revisionKey(key));
                return s.delete(key);
            });
        } catch (e) {
            storageFailure();
        }
    }
    unstore(key);
    unstore(revisionKey(key));
    seen.set(key, "");
}
