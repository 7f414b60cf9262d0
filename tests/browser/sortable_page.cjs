// Drives pages written with Scripts/sortable.txt in Debian's chromium
// (puppeteer-core, never a downloaded browser) and checks what a reader sees.
//   node sortable_page.cjs CASES.json
// CASES.json: {"chromium": PATH, "node_modules": PATH, "pages": [CASE...]},
// each CASE {"file", "build": [names], "name": [names], "size": [names],
// "date": [names], "filters": [{"query", "visible": [names], "groups": N}]}:
// the file names of the first group of file rows in the build's order, in
// ascending order of each column, the rows left by a filter and how many
// folder rows stay shown. Every name list is of one group (the first folder
// row's files, or the whole table when there are no folder rows).
// Prints one line per failed check and exits 1 when any failed.
"use strict";
const fs = require("fs");
const path = require("path");

const cases = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const puppeteer = require(path.join(cases.node_modules, "puppeteer-core"));

let failures = 0;
function check(ok, what) {
  if (!ok) {
    failures += 1;
    console.log("FAIL: " + what);
  }
}
function same(actual, expected, what) {
  check(JSON.stringify(actual) === JSON.stringify(expected),
    what + ": got " + JSON.stringify(actual) + ", expected " + JSON.stringify(expected));
}

// The rows as the page shows them: every tbody row in order, with its kind.
function readRows(page) {
  return page.evaluate(() => {
    const out = [];
    for (const table of document.querySelectorAll("table.files")) {
      for (const tr of table.querySelectorAll("tr")) {
        const link = tr.querySelector("a[data-bytes]");
        out.push({
          kind: link ? "file" : tr.classList.contains("group") ? "group" : "other",
          hidden: tr.hidden || getComputedStyle(tr).display === "none",
          name: link ? link.textContent : tr.textContent,
          bytes: link ? link.getAttribute("data-bytes") : "",
          modified: link ? link.getAttribute("data-modified") : "",
          size: tr.querySelector("td.size") ? tr.querySelector("td.size").textContent : "",
          date: (tr.querySelector("td.date") ? tr.querySelector("td.date").textContent : "") +
            (tr.querySelector("td.time") ? tr.querySelector("td.time").textContent : ""),
        });
      }
    }
    return out;
  });
}

// The runs of file rows between other rows.
function groupsOf(rows) {
  const groups = [];
  let run = null;
  for (const row of rows) {
    if (row.kind !== "file") {
      run = null;
      continue;
    }
    if (!run) groups.push((run = []));
    run.push(row);
  }
  return groups;
}

const compareBytes = (a, b) => (BigInt(a) < BigInt(b) ? -1 : BigInt(a) > BigInt(b) ? 1 : 0);
const compareText = (a, b) => (a < b ? -1 : a > b ? 1 : 0);
const keyCompare = { size: (a, b) => compareBytes(a.bytes, b.bytes),
  date: (a, b) => compareText(a.modified, b.modified) };

// Every group in the order of `kind`, checked against the data the build wrote.
function checkOrder(rows, kind, descending, expectedFirst, what) {
  const groups = groupsOf(rows);
  check(groups.length > 0, what + ": no file rows");
  const names = groups[0].map((r) => r.name);
  same(names, descending ? [...expectedFirst].reverse() : expectedFirst, what);
  if (!keyCompare[kind]) return;
  for (const group of groups) {
    for (let i = 1; i < group.length; ++i) {
      const c = keyCompare[kind](group[i - 1], group[i]);
      check(descending ? c >= 0 : c <= 0,
        what + ": " + group[i - 1].name + " before " + group[i].name + " breaks the order");
    }
  }
}

async function ariaSorts(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll("th[data-sort]"))
    .filter((th) => th.hasAttribute("aria-sort"))
    .map((th) => th.getAttribute("data-sort") + ":" + th.getAttribute("aria-sort"))
    .filter((text, i, all) => all.indexOf(text) === i));
}

