// The page: draws what the core in the worker returns and forwards clicks to it. Every rule
// (captions, click rules, builder texts and warnings, runs, merges, readers and their limits)
// lives in the core; this file only shows, asks and keeps files and storage.
"use strict";

(() => {
    const $ = (id) => document.getElementById(id);

    // --- the worker ---
    const worker = new Worker("worker.js");
    const pending = new Map();
    let nextId = 1;
    let resolveReady;
    let rejectReady;
    const ready = new Promise((resolve, reject) => {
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
    const session = (call, ...args) => ask("session", call, ...args);
    const core = (call, ...args) => ask("core", call, ...args);
    const conversion = (call, ...args) => ask("conversion", call, ...args);

    // The scripting object for power users and tests.
    window.zorvane = {
        ready,
        // The result text of a scheme, the same bytes `zorvane-cli generate --scheme FILE` prints;
        // a refused scheme rejects with the command line's message.
        generate(schemeText) {
            return ready.then(() => core("generateScheme", String(schemeText))).then((r) => {
                if (!r.ok) {
                    throw new Error(r.error);
                }
                return r.text;
            });
        },
        // Resolves once the page has no request to the engine outstanding (for tests and scripts
        // that click and then read the page).
        idle() {
            return new Promise((resolve) => {
                const check = () => setTimeout(() => (pending.size === 0 ? resolve() : check()), 20);
                check();
            });
        },
    };

    // --- messages: one box for everything the user must read ---
    const messageQueue = [];
    function showMessage(title, text) {
        messageQueue.push({ title, text });
        if (messageQueue.length === 1) {
            openMessage();
        }
    }
    function openMessage() {
        const m = messageQueue[0];
        $("messageTitle").textContent = m.title;
        $("messageText").textContent = m.text;
        $("messageBox").hidden = false;
        $("messageOk").focus();
    }
    $("messageOk").addEventListener("click", () => {
        messageQueue.shift();
        $("messageBox").hidden = true;
        if (messageQueue.length > 0) {
            openMessage();
        }
    });

    // --- storage: autosave of the current scheme and the skin; a failure is said once ---
    let storageFailed = false;
    function storageFailure() {
        if (!storageFailed) {
            storageFailed = true;
            const note = $("storageNote");
            note.textContent = "浏览器存储不可用（可能已满或处于隐私模式），当前条件不会自动保存；页面的其他功能照常可用。";
            note.hidden = false;
        }
    }
    function store(key, value) {
        try {
            localStorage.setItem(key, value);
        } catch (e) {
            storageFailure();
        }
    }
    function stored(key) {
        try {
            return localStorage.getItem(key);
        } catch (e) {
            storageFailure();
            return null;
        }
    }

    // --- files ---
    function download(name, text) {
        downloadBlob(name, new Blob([text], { type: "text/plain;charset=utf-8" }));
    }
    function downloadBlob(name, blob) {
        const url = URL.createObjectURL(blob);
        const a = document.createElement("a");
        a.href = url;
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 1000);
    }
    async function copyText(text) {
        try {
            await navigator.clipboard.writeText(text);
            return true;
        } catch (e) {
            showMessage("复制", "浏览器不允许写入剪贴板。");
            return false;
        }
    }
    function readFile(file) {
        return file.text().then((text) => (text.startsWith("\uFEFF") ? text.slice(1) : text));
    }

    // --- selector labels ---
    function labelButton(className, label, onClick) {
        const b = document.createElement("button");
        b.type = "button";
        b.className = "label " + className;
        b.addEventListener("click", onClick);
        return b;
    }
    function drawLabel(b, label) {
        b.textContent = label.caption;
        b.hidden = !label.shown;
        b.disabled = !label.enabled;
        b.classList.toggle("selected", label.selected);
        b.setAttribute("aria-pressed", label.selected ? "true" : "false");
    }

    const kindButtons = [];
    const positionButtons = [];
    const optionButtons = [];
    const hitCountButtons = [];
    const valueButtons = [];
    const rowCaptions = [];
    const rowBars = [];
    let busy = false;

    function click(call, index) {
        if (busy) {
            return;
        }
        session(call, index).then(refreshPanel);
    }

    function buildSelector() {
        for (let i = 1; i <= 10; ++i) {
            const b = labelButton("kind", {}, () => click("clickKind", i));
            b.dataset.index = i;
            kindButtons.push(b);
            $("kindColumn").appendChild(b);
        }
        for (let i = 1; i <= 5; ++i) {
            const b = labelButton("position", {}, () => click("clickPosition", i));
            b.dataset.index = i;
            positionButtons.push(b);
            $("positionLabels").appendChild(b);
        }
        for (let i = 1; i <= 22; ++i) {
            const b = labelButton("option", {}, () => click("clickOption", i));
            b.dataset.index = i;
            optionButtons.push(b);
            $("optionLabels").appendChild(b);
        }
        for (let i = 1; i <= 6; ++i) {
            const b = labelButton("hit-count", {}, () => click("clickHitCount", i));
            b.dataset.index = i;
            hitCountButtons.push(b);
            $("hitCountLabels").appendChild(b);
        }
        for (let r = 1; r <= 5; ++r) {
            const row = document.createElement("div");
            row.className = "value-row";
            const caption = document.createElement("span");
            caption.className = "caption";
            row.appendChild(caption);
            const values = document.createElement("span");
            values.className = "labels";
            for (let v = 0; v < 10; ++v) {
                const index = (r - 1) * 10 + v + 1;
                const b = labelButton("value", {}, () => click("clickValue", index));
                b.dataset.index = index;
                valueButtons.push(b);
                values.appendChild(b);
            }
            row.appendChild(values);
            const clear = labelButton("row-button", {}, () => click("clearRow", r));
            clear.textContent = "清除";
            clear.title = "清除这一行";
            const invert = labelButton("row-button", {}, () => click("invertRow", r));
            invert.textContent = "反选";
            invert.title = "反选这一行";
            row.appendChild(clear);
            row.appendChild(invert);
            rowCaptions.push(caption);
            rowBars.push(row);
            $("valueRows").appendChild(row);
        }
        $("weightBox").addEventListener("change", () => session("setWeight", $("weightBox").checked));
    }

    function refreshPanel() {
        return session("panel").then((p) => {
            p.kindLabels.forEach((l, i) => drawLabel(kindButtons[i], l));
            p.positionLabels.forEach((l, i) => drawLabel(positionButtons[i], l));
            p.optionLabels.forEach((l, i) => drawLabel(optionButtons[i], l));
            p.hitCountLabels.forEach((l, i) => drawLabel(hitCountButtons[i], l));
            p.valueLabels.forEach((l, i) => drawLabel(valueButtons[i], l));
            for (let r = 0; r < 5; ++r) {
                const label = p.rowLabels[r];
                rowBars[r].hidden = !label.shown;
                rowCaptions[r].textContent = label.caption;
                rowBars[r].querySelectorAll(".row-button").forEach((b) => (b.hidden = !p.rowButtons[r]));
            }
            $("positionRow").hidden = !p.positionRowShown;
            $("valueArea").hidden = !p.valueAreaShown;
            $("optionArea").hidden = !p.optionAreaShown;
            $("optionCaption").hidden = !p.optionCaptionShown;
            $("hitFrame").hidden = !p.hitFrameShown;
            $("weightLabel").hidden = !p.weightBoxShown;
            $("weightBox").checked = p.weightChecked;
            $("starBox").value = String(p.stars);
            stars = p.stars;
        });
    }

    // --- the condition list ---
    let stars = 2;
    let listRows = [];
    let drawMarks = [];
    let rowFailures = [];

    function refreshList() {
        return session("list").then((l) => {
            const changed = JSON.stringify(l.rows) !== JSON.stringify(listRows);
            listRows = l.rows;
            if (changed) {
                drawMarks = [];
                rowFailures = [];
            }
            drawList();
            $("unionBox").disabled = !l.unionEnabled || busy;
            $("unionBox").checked = l.union;
            $("complementBox").checked = l.complement;
            $("groupBox").checked = l.group;
            for (const id of ["toleranceLow", "toleranceHigh"]) {
                $(id).max = l.toleranceMax;
                $(id).disabled = !l.toleranceEnabled || busy;
            }
            $("toleranceLow").value = l.toleranceLow;
            $("toleranceHigh").value = l.toleranceHigh;
            $("undoButton").disabled = !l.canUndo;
            $("redoButton").disabled = !l.canRedo;
            return session("schemeText").then((text) => store("zorvane.scheme", text));
        });
    }

    function drawList() {
        const list = $("conditionList");
        list.textContent = "";
        listRows.forEach((row, i) => {
            const li = document.createElement("li");
            li.className = row.retain ? "keep" : "drop";
            const mark = document.createElement("button");
            mark.type = "button";
            mark.className = "mark";
            mark.textContent = row.retain ? "保" : "排";
            mark.title = "切换保留/排除";
            mark.addEventListener("click", () => edit("setRetain", i, !row.retain));
            const text = document.createElement("span");
            text.className = "text";
            text.textContent = row.text;
            text.title = String(row.kindCode) +
                (i < rowFailures.length ? "\n容错结果中有 " + rowFailures[i] + " 注不符合此条件" : "");
            li.appendChild(mark);
            li.appendChild(text);
            if (i < drawMarks.length) {
                const check = document.createElement("span");
                check.className = drawMarks[i] ? "pass" : "fail";
                check.textContent = drawMarks[i] ? "✓" : "✗";
                li.appendChild(check);
            }
            for (const [caption, title, action] of [
                ["↑", "上移", () => edit("move", i, i - 1)],
                ["↓", "下移", () => edit("move", i, i + 1)],
                ["✕", "删除", () => edit("remove", i)],
            ]) {
                const b = document.createElement("button");
                b.type = "button";
                b.className = "row-action";
                b.textContent = caption;
                b.title = title;
                b.setAttribute("aria-label", title + "第" + (i + 1) + "行");
                b.addEventListener("click", action);
                li.appendChild(b);
            }
            list.appendChild(li);
        });
        $("emptyList").hidden = listRows.length > 0;
    }

    function edit(call, ...args) {
        if (busy) {
            return Promise.resolve();
        }
        return session(call, ...args).then(refreshList);
    }

    async function addCondition(retain) {
        if (busy) {
            return;
        }
        const r = await session("add", retain);
        await refreshPanel();
        if (!r.added) {
            if (r.warning) {
                showMessage("提示", r.warning);
            }
            return;
        }
        await refreshList();
    }

    async function undoRedo(call) {
        if (busy) {
            return;
        }
        await session(call);
        await refreshPanel();
        await refreshList();
    }

    // --- the result view: only the lines in sight are in the page ---
    let resultText = "";
    let resultStars = 2;
    const lineHeight = 22;
    function setResult(text, starCount) {
        resultText = text;
        resultStars = starCount;
        $("resultView").scrollTop = 0;
        drawResult();
    }
    function numbersPerLine() {
        const width = $("resultView").clientWidth - 16;
        const charWidth = 8.5;
        return Math.max(1, Math.floor(width / (charWidth * (resultStars + 1))));
    }
    function drawResult() {
        const view = $("resultView");
        const spacer = $("resultSpacer");
        const per = numbersPerLine();
        const width = resultStars + 1;
        const total = resultText.length / width;
        const lines = Math.ceil(total / per);
        spacer.style.height = lines * lineHeight + "px";
        const first = Math.floor(view.scrollTop / lineHeight);
        const last = Math.min(lines, first + Math.ceil(view.clientHeight / lineHeight) + 1);
        view.querySelectorAll(".line").forEach((n) => n.remove());
        for (let i = first; i < last; ++i) {
            const line = document.createElement("div");
            line.className = "line";
            line.style.top = i * lineHeight + "px";
            line.textContent = resultText.substr(i * per * width, per * width);
            view.appendChild(line);
        }
    }
    $("resultView").addEventListener("scroll", () => requestAnimationFrame(drawResult));
    window.addEventListener("resize", () => requestAnimationFrame(drawResult));

    function setBusy(on) {
        busy = on;
        for (const id of ["generateButton", "clearButton", "retainButton", "excludeButton", "starBox", "checkButton"]) {
            $(id).disabled = on;
        }
        $("unionBox").disabled = on || listRows.length < 2;
        $("resultView").classList.toggle("running", on);
    }

    async function generateNumbers() {
        if (busy) {
            return;
        }
        if (listRows.length < 1) {
            setResult("", stars);
            $("countLabel").textContent = "0注";
            return;
        }
        setBusy(true);
        const started = performance.now();
        try {
            const r = await session("generate");
            if (!r.ok) {
                // The previous result and its count stay: a failed run is never an empty list.
                showMessage("提示", "组号失败：" + r.error);
                return;
            }
            setResult(r.text, stars);
            $("countLabel").textContent = r.countCaption;
            rowFailures = r.rowFailures;
            drawList();
            window.zorvane.lastRunMs = performance.now() - started;
        } catch (e) {
            showMessage("提示", "组号失败：" + e.message);
        } finally {
            setBusy(false);
        }
    }

    async function clearConditions() {
        if (busy) {
            return;
        }
        await session("clear");
        await refreshList();
        setResult("", stars);
        $("countLabel").textContent = "0注";
    }

    // --- schemes ---
    async function loadSchemeText(name, text) {
        if (busy) {
            showMessage("载入方案", "正在组号，请等组号结束后再载入方案。");
            return;
        }
        const error = await session("loadScheme", text);
        if (error) {
            showMessage("载入方案", "无法载入方案 " + name + "：\n" + error);
            return;
        }
        await refreshPanel();
        await refreshList();
        await refreshPositions();
        setResult("", stars);
        $("countLabel").textContent = "0注";
    }
    async function loadSchemeFile(file) {
        if (file.size > limits.schemeBytes) {
            showMessage("载入方案", "无法载入方案 " + file.name + "：\n" + limits.schemeTooLarge);
            return;
        }
        let text;
        try {
            text = await readFile(file);
        } catch (e) {
            showMessage("载入方案", "无法载入方案 " + file.name + "：\n无法读取这个文件");
            return;
        }
        await loadSchemeText(file.name, text);
    }

    // --- 开奖核对 ---
    async function refreshPositions() {
        const words = await core("drawPositionWords", stars);
        for (const id of ["drawPositions", "backtestPositions"]) {
            const box = $(id);
            const keep = box.value;
            box.textContent = "";
            for (const w of words) {
                const o = document.createElement("option");
                o.value = w;
                o.textContent = w;
                box.appendChild(o);
            }
            box.value = words.includes(keep) ? keep : "后";
        }
        drawMarks = [];
        $("checkCaption").textContent = "";
        drawList();
    }
    async function checkDraw() {
        if (busy) {
            return;
        }
        $("checkCaption").textContent = "核对中…";
        $("checkCaption").className = "";
        const r = await session("check", $("drawInput").value.trim(), $("drawPositions").value);
        if (!r.ok) {
            $("checkCaption").textContent = r.error;
            $("checkCaption").className = "miss";
            drawMarks = [];
        } else {
            $("checkCaption").textContent = r.hit ? "命中" : "未中";
            $("checkCaption").className = r.hit ? "hit" : "miss";
            drawMarks = r.rowPasses;
        }
        drawList();
    }

    // --- 历史回测 ---
    let chartLoaded = null;
    let chart = null;
    let lastBacktest = null;
    let chartKind = "hits";
    let historyFromFile = null;
    function loadChartLibrary() {
        if (!chartLoaded) {
            chartLoaded = new Promise((resolve, reject) => {
                const s = document.createElement("script");
                s.src = "vendor/chart.umd.min.js";
                s.onload = resolve;
                s.onerror = () => reject(new Error("无法载入图表库"));
                document.head.appendChild(s);
            });
        }
        return chartLoaded;
    }
    async function loadHistoryFile(file) {
        if (file.size > limits.historyBytes) {
            const message = await core("historyFileTooLarge", file.name, file.size);
            $("historyCaption").textContent = message;
            showMessage("历史回测", message);
            return;
        }
        try {
            // A file's text is kept aside rather than put in the box: a long history would make
            // the box slow to draw.
            historyFromFile = await readFile(file);
            $("historyBox").value = "";
            $("historyBox").placeholder = "已载入文件 " + file.name + "（" + file.size + " 字节）；在此粘贴则改用粘贴的内容";
            $("historyCaption").textContent = "已载入 " + file.name;
        } catch (e) {
            showMessage("历史回测", "无法读取文件：" + file.name);
        }
    }
    async function runBacktest() {
        $("backtestSummary").textContent = "回测中…";
        $("badLines").hidden = true;
        const pasted = $("historyBox").value;
        const r = await session("backtest", pasted || historyFromFile || "", $("backtestPositions").value);
        if (r.readCaption) {
            $("historyCaption").textContent = r.readCaption;
        }
        if (!r.ok) {
            $("backtestSummary").textContent = r.error.split("\n")[0];
            if (r.error.includes("\n")) {
                $("badLines").textContent = r.error.slice(r.error.indexOf("\n") + 1);
                $("badLines").hidden = false;
            }
            return;
        }
        lastBacktest = r;
        $("backtestSummary").textContent = r.summary;
        const box = $("statisticBox");
        const keep = box.value;
        box.textContent = "";
        r.statistics.forEach((s, i) => {
            const o = document.createElement("option");
            o.value = String(i);
            o.textContent = s.name;
            box.appendChild(o);
        });
        box.value = keep || "0";
        drawDrawTable();
        await drawChart();
    }
    async function drawChart() {
        const r = lastBacktest;
        if (!r) {
            return;
        }
        await loadChartLibrary();
        const Chart = window.Chart;
        if (chart) {
            chart.destroy();
        }
        const style = getComputedStyle(document.body);
        const colour = (name) => style.getPropertyValue(name).trim();
        let config;
        if (chartKind === "hits") {
            const rate = r.coverage / r.universe;
            const step = Math.max(1, Math.floor(r.draws.length / 2000));
            const actual = [{ x: 0, y: 0 }];
            const chance = [{ x: 0, y: 0 }];
            let sum = 0;
            r.draws.forEach((d, i) => {
                sum += d.hit ? 1 : 0;
                if ((i + 1) % step === 0 || i + 1 === r.draws.length) {
                    actual.push({ x: i + 1, y: sum });
                    chance.push({ x: i + 1, y: rate * (i + 1) });
                }
            });
            config = {
                type: "line",
                data: { datasets: [
                    { label: "累计命中", data: actual, borderColor: colour("--accent"), pointRadius: 0 },
                    { label: "按覆盖率应中", data: chance, borderColor: colour("--muted"), pointRadius: 0, borderDash: [6, 4] },
                ] },
                options: { parsing: false, scales: { x: { type: "linear", title: { display: true, text: "期数" }, ticks: { precision: 0 } },
                    y: { beginAtZero: true, ticks: { precision: 0 } } },
                    plugins: { title: { display: true, text: "累计命中期数与按覆盖率应中期数" } } },
            };
        } else if (chartKind === "pass") {
            config = {
                type: "bar",
                data: { labels: r.rowPasses.map((_, i) => "第" + (i + 1) + "行"),
                    datasets: [{ label: "通过率", data: r.rowPasses.map((p) => (100 * p) / r.draws.length), backgroundColor: colour("--accent") }] },
                options: { scales: { y: { min: 0, max: 100 } }, plugins: { legend: { display: false },
                    title: { display: true, text: "各条件通过率（%）" } } },
            };
        } else {
            const s = r.statistics[Number($("statisticBox").value) || 0];
            const universe = s.bins.reduce((t, b) => t + b.all, 0);
            config = {
                type: "bar",
                data: { labels: s.bins.map((b) => b.label), datasets: [
                    { label: "历史开奖", data: s.bins.map((b) => (100 * b.history) / r.draws.length), backgroundColor: colour("--accent") },
                    { label: "全部" + r.stars + "星号码", data: s.bins.map((b) => (100 * b.all) / universe), backgroundColor: colour("--muted") },
                ] },
                options: { plugins: { title: { display: true, text: s.name + "分布：历史与全部号码（%）" } } },
            };
        }
        config.options.animation = false;
        config.options.maintainAspectRatio = false;
        chart = new Chart($("chartCanvas"), config);
        $("saveChartButton").disabled = false;
    }
    // The chart on show as a PNG image, drawn on white so that it reads in any viewer.
    function saveChart() {
        const shown = $("chartCanvas");
        const image = document.createElement("canvas");
        image.width = shown.width;
        image.height = shown.height;
        const g = image.getContext("2d");
        g.fillStyle = "#ffffff";
        g.fillRect(0, 0, image.width, image.height);
        g.drawImage(shown, 0, 0);
        image.toBlob((blob) => {
            if (blob) {
                downloadBlob("图表.png", blob);
            } else {
                showMessage("历史回测", "无法保存图表");
            }
        }, "image/png");
    }
    function drawDrawTable() {
        const view = $("drawTable");
        const spacer = $("drawSpacer");
        const draws = lastBacktest ? lastBacktest.draws : [];
        spacer.style.height = draws.length * lineHeight + "px";
        const first = Math.floor(view.scrollTop / lineHeight);
        const last = Math.min(draws.length, first + Math.ceil(view.clientHeight / lineHeight) + 1);
        view.querySelectorAll(".line").forEach((n) => n.remove());
        for (let i = first; i < last; ++i) {
            const d = draws[i];
            const line = document.createElement("div");
            line.className = "line " + (d.hit ? "hit" : "miss");
            line.style.top = i * lineHeight + "px";
            line.textContent = d.line + "　" + (d.label || "") + "　" + d.digits + "　" + d.number + "　" + (d.hit ? "✓ 命中" : "✗ 未中");
            view.appendChild(line);
        }
    }
    $("drawTable").addEventListener("scroll", () => requestAnimationFrame(drawDrawTable));

    // --- the merge tool ---
    async function refreshCount(box) {
        const r = await core("readMergeList", $("list" + box).value);
        $("count" + box).textContent = r.countCaption;
    }
    async function mergeWith(op) {
        const r = await core("mergeLists", op, $("listA").value, $("listB").value);
        if (!r.ok) {
            showMessage("号码合并工具", r.error);
            return;
        }
        $("mergeResult").value = r.text;
        $("countResult").textContent = r.countCaption;
    }
    async function refreshConversion() {
        const [items, chosen, boxes] = await Promise.all([conversion("items"), conversion("chosen"), conversion("boxes")]);
        const select = $("conversionItem");
        if (select.options.length === 0) {
            items.forEach((caption, i) => {
                const o = document.createElement("option");
                o.value = String(i);
                o.textContent = caption;
                select.appendChild(o);
            });
        }
        select.value = String(chosen);
        for (const [container, from, to] of [[$("groupBoxes"), 0, 10], [$("hitBoxes"), 10, 20]]) {
            container.textContent = "";
            for (let i = from; i < to; ++i) {
                const b = boxes[i];
                const label = document.createElement("label");
                label.hidden = !b.shown;
                const input = document.createElement("input");
                input.type = "checkbox";
                input.checked = b.checked;
                input.addEventListener("change", () => conversion("click", i).then(refreshConversion));
                label.appendChild(input);
                label.appendChild(document.createTextNode(" " + b.caption));
                container.appendChild(label);
            }
        }
    }
    async function convertList() {
        const r = await conversion("convert", $("listA").value);
        if (!r.ok) {
            showMessage("号码合并工具", r.error);
            return;
        }
        $("mergeResult").value = r.text;
        $("countResult").textContent = r.countCaption;
    }

    // --- skins ---
    function applySkin(name) {
        document.body.className = "skin-" + name;
        $("skinBox").value = name;
        const meta = document.querySelector('meta[name="theme-color"]');
        meta.content = getComputedStyle(document.body).getPropertyValue("--bg").trim() || "#f4f7fb";
        if (lastBacktest && chart) {
            drawChart();
        }
    }

    // --- wiring ---
    let limits = { schemeBytes: 1 << 20, historyBytes: 50 << 20, schemeTooLarge: "" };

    function wire() {
        $("starBox").addEventListener("change", async () => {
            if (busy) {
                return;
            }
            await session("setStars", Number($("starBox").value));
            await refreshPanel();
            await refreshList();
            await refreshPositions();
            setResult("", stars);
            $("countLabel").textContent = "0注";
        });
        $("retainButton").addEventListener("click", () => addCondition(true));
        $("excludeButton").addEventListener("click", () => addCondition(false));
        $("clearButton").addEventListener("click", clearConditions);
        $("generateButton").addEventListener("click", generateNumbers);
        $("undoButton").addEventListener("click", () => undoRedo("undo"));
        $("redoButton").addEventListener("click", () => undoRedo("redo"));
        document.addEventListener("keydown", (e) => {
            if ((e.ctrlKey || e.metaKey) && !e.altKey && e.target.tagName !== "TEXTAREA" && e.target.tagName !== "INPUT") {
                if (e.key === "z" && !e.shiftKey) {
                    e.preventDefault();
                    undoRedo("undo");
                } else if (e.key === "y" || (e.key === "Z" && e.shiftKey)) {
                    e.preventDefault();
                    undoRedo("redo");
                }
            }
        });
        $("unionBox").addEventListener("change", () => edit("setUnion", $("unionBox").checked));
        $("complementBox").addEventListener("change", () => edit("setComplement", $("complementBox").checked));
        $("groupBox").addEventListener("change", () => edit("setGroup", $("groupBox").checked));
        $("toleranceLow").addEventListener("change", () => edit("setToleranceLow", Number($("toleranceLow").value) || 0));
        $("toleranceHigh").addEventListener("change", () => edit("setToleranceHigh", Number($("toleranceHigh").value) || 0));

        $("copyButton").addEventListener("click", () => {
            if (!resultText) {
                showMessage("复制", "结果框是空的，没有可复制的号码。");
                return;
            }
            copyText(resultText);
        });
        $("exportButton").addEventListener("click", () => {
            if (!resultText) {
                showMessage("导出", "结果框是空的，没有可导出的号码。");
                return;
            }
            download("组号结果.txt", resultText);
        });

        $("saveSchemeButton").addEventListener("click", async () => download("方案.txt", await session("schemeText")));
        $("loadSchemeButton").addEventListener("click", () => $("schemeFile").click());
        $("schemeFile").addEventListener("change", () => {
            const file = $("schemeFile").files[0];
            $("schemeFile").value = "";
            if (file) {
                loadSchemeFile(file);
            }
        });
        // A file dropped on the history box is a history; anywhere else, a scheme.
        document.addEventListener("dragover", (e) => {
            e.preventDefault();
            $("dropHint").hidden = e.target === $("historyBox");
        });
        document.addEventListener("dragleave", (e) => {
            if (!e.relatedTarget) {
                $("dropHint").hidden = true;
            }
        });
        document.addEventListener("drop", (e) => {
            e.preventDefault();
            $("dropHint").hidden = true;
            const file = e.dataTransfer && e.dataTransfer.files[0];
            if (!file) {
                return;
            }
            if (e.target === $("historyBox")) {
                loadHistoryFile(file);
            } else {
                loadSchemeFile(file);
            }
        });

        $("drawInput").addEventListener("keydown", (e) => e.key === "Enter" && checkDraw());
        $("checkButton").addEventListener("click", checkDraw);

        $("backtestButton").addEventListener("click", () => {
            $("backtestPanel").hidden = false;
            $("backtestPanel").scrollIntoView();
            loadChartLibrary().catch((e) => showMessage("历史回测", e.message));
        });
        $("mergeToolButton").addEventListener("click", () => {
            $("mergePanel").hidden = false;
            $("mergePanel").scrollIntoView();
            refreshConversion();
        });
        document.querySelectorAll("[data-close]").forEach((b) =>
            b.addEventListener("click", () => ($(b.dataset.close).hidden = true)));
        $("historyFileButton").addEventListener("click", () => $("historyFile").click());
        $("historyFile").addEventListener("change", () => {
            const file = $("historyFile").files[0];
            $("historyFile").value = "";
            if (file) {
                loadHistoryFile(file);
            }
        });
        $("runBacktestButton").addEventListener("click", runBacktest);
        $("saveChartButton").addEventListener("click", saveChart);
        $("historyBox").addEventListener("input", () => {
            historyFromFile = null;
            $("historyBox").placeholder = "粘贴开奖历史，每行一期，例如：2026001 12345";
        });
        document.querySelectorAll("[data-chart]").forEach((b) =>
            b.addEventListener("click", () => {
                chartKind = b.dataset.chart;
                document.querySelectorAll("[data-chart]").forEach((t) =>
                    t.setAttribute("aria-selected", t === b ? "true" : "false"));
                drawChart();
            }));
        $("statisticBox").addEventListener("change", () => {
            chartKind = "statistic";
            document.querySelectorAll("[data-chart]").forEach((t) =>
                t.setAttribute("aria-selected", t.dataset.chart === "statistic" ? "true" : "false"));
            drawChart();
        });

        for (const box of ["A", "B"]) {
            $("list" + box).addEventListener("input", () => refreshCount(box));
        }
        document.querySelectorAll("[data-box]").forEach((b) =>
            b.addEventListener("click", async () => {
                const area = $("list" + b.dataset.box);
                if (b.dataset.act === "copy") {
                    copyText(area.value);
                } else if (b.dataset.act === "paste") {
                    try {
                        area.value = await navigator.clipboard.readText();
                    } catch (e) {
                        showMessage("粘贴", "浏览器不允许读取剪贴板，请在框内按 Ctrl+V 粘贴。");
                        return;
                    }
                } else {
                    area.value = "";
                }
                refreshCount(b.dataset.box);
            }));
        document.querySelectorAll("[data-op]").forEach((b) =>
            b.addEventListener("click", () => mergeWith(Number(b.dataset.op))));
        $("conversionSwitch").addEventListener("change", () => {
            const on = $("conversionSwitch").checked;
            $("convertButton").disabled = !on;
            $("mergePage").hidden = on;
            $("conversionPage").hidden = !on;
        });
        $("conversionItem").addEventListener("change", () =>
            conversion("choose", Number($("conversionItem").value)).then(refreshConversion));
        $("allGroups").addEventListener("click", () => conversion("selectAllGroups").then(refreshConversion));
        $("noGroups").addEventListener("click", () => conversion("clearGroups").then(refreshConversion));
        $("allHits").addEventListener("click", () => conversion("selectAllHits").then(refreshConversion));
        $("noHits").addEventListener("click", () => conversion("clearHits").then(refreshConversion));
        $("convertButton").addEventListener("click", convertList);
        const resultAction = async (act) => {
            const text = $("mergeResult").value;
            if (!(await core("mergeResultActionsAllowed", text))) {
                return;
            }
            if (act === "copy") {
                copyText(text);
            } else if (act === "export") {
                download("合并结果.txt", text);
            } else {
                $("mergeResult").value = "";
            }
        };
        $("mergeCopy").addEventListener("click", () => resultAction("copy"));
        $("mergeExport").addEventListener("click", () => resultAction("export"));
        $("mergeClear").addEventListener("click", () => resultAction("clear"));

        $("skinBox").addEventListener("change", () => {
            applySkin($("skinBox").value);
            store("zorvane.skin", $("skinBox").value);
        });
    }

    async function start() {
        const skin = stored("zorvane.skin");
        applySkin(["light", "classic", "dark"].includes(skin) ? skin : "light");
        buildSelector();
        wire();
        try {
            await ready;
        } catch (e) {
            $("loading").textContent = e.message;
            showMessage("提示", e.message);
            return;
        }
        limits = await core("limits");
        const saved = stored("zorvane.scheme");
        if (saved) {
            const error = await session("restoreScheme", saved);
            if (error) {
                showMessage("恢复上次的条件", "上次保存的条件无法读取（" + error + "），已从空白开始。");
            }
        }
        await refreshPanel();
        await refreshList();
        await refreshPositions();
        $("loading").hidden = true;
        document.body.dataset.ready = "true";
        performance.mark("zorvane-drawn");
        // Once the page is drawn: a first 组号 then runs on optimized code.
        core("warmUp");
        if ("serviceWorker" in navigator && location.protocol !== "file:") {
            navigator.serviceWorker.register("sw.js").catch(() => {});
        }
    }
    start();
})();
