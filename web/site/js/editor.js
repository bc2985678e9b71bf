// The editing core's state as the page sees it: every answer of the session carries a snapshot,
// and each view draws itself from the latest one. Actions go to the core by name; the page
// decides nothing about them.
import { session } from "./bridge.js";
import { showMessage } from "./messages.js";

const views = [];
const changeListeners = [];
let latest = null;

// `view(snapshot)` is called with every new snapshot.
export function onSnapshot(view) {
    views.push(view);
    if (latest) {
        view(latest);
    }
}

// `listener(reply)` is called after an action that changed the conditions (an autosave is due);
// the reply carries the conditions' text as `schemeText`.
export function onConditionsChanged(listener) {
    changeListeners.push(listener);
}

export const snapshot = () => latest;

export function show(s) {
    latest = s;
    for (const view of views) {
        view(s);
    }
}

// Draws an answer of apply, loadScheme or restoreScheme; says its warning under `title`.
export function take(reply, title = "提示") {
    show(reply.snapshot);
    if (reply.warning) {
        showMessage(title, reply.warning);
    }
    if (reply.conditionsChanged) {
        for (const listener of changeListeners) {
            listener(reply);
        }
    }
    return reply;
}

// One named action of the editor, e.g. act("SetStars", { stars: 3 }).
export async function act(type, fields = {}) {
    return take(await session("apply", { type, ...fields }));
}
