// Loads the built module under node and runs one scheme: a build that cannot run fails here.
const fs = require("fs");
const path = require("path");
const site = process.argv[2];
const createZorvaneCore = require(path.resolve(site, "zorvane-core.js"));
createZorvaneCore({ wasmBinary: fs.readFileSync(path.join(site, "zorvane-core.wasm")) })
    .then((core) => {
        const r = core.generateScheme("stars=3\nkeep:501:大=2\n");
        if (!r.ok || !r.text.startsWith("055 056 ")) {
            throw new Error("the module gave " + JSON.stringify(r).slice(0, 200));
        }
    })
    .catch((e) => {
        console.error("web module check failed:", e);
        process.exit(1);
    });