async function checkPage(browser, c) {
  const url = "file://" + c.file;
  const label = path.basename(path.dirname(c.file)) + "/" + path.basename(c.file);
  const page = await browser.newPage();
  const problems = [];
  page.on("console", (m) => {
    if (m.type() === "error" || m.type() === "warn") problems.push(m.type() + ": " + m.text());
  });
  page.on("pageerror", (e) => problems.push("page error: " + e.message));
  page.on("request", (r) => {
    if (r.url() !== url && !r.url().startsWith("data:")) problems.push("fetched " + r.url());
  });

  // Scripting off: the build's order, no filter box, no buttons.
  await page.setJavaScriptEnabled(false);
  await page.goto(url);
  let rows = await readRows(page);
  same(groupsOf(rows)[0].map((r) => r.name), c.build, label + " without scripting, order");
  check(await page.$eval("p.find", (p) => p.hidden), label + " without scripting: filter box shown");
  check((await page.$$("th button")).length === 0, label + " without scripting: header buttons");

  await page.setJavaScriptEnabled(true);
  await page.goto(url);
  rows = await readRows(page);
  same(groupsOf(rows)[0].map((r) => r.name), c.build, label + " on opening, order");
  same(await ariaSorts(page), [], label + " on opening, aria-sort");
  // The tree holds sizes that show alike and times of one minute.
  const first = groupsOf(rows)[0];
  const alike = (field, key) => first.some((a) => first.some((b) =>
    a !== b && a[field] === b[field] && a[key] !== b[key]));
  check(alike("size", "bytes"), label + ": no two sizes show alike with different byte counts");
  check(alike("date", "modified"), label + ": no two dates show alike with different times");

  for (const kind of ["name", "size", "date"]) {
    const button = "th[data-sort='" + kind + "'] button";
    await page.click(button);
    checkOrder(await readRows(page), kind, false, c[kind], label + " click " + kind);
    same(await ariaSorts(page), [kind + ":ascending"], label + " click " + kind + ", aria-sort");
    await page.click(button);
    checkOrder(await readRows(page), kind, true, c[kind], label + " second click " + kind);
    same(await ariaSorts(page), [kind + ":descending"],
      label + " second click " + kind + ", aria-sort");
  }
  // The keyboard: Tab from the filter box reaches a header, and Enter and
  // Space on a focused header sort.
  await page.focus("#tabulon-filter");
  let reached = "";
  for (let i = 0; i < 60 && !reached; ++i) {
    await page.keyboard.press("Tab");
    reached = await page.evaluate(() => {
      const th = document.activeElement && document.activeElement.closest("th[data-sort]");
      return th ? th.getAttribute("data-sort") : "";
    });
  }
  same(reached, "name", label + ": the first header Tab reaches");
  for (const [kind, key] of [["size", "Enter"], ["date", "Space"], ["name", "Enter"]]) {
    await page.focus("th[data-sort='" + kind + "'] button");
    await page.keyboard.press(key);
    checkOrder(await readRows(page), kind, false, c[kind], label + " " + key + " on " + kind);
    await page.keyboard.press(key === "Enter" ? "Space" : "Enter");
    checkOrder(await readRows(page), kind, true, c[kind], label + " again on " + kind);
    same(await ariaSorts(page), [kind + ":descending"], label + " keys on " + kind + ", aria-sort");
  }

  // A header far down the page sorts without moving the page under the reader.
  await page.setViewport({ width: 360, height: 240 });
  const [before, after, focused] = await page.evaluate(() => {
    const buttons = document.querySelectorAll("th[data-sort='size'] button");
    const button = buttons[buttons.length - 1];
    button.scrollIntoView();
    button.focus();
    const y = window.scrollY;
    button.click();
    return [y, window.scrollY, document.activeElement === button];
  });
  check(before > 0, label + ": the page does not scroll at 360 by 240 pixels");
  same(after, before, label + " scroll position after a sort");
  check(focused, label + ": the header loses the focus when it sorts");
  await page.setViewport({ width: 800, height: 600 });

  const allFiles = (await readRows(page)).filter((r) => r.kind === "file").length;
  for (const f of c.filters) {
    await page.click("#tabulon-filter", { clickCount: 3 });
    await page.keyboard.press("Backspace");
    if (f.query) await page.type("#tabulon-filter", f.query);
    rows = await readRows(page);
    const visible = rows.filter((r) => r.kind === "file" && !r.hidden).map((r) => r.name).sort();
    same(visible, [...f.visible].sort(), label + " filter '" + f.query + "', files shown");
    const groups = rows.filter((r) => r.kind === "group" && !r.hidden).length;
    same(groups, f.groups, label + " filter '" + f.query + "', folder rows shown");
    const hiddenOther = rows.filter((r) => r.kind === "other" && r.hidden).length;
    check(f.query || hiddenOther === 0, label + " empty filter leaves rows hidden");
    if (!f.query) same(visible.length, allFiles, label + " empty filter shows every file");
  }
  same(problems, [], label + " console errors, warnings and fetches");
  await page.close();
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: cases.chromium,
    headless: true,
    // Chromium's sandbox refuses to start as root, which is how CI runs tests.
    args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
  });
  try {
    for (const c of cases.pages) await checkPage(browser, c);
  } finally {
    await browser.close();
  }
  console.log(failures ? failures + " checks failed" : "all checks passed");
  process.exit(failures ? 1 : 0);
})().catch((e) => {
  console.log("FAIL: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
