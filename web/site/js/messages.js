// One box for everything the player must read, and a small dialog for a choice.
import { $ } from "./dom.js";

const queue = [];

export function showMessage(title, text) {
    queue.push({ title, text });
    if (queue.length === 1) {
        open();
    }
}

function open() {
    const m = queue[0];
    $("messageTitle").textContent = m.title;
    $("messageText").textContent = m.text;
    $("messageBox").hidden = false;
    $("messageOk").focus();
}

$("messageOk").addEventListener("click", () => {
    queue.shift();
    $("messageBox").hidden = true;
    if (queue.length > 0) {
        open();
    }
});

// Asks the player to pick one of `choices`; resolves to the index picked, or -1 when the last
// (cancelling) choice or Escape closes it.
export function choose(title, text, choices) {
    return new Promise((resolve) => {
        const box = $("choiceBox");
        const buttons = $("choiceButtons");
        $("choiceTitle").textContent = title;
        $("choiceText").textContent = text;
        buttons.textContent = "";
        const close = (index) => {
            box.hidden = true;
            box.onkeydown = null;
            resolve(index);
        };
        choices.forEach((caption, i) => {
            const b = document.createElement("button");
            b.type = "button";
            b.textContent = caption;
            b.dataset.choice = String(i);
            b.addEventListener("click", () => close(i === choices.length - 1 ? -1 : i));
            buttons.appendChild(b);
        });
        box.onkeydown = (e) => e.key === "Escape" && close(-1);
        box.hidden = false;
        buttons.firstChild.focus();
    });
}
