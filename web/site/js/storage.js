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

export function note(text) {
    const n = $("storageNote");
    n.textContent = n.hidden ? text : n.textContent + "\n" + text;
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
