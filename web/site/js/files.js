// Files out (downloads, the clipboard) and in. Files in are handed to the core as they are, as
// bytes: the core decides whether their text can be read.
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

// Saves what `canvas` shows as a PNG image; false when the browser could not make one.
export function downloadCanvas(name, canvas) {
    return new Promise((resolve) => canvas.toBlob((blob) => {
        if (blob) {
            downloadBlob(name, blob);
        }
        resolve(Boolean(blob));
    }, "image/png"));
}

// The older way to copy, which plain HTTP on a network address still allows.
function copyBySelection(text) {
    const area = document.createElement("textarea");
    area.value = text;
    area.setAttribute("readonly", "");
    area.className = "copy-source";
    document.body.appendChild(area);
    area.select();
    let copied = false;
    try {
        copied = document.execCommand("copy");
    } catch (e) {
        copied = false;
    }
    area.remove();
    return copied;
}

// Copies `text`; when no way works, says so and calls `selectByHand()`, which selects the text
// on the page so that the player can copy it.
export async function copyText(text, selectByHand) {
    if (window.isSecureContext && navigator.clipboard && navigator.clipboard.writeText) {
        try {
            await navigator.clipboard.writeText(text);
            return true;
        } catch (e) {
            // Refused (no permission, or the page not in front): try the older way.
        }
    }
    if (copyBySelection(text)) {
        return true;
    }
    selectByHand?.();
    showMessage("复制", "浏览器不允许写入剪贴板。号码已选中，请按 Ctrl+C（手机上长按后选“复制”）复制。");
    return false;
}

export async function readBytes(file) {
    return new Uint8Array(await file.arrayBuffer());
}
