// 历史回测: a history (pasted or from a file) against the conditions, with the 检验 panel (the
// core's verdict, money and reminders at the price and prize the page keeps), its charts and the
// table of draws. A backtest on show belongs to the conditions it ran on: once the snapshot's
// revision moves past them it is greyed and says so; a failed backtest leaves nothing old behind.
import { $, fillSelect, onFileChosen } from "./dom.js";
import { backtest, cancelBacktest, cancelledMessage, core, drawBook, session } from "./bridge.js";
import { onSnapshot } from "./editor.js";
import { showMessage } from "./messages.js";
import { downloadCanvas } from "./files.js";
import { barChart, lineChart, warmUp } from "./plot.js";
import { store, stored } from "./storage.js";

const moneyKey = "zorvane.backtestMoney";

const lineHeight = 22;
let limits = { historyBytes: 50 << 20 };
let shown = null; // the backtest on show
let shownRevision = null; // the revision of the conditions it ran on
let revision = null;
let chartKind = "hits";
let historyFromFile = null;

export async function loadHistoryFile(file) {
    if (file.size > limits.historyBytes) {
        const message = await core("historyFileTooLarge", file.name, file.size);
        $("historyCaption").textContent = message;
        showMessage("历史回测", message);
        return;
    }
    // The file itself is kept, not its text: the backtest's worker reads its bytes, and the
    // core decides how they are encoded.
    historyFromFile = file;
    $("historyBox").value = "";
    $("historyBox").placeholder = "已载入文件 " + file.name + "（" + file.size + " 字节）；在此粘贴则改用粘贴的内容";
    $("historyCaption").textContent = "已载入 " + file.name;
}

function drawStale() {
    const stale = shown !== null && shownRevision !== revision;
    $("backtestResults").classList.toggle("stale", stale);
    $("backtestStale").hidden = !stale;
}

// Nothing of an earlier backtest stays on show.
function clearShown() {
    shown = null;
    shownRevision = null;
    const canvas = $("chartCanvas");
    canvas.getContext("2d").clearRect(0, 0, canvas.width, canvas.height);
    $("saveChartButton").disabled = true;
    $("verdictPanel").hidden = true;
    $("costOfDraw").textContent = "";
    drawTable();
    drawStale();
}

function running(on, size) {
    $("runBacktestButton").disabled = on;
    $("cancelBacktestButton").hidden = !on;
    const bar = $("backtestProgress");
    bar.hidden = !on;
    bar.removeAttribute("value");
    bar.max = size || 1;
}

async function run() {
    clearShown();
    $("backtestSummary").textContent = "回测中…";
    $("badLines").hidden = true;
    const pasted = $("historyBox").value;
    // Nothing pasted and no file: the draw book is the history.
    const fromBook = !pasted && !historyFromFile;
    const history = pasted || historyFromFile || (await drawBook("history"));
    const name = fromBook ? "开奖数据" : pasted ? "开奖历史" : historyFromFile.name;
    const size = typeof history === "string" ? history.length : history.size;
    const ranOn = revision;
    running(true, size);
    let r;
    try {
        const scheme = await session("schemeText");
        r = await backtest([scheme, history, $("backtestPositions").value, name], (done) => {
            $("backtestProgress").value = done;
            $("backtestSummary").textContent = "读入开奖历史… " + Math.min(100, Math.floor((100 * done) / (size || 1))) + "%";
        });
    } catch (e) {
        $("backtestSummary").textContent = e.message === cancelledMessage ? "回测已取消" : e.message;
        return;
    } finally {
        running(false);
    }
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
    r.draws.decoder = new TextDecoder();
    shown = r;
    shownRevision = ranOn;
    $("backtestSummary").textContent = r.summary;
    const box = $("statisticBox");
    const keep = box.value;
    box.textContent = "";
    r.statistics.forEach((st, i) => {
        const o = document.createElement("option");
        o.value = String(i);
        o.textContent = st.name;
        box.appendChild(o);
    });
    box.value = keep || "0";
    drawTable();
    drawStale();
    await drawReport();
    // The chart in a task of its own, after the table is on show.
    await new Promise((resolve) => setTimeout(resolve, 0));
    await drawChart();
}

