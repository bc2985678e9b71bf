// The workers that hold the core, and the one way to ask them something. The page sends
// {id, target, call, args}; answers come back in the order asked. The main worker holds the
// editing session and the merge tool; backtests run in a second one, which 取消 ends outright.
import { storageBusy } from "./storage.js";

const failedToLoad = "无法载入计算模块";
// An engine not ready by then is given up, said with 重试: a download the network holds open
// would otherwise leave "正在载入…" for ever.
export const loadSeconds = 20;

// The rows of a snapshot as the worker packs them (see worker.js). A row object is made only when
// a view asks for it (`rows.at(i)`): a long list draws a few dozen of its ten thousand rows, and
// making them all held the page for 7-16 ms. Rows the worker marks as the same as before are the
// ones it sent last.
class PackedRows {
    constructor({ text, ends, kinds, flags, failures }) {
        Object.assign(this, { text, ends, kinds, flags, failures, made: new Map() });
    }

    get length() {
        return this.kinds.length;
    }

    at(i) {
        let row = this.made.get(i);
        if (!row && i >= 0 && i < this.kinds.length) {
            const flags = this.flags[i];
            row = { text: this.text.slice(i ? this.ends[i - 1] : 0, this.ends[i]), kindCode: this.kinds[i],
                retain: (flags & 1) !== 0, mark: flags & 2 ? "pass" : flags & 4 ? "fail" : "" };
            if (!Number.isNaN(this.failures[i])) {
                row.failures = this.failures[i];
            }
            this.made.set(i, row);
        }
        return row;
    }
}

let rowsReceived = [];

function unpackRows(s) {
    if (!s || !s.rows || Array.isArray(s.rows)) {
        return;
    }
    s.rows = rowsReceived = s.rows.same ? rowsReceived : new PackedRows(s.rows);
}

class Engine {
    constructor() {
        this.pending = new Map();
        this.nextId = 1;
        this.ready = new Promise((resolve, reject) => {
            this.resolveReady = resolve;
            this.rejectReady = reject;
        });
        this.ready.catch(() => {}); // said by whoever waits on it
        this.loadTimer = setTimeout(() => this.stop("zorvane-core.wasm 在 " + loadSeconds + " 秒内没有下载完成（网络可能太慢或已中断）"),
            loadSeconds * 1000);
        try {
            this.worker = new Worker("worker.js");
        } catch (e) {
            this.fail("浏览器无法启动后台计算（" + e.message + "）");
            return;
        }
        this.worker.onmessage = (event) => this.received(event.data);
        this.worker.onerror = (event) => {
            event.preventDefault();
            this.fail("后台计算出错（" + (event.message || "无法运行 worker.js") + "）");
        };
    }

    fail(why) {
        clearTimeout(this.loadTimer);
        const error = new Error(failedToLoad + "：" + why);
        this.rejectReady(error);
        for (const waiting of this.pending.values()) {
            waiting.reject(error);
        }
        this.pending.clear();
    }

    received(m) {
        if (m.ready !== undefined) {
            if (m.ready) {
                clearTimeout(this.loadTimer);
                this.resolveReady();
            } else {
                this.fail(m.error);
            }
            return;
        }
        const waiting = this.pending.get(m.id);
        if (!waiting) {
            return;
        }
        if (m.progress !== undefined) {
            waiting.onProgress?.(m.progress);
            return;
        }
        this.pending.delete(m.id);
        if (m.ok) {
            if (waiting.target === "session") {
                unpackRows(m.value && m.value.rows ? m.value : m.value && m.value.snapshot);
            }
            if (m.value && m.value.textBytes) {
                m.value.text = new TextDecoder().decode(m.value.textBytes);
                delete m.value.textBytes;
            }
            waiting.resolve(m.value);
        } else {
            waiting.reject(new Error(m.error));
        }
    }

    ask(target, call, args, onProgress) {
        return new Promise((resolve, reject) => {
            if (!this.worker) {
                this.ready.catch(reject);
                return;
            }
            const id = this.nextId++;
            this.pending.set(id, { target, resolve, reject, onProgress });
            this.worker.postMessage({ id, target, call, args, progress: Boolean(onProgress) });
        });
    }

    stop(why) {
        this.worker?.terminate();
        this.fail(why);
    }
}

const main = new Engine();
export const ready = main.ready;

export const session = (call, ...args) => main.ask("session", call, args);
export const core = (call, ...args) => main.ask("core", call, args);
export const conversion = (call, ...args) => main.ask("conversion", call, args);
// The merge tool's 计数 (出现次数).
export const counting = (call, ...args) => main.ask("counting", call, args);
// The draw book (开奖数据) and the 走势 figures over it.
export const drawBook = (call, ...args) => main.ask("book", call, args);

// A backtest in its own worker, made when first needed; `onProgress(bytesRead)` hears the reading.
let backtester = null;
export const cancelledMessage = "已取消";

export function backtest(args, onProgress) {
    backtester ??= new Engine();
    const engine = backtester;
    return engine.ready.then(() => engine.ask("core", "backtestScheme", args, onProgress)).catch((e) => {
        if (engine.cancelled) {
            throw new Error(cancelledMessage);
        }
        if (backtester === engine) {
            backtester = null; // a worker that failed is not asked again
        }
        throw e;
    });
}

// 取消: the backtest's worker is ended, and the next backtest starts a new one.
export function cancelBacktest() {
    if (backtester) {
        const engine = backtester;
        backtester = null;
        engine.cancelled = true;
        engine.stop(cancelledMessage);
    }
}

// 组号 in a worker of its own, made ahead of the first run; 取消 ends it outright, and the next
// run has a new one. The session in the main worker keeps the conditions and the result.
let runner = null;

export function prepareRunner() {
    if (!runner) {
        const engine = (runner = new Engine());
        // The first run then goes at optimized speed.
        engine.ready.then(() => engine.ask("core", "warmUp", [])).catch(() => {});
    }
}

let runs = 0;

export function runInWorker(schemeText) {
    prepareRunner();
    const engine = runner;
    ++runs;
    return engine.ready.then(() => engine.ask("core", "runScheme", [schemeText])).catch((e) => {
        if (engine.cancelled) {
            throw new Error(cancelledMessage);
        }
        if (runner === engine) {
            runner = null; // a worker that failed is not asked again
        }
        throw e;
    }).finally(() => --runs);
}

export function cancelRun() {
    if (runner) {
        const engine = runner;
        runner = null;
        engine.cancelled = true;
        engine.stop(cancelledMessage);
    }
}

const busyChecks = [storageBusy, () => runs > 0];

// `busy()` is true while a view has drawing left that it spreads over several frames.
export function drawingWhile(busy) {
    busyChecks.push(busy);
}

// Resolves once nothing asked of the main worker is outstanding, no write to storage, and no
// drawing spread over frames.
export function idle() {
    return new Promise((resolve) => {
        const quiet = () => main.pending.size === 0 && !busyChecks.some((busy) => busy());
        const check = () => setTimeout(() => (quiet() ? resolve() : check()), 20);
        check();
    });
}
