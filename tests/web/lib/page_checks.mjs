// What every page test uses: the menu's way to mission 1, a page opened for the test (so a
// failure can show it), and the checks that fail a test with the reason.

import { GamePage } from './game_page.mjs';

// The way a new player goes from the first launch to mission 1: the intro and the tutorial
// skipped, Play, the campaign, its first mission, and the loading screen's "touch to start".
export const kFirstLaunch = ['/Canvas/Intro/Skip', '/Canvas/Menu/Tutorial/Skip'];
export const kToMission1 = [
  '/Canvas/Menu/Home/Card/Play',
  '/Canvas/Menu/Play/Modes/Campaign',
  '/Canvas/Menu/Play/Missions/Mission1',
  '/Canvas/Menu/Loading/Start1',
];

export function check(condition, message) {
  if (!condition) throw new Error(message);
}

export async function open(t, site_url, query, before = null, viewport = undefined) {
  const game = await GamePage.open(t.context, site_url, query, before, viewport);
  t.pages.push(game);
  return game;
}

// No console error, uncaught exception or failed request.
export async function no_problems(game) {
  check(game.problems.length === 0, `the page reported: ${game.problems.slice(0, 3).join(' | ')}`);
}
