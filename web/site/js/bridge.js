// The worker that holds the core, and the one way to ask it something. The page sends
// {id, target, call, args}; answers come back in the order asked.
const worker = new Worker("worker.js");
const pending = new Map();
let nextId = 1;
let resolveReady;
let rejectReady;

export const ready = new Promise((resolve, reject) => {
    resolveReady = resolve;
    rejectReady = reject;
});

worker.onmessage = (event) => {
    const m = event.data;
    if (m.ready !== undefined) {
        if (m.ready) {
            resolveReady();
        } else {
            rejectReady(new Error("无法载入计算模块：" + m.error));
        }
        return;
    }
    const waiting = pending.get(m.id);
    pending.delete(m.id);
    if (waiting) {
        if (m.ok) {
            if (m.value && m.value.textBytes) {
                m.value.text = new TextDecoder().decode(m.value.textBytes);
                delete m.value.textBytes;
            }
            waiting.resolve(m.value);
        } else {
            waiting.reject(new Error(m.error));
        }
    }
};
worker.onerror = (event) => rejectReady(new Error("无法载入计算模块：" + (event.message || "")));

function ask(target, call, ...args) {
    return new Promise((resolve, reject) => {
        const id = nextId++;
        pending.set(id, { resolve, reject });
        worker.postMessage({ id, target, call, args });
    });
}

export const session = (call, ...args) => ask("session", call, ...args);
export const core = (call, ...args) => ask("core", call, ...args);
export const conversion = (call, ...args) => ask("conversion", call, ...args);

// Resolves once nothing asked of the worker is outstanding.
export function idle() {
    return new Promise((resolve) => {
        const check = () => setTimeout(() => (pending.size === 0 ? resolve() : check()), 20);
        check();
    });
}
