// Runs the core off the page's thread, so that a long run never freezes the page. The page sends
// {id, target, call, args}; "session" and "conversion" are the editing session and the merge
// tool, "book" the draw book, "core" the module's free functions. A file (a Blob) among the arguments is read here and
// handed to the core as bytes, undecoded: the core decides what its encoding may be. With
// `progress` set, the call gets one more argument, a function whose calls reach the page as
// {id, progress}. Every answer carries the id back.
//
// The worker asks for nothing but the site's own engine: zorvane-core.js beside it, and the
// .wasm that script loads from the same folder.
importScripts("zorvane-core.js");

let targets = null;

// The engine's bytes are fetched and checked here, so that a missing or damaged .wasm is told
// rather than left waiting.
const loading = fetch(new URL("zorvane-core.wasm", self.location.href))
    .then((response) => {
        if (!response.ok) {
            throw new Error("zorvane-core.wasm：HTTP " + response.status);
        }
        return response.arrayBuffer();
    }, () => {
        throw new Error("无法取得 zorvane-core.wasm");
    })
    .then((bytes) => {
        if (!WebAssembly.validate(bytes)) {
            throw new Error("zorvane-core.wasm 已损坏");
        }
        return createZorvaneCore({ wasmBinary: new Uint8Array(bytes) });
    })
    .then((core) => {
        targets = { core, session: new core.Session(), conversion: new core.MergeTool(), book: new core.DrawBook() };
        postMessage({ ready: true });
    }, (error) => {
        postMessage({ ready: false, error: String(error && error.message ? error.message : error) });
    });

function bytesOf(arg) {
    return arg instanceof Blob ? new Uint8Array(new FileReaderSync().readAsArrayBuffer(arg)) : arg;
}

// The buffers of an answer's typed arrays, handed to the page whole instead of copied.
function buffersOf(value) {
    const buffers = [];
    const visit = (v, depth) => {
        if (ArrayBuffer.isView(v)) {
            buffers.push(v.buffer);
        } else if (v && typeof v === "object" && depth < 2 && !Array.isArray(v)) {
            Object.values(v).forEach((x) => visit(x, depth + 1));
        }
    };
    visit(value, 0);
    return buffers;
}

self.onmessage = async (event) => {
    const { id, target, call, args, progress } = event.data;
    await loading;
    try {
        const object = targets && targets[target];
        if (!object || typeof object[call] !== "function") {
            throw new Error("没有这个调用：" + target + "." + call);
        }
        const started = performance.now();
        const given = (args || []).map(bytesOf);
        if (progress) {
            let last = 0;
            given.push((done) => {
                const now = performance.now();
                if (now - last > 100) {
                    last = now;
                    postMessage({ id, progress: done });
                }
            });
        }
        const value = object[call](...given);
        // A long result text travels as bytes handed over whole, not copied for the page.
        if (value && typeof value.text === "string" && value.text.length > 65536) {
            value.textBytes = new TextEncoder().encode(value.text);
            delete value.text;
        }
        postMessage({ id, ok: true, value, ms: performance.now() - started }, buffersOf(value));
    } catch (error) {
        postMessage({ id, ok: false, error: String(error && error.message ? error.message : error) });
    }
};
