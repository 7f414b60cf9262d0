// How long a page of Scripts/sortable.txt takes to sort 10,000 rows.
// Makes a folder of 10,000 files of differing sizes and times (under /tmp),
// builds its page with tabulon, opens it in Debian's chromium through
// puppeteer-core and clicks the column headers; prints, for each click, the
// time from the click to the rows in their new order and to the next frame
// painted, and the worst of them.
//   node bench/sortable_sort.cjs [BUILD_FOLDER]     (default: build)
// BUILD_FOLDER holds the tabulon program and node/node_modules/puppeteer-core
// (scripts/test.sh installs it there).
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");

const repo = path.resolve(__dirname, "..");
const build = path.resolve(process.argv[2] || path.join(repo, "build"));
const puppeteer = require(path.join(build, "node", "node_modules", "puppeteer-core"));
const rows = 10000;

const work = fs.mkdtempSync(path.join(os.tmpdir(), "tabulon-sortable-bench."));
const tree = path.join(work, "tree");
fs.mkdirSync(tree);
// Names, sizes and times in unrelated orders, so every column sorts differently.
const base = Date.UTC(2020, 0, 1) / 1000;
for (let i = 0; i < rows; ++i) {
  const file = path.join(tree, "file " + ((i * 7919) % rows) + ".txt");
  fs.writeFileSync(file, Buffer.alloc((i * 104729) % 3000));
  const t = base + ((i * 15485863) % 31536000);
  fs.utimesSync(file, t, t);
}
const config = path.join(work, "bench.init");
fs.writeFileSync(config, [
  "[TABULON]", "path=" + tree, "file_spec=*.*", "skip_files=index.html",
  "custom_html_filename=" + path.join(repo, "share", "Scripts", "sortable.txt"),
  "output_filename=index.html", "title=Files in %%DIR", "include_filesize=TRUE",
  "include_date=TRUE", "include_time=TRUE", "charset=UTF_8", "doctype=html_5",
  "recursive_build=FALSE", "file_columns2=1", ""].join("\n"));
execFileSync(path.join(build, "tabulon"), [config], { stdio: "inherit" });
const page = path.join(tree, "index.html");

// Milliseconds of CPU time the renderer's main thread spent in the tasks of
// a trace (its top-level tasks do not nest).
function mainThreadCpu(trace) {
  const events = trace.traceEvents || trace;
  const main = events.filter((e) => e.ph === "M" && e.name === "thread_name" &&
    e.args && e.args.name === "CrRendererMain").map((e) => e.pid + ":" + e.tid);
  let micros = 0;
  for (const e of events) {
    if (e.ph === "X" && e.name === "RunTask" && main.includes(e.pid + ":" + e.tid))
      micros += e.tdur || 0;
  }
  return micros / 1000;
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
  });
  try {
    const tab = await browser.newPage();
    await tab.setViewport({ width: 1200, height: 800 });
    const opened = Date.now();
    await tab.goto("file://" + page);
    const count = await tab.$$eval("a[data-bytes]", (links) => links.length);
    console.log("page: " + count + " rows, " + fs.statSync(page).size + " bytes, opened in " +
      (Date.now() - opened) + " ms");
    // The machine may be shared: the renderer's own CPU time for the click
    // (from a trace of its main thread) tells the work apart from the waiting.
    let worst = 0;
    let worstCpu = 0;
    for (const kind of ["size", "size", "date", "date", "name", "name"]) {
      await tab.tracing.start({ categories: ["toplevel", "disabled-by-default-devtools.timeline"] });
      const [sorted, painted] = await tab.evaluate((k) => new Promise((done) => {
        const button = document.querySelector("th[data-sort='" + k + "'] button");
        const start = performance.now();
        button.click();
        const end = performance.now();
        requestAnimationFrame(() => setTimeout(() => done([end - start, performance.now() - start]), 0));
      }), kind);
      const cpu = mainThreadCpu(JSON.parse(Buffer.from(await tab.tracing.stop()).toString("utf8")));
      const order = await tab.$eval("th[data-sort='" + kind + "']", (th) => th.getAttribute("aria-sort"));
      worst = Math.max(worst, painted);
      worstCpu = Math.max(worstCpu, cpu);
      console.log("sort by " + kind + " (" + order + "): " + sorted.toFixed(1) +
        " ms to order the rows, " + painted.toFixed(1) + " ms to the next frame, " +
        cpu.toFixed(1) + " ms of renderer CPU time");
    }
    console.log("slowest click to painted frame: " + worst.toFixed(1) + " ms (" +
      (worst < 1000 ? "under" : "OVER") + " 1 s); most renderer CPU time for one click: " +
      worstCpu.toFixed(1) + " ms (" + (worstCpu < 1000 ? "under" : "OVER") + " 1 s)");
  } finally {
    await browser.close();
    if (!process.env.KEEP) fs.rmSync(work, { recursive: true, force: true });
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
