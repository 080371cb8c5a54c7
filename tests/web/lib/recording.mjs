// A session's recording as the page hands it out: a scripted-input file, one JSON action a line
// after a header of comments (scene, seed, frames and the command that replays it).

export function parse_recording(text) {
  const actions = [];
  const header = {};
  for (const line of text.split('\n')) {
    const trimmed = line.trim();
    if (!trimmed) continue;
    if (trimmed.startsWith('//')) {
      const head = /scene '([^']*)', seed (\d+), (\d+) frames/.exec(trimmed);
      if (head)
        Object.assign(header, { scene: head[1], seed: Number(head[2]), frames: Number(head[3]) });
      continue;
    }
    actions.push(JSON.parse(trimmed));
  }
  return { header, actions };
}

// The most fingers down at one time, as the replay sees them.
export function most_fingers_down(actions) {
  const down = new Set();
  let most = 0;
  for (const a of actions) {
    if (a.action === 'pointer_down') down.add(a.id);
    if (a.action === 'pointer_up') down.delete(a.id);
    most = Math.max(most, down.size);
  }
  return most;
}

// The text of the recording without the actions `drop` picks, everything else as it was.
export function without(text, drop) {
  return text
    .split('\n')
    .filter((line) => {
      const trimmed = line.trim();
      if (!trimmed || trimmed.startsWith('//')) return true;
      return !drop(JSON.parse(trimmed));
    })
    .join('\n');
}

// The two fingers of the flight, each { id, down, up }: the last two presses of the session and
// their lifts, the pad's (the left one) first.
export function flight_fingers(actions) {
  const presses = actions.filter((a) => a.action === 'pointer_down').slice(-2);
  if (presses.length < 2) return null;
  const [a, b] = presses.map((down) => ({
    id: down.id,
    down,
    up: actions.find((u) => u.action === 'pointer_up' && u.id === down.id && u.time >= down.time),
  }));
  return a.down.x <= b.down.x ? { pad: a, fire: b } : { pad: b, fire: a };
}

// The actions of one finger from its press on.
export const of_finger = (finger) => (a) => a.id === finger.id && a.time >= finger.down.time;

// The frames run before a step at this time plays (frame k starts at k/60 s).
export const frames_before = (action) => Math.round(action.time * 60);
