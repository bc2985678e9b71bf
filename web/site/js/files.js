// Files out (downloads, the clipboard) and in.
import { showMessage } from "./messages.js";

export function download(name, text) {
    downloadBlob(name, new Blob([text], { type: "text/plain;charset=utf-8" }));
}

export function downloadBlob(name, blob) {
    const url = URL.createObjectURL(blob);
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
}

export async function copyText(text) {
    try {
        await navigator.clipboard.writeText(text);
        return true;
    } catch (e) {
        showMessage("复制", "浏览器不允许写入剪贴板。");
        return false;
    }
}

// A text file's text without its byte order mark.
export function readFile(file) {
    return file.text().then((text) => (text.startsWith("\uFEFF") ? text.slice(1) : text));
}