// The 检验 panel of the backtest on show, at the price and prize in their boxes.
async function drawReport() {
    const r = shown;
    if (!r) {
        return;
    }
    const report = await core("backtestReport", r.draws.hit, r.coverage, r.universe, r.bets, r.stars, r.group,
        $("priceBox").value, $("prizeBox").value, stored(moneyKey) || "");
    if (shown !== r) {
        return; // another backtest took its place meanwhile
    }
    r.report = report;
    $("costOfDraw").textContent = report.costOfDraw;
    $("verdictSummary").textContent = report.summary;
    $("verdictFigures").textContent = report.figureLines.join("\n");
    $("moneyLines").textContent = report.moneyLines.join("\n");
    $("moneyLines").classList.toggle("refused", report.moneyRefused);
    $("prizeBox").placeholder = report.defaultPrize;
    const list = $("honestyLines");
    list.textContent = "";
    for (const line of report.honestyLines) {
        const item = document.createElement("li");
        item.textContent = line;
        list.appendChild(item);
    }
    $("verdictPanel").hidden = false;
    if (chartKind === "rolling") {
        drawChart();
    }
}

// A price or prize typed: kept when the core reads it; the panel says why when it does not.
async function takeMoney() {
    const kept = await core("keptMoney", $("priceBox").value, $("prizeBox").value);
    if (kept.ok) {
        store(moneyKey, kept.text);
    }
    await drawReport();
}

async function restoreMoney() {
    const kept = stored(moneyKey);
    if (kept) {
        const money = await core("moneySettings", kept);
        $("priceBox").value = money.price;
        $("prizeBox").value = money.prize;
    }
}

export async function drawChart() {
    const r = shown;
    if (!r) {
        return;
    }
    const style = getComputedStyle(document.body);
    const colour = (name) => style.getPropertyValue(name).trim();
    const colours = { text: colour("--text") };
    const canvas = $("chartCanvas");
    if (chartKind === "hits") {
        const rate = r.coverage / r.universe;
        const { curveAt, curveHits } = r.draws;
        const actual = Array.from(curveAt, (x, i) => [x, curveHits[i]]);
        const chance = Array.from(curveAt, (x) => [x, rate * x]);
        lineChart(canvas, colours, { title: "累计命中期数与按覆盖率应中期数", xTitle: "期数", series: [
            { label: "累计命中", colour: colour("--accent"), points: actual },
            { label: "按覆盖率应中", colour: colour("--muted"), dash: [6, 4], points: chance },
        ] });
    } else if (chartKind === "rolling") {
        const report = r.report;
        if (!report || report.rollingAt.length === 0) {
            return;
        }
        const at = report.rollingAt;
        const ends = [at[0], at[at.length - 1]];
        lineChart(canvas, colours, { title: report.rollingTitle, xTitle: "期数", series: [
            { label: report.rollingName, colour: colour("--accent"), points: Array.from(at, (x, i) => [x, report.rollingRate[i]]) },
            { label: report.chanceName, colour: colour("--muted"), dash: [6, 4], points: ends.map((x) => [x, report.chancePercent]) },
        ] });
    } else if (chartKind === "pass") {
        barChart(canvas, colours, { title: "各条件通过率（%）", yTop: 100,
            labels: r.rowPasses.map((_, i) => "第" + (i + 1) + "行"),
            series: [{ label: "通过率", colour: colour("--accent"), values: r.rowPasses.map((p) => (100 * p) / r.draws.count) }] });
    } else {
        const s = r.statistics[Number($("statisticBox").value) || 0];
        const universe = s.bins.reduce((t, b) => t + b.all, 0);
        barChart(canvas, colours, { title: s.name + "分布：历史与全部号码（%）", labels: s.bins.map((b) => b.label), series: [
            { label: "历史开奖", colour: colour("--accent"), values: s.bins.map((b) => (100 * b.history) / r.draws.count) },
            { label: "全部" + r.stars + "星号码", colour: colour("--muted"), values: s.bins.map((b) => (100 * b.all) / universe) },
        ] });
    }
    $("saveChartButton").disabled = false;
}

