// The backtest's charts drawn straight on a canvas: lines over a numbered axis, or groups of bars
// over labels, with a title and a legend. A few milliseconds each, where a charting library took
// the page 165-645 ms to make its first chart, and nothing more to download.

const font = (size, bold) => `${bold ? "bold " : ""}${size}px "Noto Sans CJK SC", "Microsoft YaHei", "PingFang SC", sans-serif`;

// Makes the canvas's context and loads its fonts ahead, in a task of their own: the first use of a
// canvas costs the page tens of milliseconds, which would otherwise come with the first chart.
export function warmUp(canvas) {
    const { g } = prepare(canvas, { text: "#000" });
    g.font = font(14, true);
    g.fillText("累计命中期数与按覆盖率应中期数 0123456789", 0, 0);
    g.font = font(12);
    g.fillText("各条件通过率历史开奖全部星号码 0123456789", 0, 0);
    g.clearRect(0, 0, canvas.width, canvas.height);
}

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks up to `top`.
function tickStep(top, count, whole) {
    const rough = Math.max(top / count, whole ? 1 : Number.MIN_VALUE);
    const power = 10 ** Math.floor(Math.log10(rough));
    const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= rough);
    return whole ? Math.max(1, Math.round(step)) : step;
}

const tickText = (v) => String(Number(v.toPrecision(6)));

// Sizes the canvas to its box at the screen's pixel ratio; the context drawing in CSS pixels.
function prepare(canvas, colours) {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, canvas.clientWidth);
    const height = Math.max(1, canvas.clientHeight);
    // Setting a size, even the same one, makes a new bitmap: only a new size is set.
    if (canvas.width !== Math.round(width * ratio) || canvas.height !== Math.round(height * ratio)) {
        canvas.width = Math.round(width * ratio);
        canvas.height = Math.round(height * ratio);
    }
    const g = canvas.getContext("2d");
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.setLineDash([]);
    g.clearRect(0, 0, width, height);
    g.fillStyle = colours.text;
    g.strokeStyle = colours.text;
    g.textBaseline = "middle";
    return { g, width, height };
}

// The title and the legend at the top; the plot's area below them.
function frame(g, width, height, title, series, yTop, yTicks, yWhole, xTitle) {
    g.font = font(14, true);
    g.textAlign = "center";
    g.fillText(title, width / 2, 12);
    g.font = font(12);
    const items = series.map((s) => ({ s, w: 30 + g.measureText(s.label).width }));
    let x = (width - items.reduce((t, i) => t + i.w + 12, -12)) / 2;
    g.textAlign = "left";
    for (const { s, w } of items) {
        g.fillStyle = s.colour;
        g.fillRect(x, 28, 22, 10);
        g.fillStyle = g.strokeStyle;
        g.fillText(s.label, x + 26, 33);
        x += w + 12;
    }
    const step = tickStep(yTop, yTicks, yWhole);
    const top = Math.max(step, Math.ceil(yTop / step - 1e-9) * step);
    g.textAlign = "right";
    let left = 0;
    for (let v = 0; v <= top + step / 2; v += step) {
        left = Math.max(left, g.measureText(tickText(v)).width);
    }
    const area = { left: left + 10, top: 48, right: width - 10, bottom: height - (xTitle ? 40 : 26) };
    const y = (v) => area.bottom - ((area.bottom - area.top) * v) / top;
    g.globalAlpha = 0.25;
    for (let v = 0; v <= top + step / 2; v += step) {
        g.fillRect(area.left, Math.round(y(v)), area.right - area.left, 1);
    }
    g.globalAlpha = 1;
    for (let v = 0; v <= top + step / 2; v += step) {
        g.fillText(tickText(v), area.left - 4, y(v));
    }
    if (xTitle) {
        g.textAlign = "center";
        g.fillText(xTitle, (area.left + area.right) / 2, height - 10);
    }
    return { area, y };
}

// series: [{label, colour, dash, points: [[x, y], …]}], x from 0 to the last point's x.
export function lineChart(canvas, colours, { title, xTitle, series }) {
    const { g, width, height } = prepare(canvas, colours);
    const xTop = Math.max(1, ...series.map((s) => (s.points.length ? s.points[s.points.length - 1][0] : 0)));
    const yTop = Math.max(1, ...series.map((s) => s.points.reduce((m, p) => Math.max(m, p[1]), 0)));
    const { area, y } = frame(g, width, height, title, series, yTop, 6, true, xTitle);
    const x = (v) => area.left + ((area.right - area.left) * v) / xTop;
    const step = tickStep(xTop, Math.max(2, Math.floor((area.right - area.left) / 80)), true);
    g.textAlign = "center";
    for (let v = 0; v <= xTop; v += step) {
        g.fillText(tickText(v), x(v), area.bottom + 12);
    }
    g.lineWidth = 2;
    for (const s of series) {
        g.strokeStyle = s.colour;
        g.setLineDash(s.dash || []);
        g.beginPath();
        s.points.forEach(([px, py], i) => (i ? g.lineTo(x(px), y(py)) : g.moveTo(x(px), y(py))));
        g.stroke();
    }
    g.setLineDash([]);
}

// series: [{label, colour, values}], one value for each label; yTop fixes the axis's top.
export function barChart(canvas, colours, { title, labels, series, yTop }) {
    const { g, width, height } = prepare(canvas, colours);
    const top = yTop || Math.max(1e-9, ...series.flatMap((s) => s.values));
    const { area, y } = frame(g, width, height, title, series, top, 5, false, "");
    const slot = (area.right - area.left) / Math.max(1, labels.length);
    const bar = (slot * 0.8) / series.length;
    // Labels that would crowd each other are shown one in every few.
    const widest = labels.reduce((m, l) => Math.max(m, g.measureText(l).width), 0);
    const every = Math.max(1, Math.ceil((widest + 6) / slot));
    g.textAlign = "center";
    labels.forEach((label, i) => {
        const left = area.left + i * slot + slot * 0.1;
        series.forEach((s, k) => {
            g.fillStyle = s.colour;
            const top = y(s.values[i]);
            g.fillRect(left + k * bar, top, Math.max(1, bar - 1), area.bottom - top);
        });
        if (i % every === 0) {
            g.fillStyle = colours.text;
            g.fillText(label, area.left + (i + 0.5) * slot, area.bottom + 12);
        }
    });
}
