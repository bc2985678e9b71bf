// The selector panel: kind labels, positions, value rows, hit counts and options, drawn from the
// snapshot's panel and clicked through to the core. How many labels of each there are is the
// core's to say.
import { $ } from "./dom.js";
import { act, onSnapshot } from "./editor.js";

const groups = {
    kind: { container: "kindColumn", action: "ClickKind", buttons: [] },
    position: { container: "positionLabels", action: "ClickPosition", buttons: [] },
    option: { container: "optionLabels", action: "ClickOption", buttons: [] },
    "hit-count": { container: "hitCountLabels", action: "ClickHitCount", buttons: [] },
};
const valueButtons = [];
const valueRows = [];

function labelButton(className, index, onClick) {
    const b = document.createElement("button");
    b.type = "button";
    b.className = "label " + className;
    b.dataset.index = String(index);
    b.addEventListener("click", onClick);
    return b;
}

function drawLabel(b, label) {
    b.textContent = label.caption;
    if (label.share) {
        // A value's share of all numbers, on a second line.
        const share = document.createElement("small");
        share.className = "share";
        share.textContent = label.share;
        b.appendChild(share);
    }
    b.hidden = !label.shown;
    b.disabled = !label.enabled;
    b.classList.toggle("selected", label.selected);
    b.setAttribute("aria-pressed", label.selected ? "true" : "false");
}

// Buttons 1 ... count of a group (1-based, as the core names its labels).
function ensure(name, count) {
    const g = groups[name];
    while (g.buttons.length < count) {
        const index = g.buttons.length + 1;
        const b = labelButton(name, index, () => act(g.action, { index }));
        g.buttons.push(b);
        $(g.container).appendChild(b);
    }
}

function ensureValueRows(rows, perRow) {
    while (valueRows.length < rows) {
        const r = valueRows.length + 1;
        const bar = document.createElement("div");
        bar.className = "value-row";
        const caption = document.createElement("span");
        caption.className = "caption";
        bar.appendChild(caption);
        const values = document.createElement("span");
        values.className = "labels";
        for (let v = 0; v < perRow; ++v) {
            const index = (r - 1) * perRow + v + 1;
            const b = labelButton("value", index, () => act("ClickValue", { index }));
            valueButtons.push(b);
            values.appendChild(b);
        }
        bar.appendChild(values);
        const clear = labelButton("row-button", r, () => act("ClearValueRow", { row: r }));
        clear.textContent = "清除";
        clear.title = "清除这一行";
        const invert = labelButton("row-button", r, () => act("InvertValueRow", { row: r }));
        invert.textContent = "反选";
        invert.title = "反选这一行";
        bar.appendChild(clear);
        bar.appendChild(invert);
        valueRows.push({ bar, caption });
        $("valueRows").appendChild(bar);
    }
}

function draw(s) {
    const p = s.panel;
    for (const [name, labels] of [["kind", p.kindLabels], ["position", p.positionLabels],
        ["option", p.optionLabels], ["hit-count", p.hitCountLabels]]) {
        ensure(name, labels.length);
        labels.forEach((l, i) => drawLabel(groups[name].buttons[i], l));
    }
    ensureValueRows(p.valueRows, p.valueLabels.length / p.valueRows);
    p.valueLabels.forEach((l, i) => drawLabel(valueButtons[i], l));
    valueRows.forEach((row, r) => {
        const label = p.rowLabels[r];
        row.bar.hidden = !label.shown;
        row.caption.textContent = label.caption;
        row.bar.querySelectorAll(".row-button").forEach((b) => (b.hidden = !p.rowButtons[r]));
    });
    $("positionRow").hidden = !p.positionRowShown;
    $("valueArea").hidden = !p.valueAreaShown;
    $("optionArea").hidden = !p.optionAreaShown;
    $("optionCaption").hidden = !p.optionCaptionShown;
    // Why a kind offers nothing at this star count, in the core's words.
    $("panelNote").textContent = p.note;
    $("panelNote").hidden = !p.note;
    $("hitFrame").hidden = !p.hitFrameShown;
    $("weightLabel").hidden = !p.weightBoxShown;
    $("weightBox").checked = p.weightChecked;
}

export function start() {
    $("weightBox").addEventListener("change", () => act("SetWeight", { checked: $("weightBox").checked }));
    onSnapshot(draw);
}
