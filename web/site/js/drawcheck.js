// 开奖核对: a draw against each row. The positions offered, the marks and the verdict are the
// snapshot's; a failed check says why in the caption.
import { $, fillSelect } from "./dom.js";
import { session } from "./bridge.js";
import { act, onSnapshot, show } from "./editor.js";

// Why the last check failed, and the revision it failed at: a change of the conditions takes it
// away as it takes the marks.
let failure = null;

function draw(s) {
    const box = $("drawPositions");
    fillSelect(box, s.drawPositions, s.drawPositions[s.drawPositions.length - 1]);
    box.disabled = !s.drawPositionsChoosable;
    $("checkButton").disabled = !s.editable;
    const caption = $("checkCaption");
    if (failure && failure.revision !== s.revision) {
        failure = null;
    }
    caption.dataset.verdict = s.drawVerdict;
    if (s.drawVerdict) {
        caption.textContent = s.drawVerdict;
        caption.className = s.drawVerdict === "命中" ? "hit" : "miss";
    } else if (failure) {
        caption.textContent = failure.message;
        caption.className = "miss";
    } else if (caption.textContent !== "核对中…") {
        caption.textContent = "";
        caption.className = "";
    }
}

async function check() {
    failure = null;
    $("checkCaption").textContent = "核对中…";
    $("checkCaption").className = "";
    const r = await session("check", $("drawInput").value.trim(), $("drawPositions").value);
    if (!r.ok) {
        failure = { message: r.error, revision: r.snapshot.revision };
    }
    $("checkCaption").textContent = "";
    show(r.snapshot);
}

export function start() {
    $("drawInput").addEventListener("keydown", (e) => e.key === "Enter" && check());
    $("checkButton").addEventListener("click", check);
    // A draw or positions edited: the marks of the old draw go.
    const edited = () => {
        failure = null;
        act("DropDrawMarks");
    };
    $("drawInput").addEventListener("input", edited);
    $("drawPositions").addEventListener("change", edited);
    onSnapshot(draw);
}
