// Debian's headless Chromium as a phone: the browser found on PATH (or $CHROMIUM), WebGL 2 on
// its software rasteriser, a fresh profile folder a run, and pages at a phone's landscape
// viewport with touch. Nothing is downloaded: puppeteer-core brings no browser of its own.

import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';

// A phone held sideways: 844×390 CSS pixels at twice that in device pixels.
export const kPhone = {
  width: 844,
  height: 390,
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
  isLandscape: true,
};

export function find_chromium(env = process.env) {
  const candidates = env.CHROMIUM
    ? [env.CHROMIUM]
    : (env.PATH ?? '')
        .split(delimiter)
        .filter(Boolean)
        .flatMap((dir) => ['chromium', 'chromium-browser'].map((name) => join(dir, name)));
  for (const file of candidates) {
    try {
      accessSync(file, constants.X_OK);
      return file;
    } catch {
      // not this one
    }
  }
  throw new Error(
    env.CHROMIUM
      ? `$CHROMIUM (${env.CHROMIUM}) is not an executable file`
      : 'no chromium on PATH: install Debian\'s "chromium" package or set $CHROMIUM',
  );
}

export function chromium_flags(user_data_dir, is_root) {
  return [
    '--headless=new',
    '--disable-gpu',
    // WebGL 2 through ANGLE on SwiftShader, the CPU rasteriser: there is no GPU here or in CI.
    '--enable-unsafe-swiftshader',
    '--use-gl=angle',
    '--use-angle=swiftshader',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    // A container's small /dev/shm crashes the renderer; shared memory goes to /tmp instead.
    '--disable-dev-shm-usage',
    // requestAnimationFrame must keep its pace while no window is in front.
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    '--autoplay-policy=user-gesture-required',
    `--user-data-dir=${user_data_dir}`,
    // Chromium's sandbox refuses to start as root; nowhere else is it turned off.
    ...(is_root ? ['--no-sandbox'] : []),
  ];
}

// A started browser with close() that also removes its profile folder.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'skylance-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: find_chromium(),
    headless: true,
    args: chromium_flags(profile, process.getuid?.() === 0),
    defaultViewport: null,
    protocolTimeout: 60_000,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// The browser asks for an icon by itself; a page without one has done nothing wrong.
const browsers_own = (url) => (url ?? '').endsWith('/favicon.ico');

// A new page of a browser context emulating the phone (or another `viewport`), collecting what a
// test must not see: console errors, uncaught exceptions and failed requests.
export async function phone_page(context, viewport = kPhone) {
  const page = await context.newPage();
  const ua = (await context.browser().userAgent()).replace('Headless', '') + ' Mobile';
  await page.emulate({ userAgent: ua, viewport });
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error' && !browsers_own(m.location()?.url))
      problems.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`uncaught: ${e?.message || e?.stack || String(e)}`));
  page.on('requestfailed', (r) => {
    if (!browsers_own(r.url()))
      problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`);
  });
  page.on('response', (r) => {
    if (r.status() >= 400 && !browsers_own(r.url()))
      problems.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  return { page, problems };
}
