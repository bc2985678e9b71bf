// Browser storage for the autosave and the skin. A storage that fails is said once; the page goes
// on without it.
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

// True when the text was stored.
export async function storeText(key, value) {
    const db = await openShelf();
    if (!db) {
        return store(key, value);
    }
    try {
        ++writing;
        await onShelf(db, "readwrite", (s) => s.put(value, key));
    } catch (e) {
        storageFailure();
        return false;
    } finally {
        --writing;
    }
    unstore(key);
    return true;
}

// The stored text, or null.
export async function storedText(key) {
    const db = await openShelf();
    if (db) {
        try {
            const value = await onShelf(db, "readonly", (s) => s.get(key));
            if (typeof value === "string") {
                return value;
            }
        } catch (e) {
            storageFailure();
        }
    }
    return stored(key);
}

export async function unstoreText(key) {
    const db = await openShelf();
    if (db) {
        try {
            await onShelf(db, "readwrite", (s) => s.delete(key));
        } catch (e) {
            storageFailure();
        }
    }
    unstore(key);
}
