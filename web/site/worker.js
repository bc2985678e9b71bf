// Runs the core off the page's thread, so that a long run never freezes the page. The page sends
// {id, target, call, args}; "session" and "conversion" are the editing session and the merge
// tool, "counting" the merge tool's 计数, "book" the draw book, "core" the module's free functions. A file (a Blob) among the arguments is read here and
// handed to the core as bytes, undecoded: the core decides what its encoding may be. With
// `progress` set, the call gets one more argument, a function whose calls reach the page as
// {id, progress}. Every answer carries the id back.
//
// The worker asks for nothing but the site's own engine: zorvane-core.js beside it, and the
// .wasm that script loads from the same folder.
let targets = null;

// The engine is compiled while it downloads (a host that sends another type than
// application/wasm gets it compiled once whole), and a missing or damaged .wasm is told rather
// than left waiting.
const engineUrl = new URL("zorvane-core.wasm", self.location.href);

function compileEngine() {
    return fetch(engineUrl).then((response) => {
        if (!response.ok) {
            throw new Error("zorvane-core.wasm：HTTP " + response.status);
        }
        const streamed = (response.headers.get("Content-Type") || "").split(";")[0].trim() === "application/wasm";
        const compiled = streamed ? WebAssembly.compileStreaming(response)
            : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
        return compiled.catch(() => {
            throw new Error("zorvane-core.wasm 已损坏");
        });
    }, () => {
        throw new Error("无法取得 zorvane-core.wasm");
    });
}

// The download and compile start before the glue script is read, which blocks this thread.
const compiling = compileEngine();
importScripts("zorvane-core.js");

const loading = compiling
    .then((engine) => new Promise((resolve, reject) => {
        createZorvaneCore({
            instantiateWasm(imports, receive) {
                WebAssembly.instantiate(engine, imports).then((instance) => receive(instance, engine), () =>
                    reject(new Error("zorvane-core.wasm 与 zorvane-core.js 不匹配")));
                return {};
            },
        }).then(resolve, reject);
    }))
    .then((core) => {
        targets = { core, session: new core.Session(), conversion: new core.MergeTool(), counting: new core.CountTool(), book: new core.DrawBook() };
        postMessage({ ready: true });
    }, (error) => {
        postMessage({ ready: false, error: String(error && error.message ? error.message : error) });
    });

// A snapshot's rows travel as one text and a few typed arrays, handed over whole: ten thousand
// small objects would take the page tens of milliseconds to take apart. Rows the page already
// has are not sent again.
let rowsSent = null;

function sameRows(a, b) {
    if (!a || a.text !== b.text || a.kinds.length !== b.kinds.length) {
        return false;
    }
    for (let i = 0; i < a.kinds.length; ++i) {
        if (a.ends[i] !== b.ends[i] || a.kinds[i] !== b.kinds[i] || a.flags[i] !== b.flags[i] ||
            !Object.is(a.failures[i], b.failures[i])) {
            return false;
        }
    }
    return true;
}

function packRows(s, transfer) {
    if (!s || !Array.isArray(s.rows)) {
        return;
    }
    const n = s.rows.length;
    const packed = { text: "", ends: new Uint32Array(n), kinds: new Int32Array(n), flags: new Uint8Array(n),
        failures: new Float64Array(n) };
    const texts = new Array(n);
    let end = 0;
    s.rows.forEach((r, i) => {
        texts[i] = r.text;
        end += r.text.length;
        packed.ends[i] = end;
        packed.kinds[i] = r.kindCode;
        packed.flags[i] = (r.retain ? 1 : 0) | (r.mark === "pass" ? 2 : r.mark === "fail" ? 4 : 0);
        packed.failures[i] = r.failures === undefined ? NaN : r.failures;
    });
    packed.text = texts.join("");
    if (sameRows(rowsSent, packed)) {
        s.rows = { same: true };
        return;
    }
    rowsSent = { text: packed.text, ends: packed.ends.slice(), kinds: packed.kinds.slice(),
        flags: packed.flags.slice(), failures: packed.failures.slice() };
    s.rows = packed;
    transfer.push(packed.ends.buffer, packed.kinds.buffer, packed.flags.buffer, packed.failures.buffer);
}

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

// A backtest's running count of hits at about 500 points, for its chart: the loop over a million
// draws is made here, not on the page.
function addHitCurve(draws) {
    const count = draws.hit.length;
    const step = Math.max(1, Math.floor(count / 500));
    const at = [0];
    const sums = [0];
    let sum = 0;
    for (let i = 0; i < count; ++i) {
        sum += draws.hit[i];
        if ((i + 1) % step === 0 || i + 1 === count) {
            at.push(i + 1);
            sums.push(sum);
        }
    }
    draws.curveAt = Uint32Array.from(at);
    draws.curveHits = Uint32Array.from(sums);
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
        if (value && value.draws && value.draws.hit instanceof Uint8Array) {
            addHitCurve(value.draws);
        }
        const transfer = buffersOf(value);
        if (target === "session") {
            packRows(call === "snapshot" ? value : value && value.snapshot, transfer);
        }
        postMessage({ id, ok: true, value, ms: performance.now() - started }, transfer);
    } catch (error) {
        postMessage({ id, ok: false, error: String(error && error.message ? error.message : error) });
    }
};
