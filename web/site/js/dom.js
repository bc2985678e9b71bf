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