// The chart on show as a PNG image, drawn on white so that it reads in any viewer.
async function saveChart() {
    const canvas = $("chartCanvas");
    const image = document.createElement("canvas");
    image.width = canvas.width;
    image.height = canvas.height;
    const g = image.getContext("2d");
    g.fillStyle = "#ffffff";
    g.fillRect(0, 0, image.width, image.height);
    g.drawImage(canvas, 0, 0);
    if (!(await downloadCanvas("图表.png", image))) {
        showMessage("历史回测", "无法保存图表");
    }
}

// The draws in view, in five columns under the table's header: line, label, draw, number, verdict.
function drawTable() {
    const view = $("drawTable");
    const draws = shown ? shown.draws : null;
    const count = draws ? draws.count : 0;
    $("drawSpacer").style.height = count * lineHeight + "px";
    const first = Math.floor(view.scrollTop / lineHeight);
    const last = Math.min(count, first + Math.ceil(view.clientHeight / lineHeight) + 1);
    view.querySelectorAll(".line").forEach((n) => n.remove());
    for (let i = first; i < last; ++i) {
        const hit = draws.hit[i] === 1;
        const [label, digits, number] = draws.decoder
            .decode(draws.text.subarray(draws.offsets[i], draws.offsets[i + 1])).split("\t");
        const line = document.createElement("div");
        line.className = "line " + (hit ? "hit" : "miss");
        line.style.top = i * lineHeight + "px";
        for (const cell of [String(draws.line[i]), label, digits, number, hit ? "✓ 命中" : "✗ 未中"]) {
            const span = document.createElement("span");
            span.textContent = cell;
            line.appendChild(span);
        }
        view.appendChild(line);
    }
}

function draw(s) {
    revision = s.revision;
    const box = $("backtestPositions");
    fillSelect(box, s.drawPositions, s.drawPositions[s.drawPositions.length - 1]);
    box.disabled = !s.drawPositionsChoosable;
    drawStale();
}

function pickChart(kind) {
    chartKind = kind;
    document.querySelectorAll("[data-chart]").forEach((t) =>
        t.setAttribute("aria-selected", t.dataset.chart === kind ? "true" : "false"));
    drawChart();
}

export function start(coreLimits) {
    limits = coreLimits;
    $("backtestButton").addEventListener("click", () => {
        $("backtestPanel").hidden = false;
        $("backtestPanel").scrollIntoView();
        setTimeout(() => warmUp($("chartCanvas")), 0);
    });
    $("historyFileButton").addEventListener("click", () => $("historyFile").click());
    onFileChosen($("historyFile"), loadHistoryFile);
    $("runBacktestButton").addEventListener("click", run);
    $("cancelBacktestButton").addEventListener("click", cancelBacktest);
    $("saveChartButton").addEventListener("click", saveChart);
    // Drawn again at the box's new size (a panel shown, a phone turned).
    new ResizeObserver(() => drawChart()).observe($("chartCanvas").parentElement);
    $("historyBox").addEventListener("input", () => {
        historyFromFile = null;
        $("historyBox").placeholder = "粘贴开奖历史，每行一期，例如：2026001 12345；空着则用开奖数据";
    });
    document.querySelectorAll("[data-chart]").forEach((b) => b.addEventListener("click", () => pickChart(b.dataset.chart)));
    $("statisticBox").addEventListener("change", () => pickChart("statistic"));
    $("drawTable").addEventListener("scroll", () => requestAnimationFrame(drawTable));
    $("priceBox").addEventListener("change", takeMoney);
    $("prizeBox").addEventListener("change", takeMoney);
    restoreMoney();
    onSnapshot(draw);
}
