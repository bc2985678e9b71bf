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
