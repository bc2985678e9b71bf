// Runs the core off the page's thread, so that a long run never freezes the page. The page sends
// {id, target, call, args}; "session" and "conversion" are the editing session and the merge
// tool, "core" the module's free functions. Every answer carries the id back.
importScripts("zorvane-core.js");

let targets = null;

const loading = createZorvaneCore().then((core) => {
    targets = { core, session: new core.Session(), conversion: new core.MergeTool() };
    postMessage({ ready: true });
}, (error) => {
    postMessage({ ready: false, error: String(error && error.message ? error.message : error) });
});

self.onmessage = async (event) => {
    const { id, target, call, args } = event.data;
    await loading;
    try {
        const object = targets && targets[target];
        if (!object || typeof object[call] !== "function") {
            throw new Error("没有这个调用：" + target + "." + call);
        }
        const started = performance.now();
        const value = object[call](...(args || []));
        // A long result text travels as bytes handed over whole, not copied for the page.
        const transfer = [];
        if (value && typeof value.text === "string" && value.text.length > 65536) {
            value.textBytes = new TextEncoder().encode(value.text);
            delete value.text;
            transfer.push(value.textBytes.buffer);
        }
        postMessage({ id, ok: true, value, ms: performance.now() - started }, transfer);
    } catch (error) {
        postMessage({ id, ok: false, error: String(error && error.message ? error.message : error) });
    }
};
