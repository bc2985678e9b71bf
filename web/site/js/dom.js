// Small helpers every view uses.
export const $ = (id) => document.getElementById(id);

// Replaces a select's options with `words` (value and caption alike), keeping the choice when it
// is still offered and taking `fallback` otherwise.
export function fillSelect(box, words, fallback) {
    const now = Array.from(box.options, (o) => o.value);
    if (now.length !== words.length || now.some((w, i) => w !== words[i])) {
        const keep = box.value;
        box.textContent = "";
        for (const w of words) {
            const o = document.createElement("option");
            o.value = w;
            o.textContent = w;
            box.appendChild(o);
        }
        box.value = words.includes(keep) ? keep : fallback;
    }
}

// Puts newly drawn elements (each with data-row) among those already in `container`, from
// `start` on, so that the document keeps the rows' order, as a reader of the page expects.
export function insertInRowOrder(container, made, start) {
    made.sort((x, y) => Number(x.dataset.row) - Number(y.dataset.row));
    let next = start;
    for (const item of made) {
        while (next && Number(next.dataset.row) < Number(item.dataset.row)) {
            next = next.nextElementSibling;
        }
        container.insertBefore(item, next);
    }
}

// A function that asks for `draw` at the next frame, once however often it is called before;
// its `pending()` says whether that frame is still to come.
export function drawnAtNextFrame(draw) {
    let due = false;
    const soon = () => {
        if (!due) {
            due = true;
            requestAnimationFrame(() => {
                due = false;
                draw();
            });
        }
    };
    soon.pending = () => due;
    return soon;
}

// Calls `take` with the file chosen in a file input, and empties the input so that the same file
// can be chosen again.
export function onFileChosen(input, take) {
    input.addEventListener("change", () => {
        const file = input.files[0];
        input.value = "";
        if (file) {
            take(file);
        }
    });
}
