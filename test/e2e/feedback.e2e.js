// The button feedback in real Chromium: the audio graph behind each click
// sound (recorded from a real, instrumented AudioContext), ripples, the
// pressed look, pointer ripples and the reveal light. A small page of its own
// loads the built feedback.js and style.css, so these tests need no other
// part of the page.
import { expect, test } from '@playwright/test';

const FIXTURE = `<!doctype html>
<html>
<head>
<meta charset="utf-8">
<link rel="stylesheet" href="/style.css">
<style>
  :root { --accent-rgb: 0, 183, 255; }
  body { margin: 0; font: 16px sans-serif; }
  #pad { display: flex; gap: 6px; margin: 20px; padding: 10px; width: 320px; height: 100px; }
  #pad .key { width: 80px; height: 60px; border-radius: 12px; border: 0; padding: 0; }
  #tile { margin: 20px; width: 200px; height: 100px; }
</style>
</head>
<body>
<div id="pad">
  <button class="key" id="k7" data-kind="digit"><span class="fx"></span><span class="label">7</span></button>
  <button class="key" id="kplus" data-kind="op"><span class="fx"></span><span class="label">+</span></button>
  <button class="key" id="kA" data-kind="digit" disabled><span class="fx"></span>A</button>
</div>
<!-- an element without an effect layer, free of the real tiles' own box -->
<div class="plain" id="tile">42</div>
<button id="plain">plain</button>
<script src="/feedback.js"></script>
</body>
</html>`;

// Replaces AudioContext by a subclass of the real one that counts its
// instances, and records every node created, connection made, parameter
// scheduled and source started or stopped. The nodes stay real, so an
// invalid schedule (a ramp to zero, a negative time) still throws.
function instrumentAudio() {
  const log = { contexts: 0, nodes: [], connections: [], params: [], starts: [], stops: [] };
  const ids = new WeakMap();
  window.__audio = log;
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      log.contexts++;
    }
  };
  const creators = {
    createGain: 'gain',
    createOscillator: 'osc',
    createBiquadFilter: 'filter',
    createBufferSource: 'source',
  };
  for (const [method, kind] of Object.entries(creators)) {
    const create = BaseAudioContext.prototype[method];
    BaseAudioContext.prototype[method] = function (...args) {
      const node = create.apply(this, args);
      const id = `${kind}${log.nodes.length}`;
      ids.set(node, id);
      log.nodes.push({ id, kind, node });
      for (const name of ['frequency', 'gain', 'Q']) {
        if (node[name] instanceof AudioParam) ids.set(node[name], `${id}.${name}`);
      }
      return node;
    };
  }
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    const to = target instanceof AudioDestinationNode ? 'destination' : ids.get(target);
    log.connections.push({ from: ids.get(this), to });
    return connect.call(this, target, ...rest);
  };
  for (const method of [
    'setValueAtTime',
    'linearRampToValueAtTime',
    'exponentialRampToValueAtTime',
    'setTargetAtTime',
  ]) {
    const schedule = AudioParam.prototype[method];
    AudioParam.prototype[method] = function (value, time, ...rest) {
      log.params.push({ param: ids.get(this), method, value, time });
      return schedule.call(this, value, time, ...rest);
    };
  }
  const value = Object.getOwnPropertyDescriptor(AudioParam.prototype, 'value');
  Object.defineProperty(AudioParam.prototype, 'value', {
    ...value,
    set(v) {
      log.params.push({ param: ids.get(this), method: 'value', value: v });
      value.set.call(this, v);
    },
  });
  // Buffer sources bring their own start, with an offset and a duration.
  for (const { prototype } of [AudioScheduledSourceNode, AudioBufferSourceNode]) {
    for (const [method, list] of [
      ['start', 'starts'],
      ['stop', 'stops'],
    ]) {
      if (!Object.hasOwn(prototype, method)) continue;
      const original = prototype[method];
      prototype[method] = function (time = 0, ...rest) {
        log[list].push({ node: ids.get(this), time });
        return original.call(this, time, ...rest);
      };
    }
  }

  // The recorded graph as plain data, and a fresh record for the next sound.
  window.__audioGraph = () =>
    log.nodes.map(({ id, kind, node }) => {
      const buffer = node.buffer && {
        length: node.buffer.length,
        channels: node.buffer.numberOfChannels,
        sampleRate: node.buffer.sampleRate,
        samples: Array.from(node.buffer.getChannelData(0)),
      };
      return {
        id,
        kind,
        type: node.type,
        to: log.connections.filter((c) => c.from === id).map((c) => c.to),
        frequency: node.frequency?.value,
        Q: node.Q?.value,
        gain: node.gain?.value,
        schedule: Object.fromEntries(
          ['frequency', 'gain', 'Q'].map((name) => [
            name,
            log.params
              .filter((p) => p.param === `${id}.${name}`)
              .map(({ method, value: v, time }) => ({ method, value: v, time })),
          ]),
        ),
        start: log.starts.find((s) => s.node === id)?.time,
        stop: log.stops.find((s) => s.node === id)?.time,
        buffer,
      };
    });
  window.__audioReset = () => {
    for (const list of ['nodes', 'connections', 'params', 'starts', 'stops']) log[list] = [];
  };
}

async function openFixture(page, { before } = {}) {
  await page.route('**/feedback-fixture.html', (route) =>
    route.fulfill({ contentType: 'text/html', body: FIXTURE }),
  );
  await page.addInitScript(instrumentAudio);
  if (before) await page.addInitScript(before);
  await page.goto('/feedback-fixture.html');
  // the load event has passed: the bundle has run, or it is missing or broken
  expect(await page.evaluate(() => typeof globalThis.Feedback)).toBe('object');
}

// Timers and animation frames then run only when a test moves the clock.
async function installPausedClock(page) {
  await page.clock.install({ time: 0 });
  await openFixture(page);
  await page.clock.pauseAt(60_000);
}

/** Plays one kind and returns the graph it built. */
async function graphOf(page, kind) {
  return page.evaluate((k) => {
    window.__audioReset();
    Feedback.play(k);
    return window.__audioGraph();
  }, kind);
}

/** The starting frequency of the first tone that `action` sounds, or none. */
async function firstToneOf(page, action) {
  await page.evaluate(() => window.__audioReset());
  await action();
  return page.evaluate(
    () => window.__audioGraph().find((n) => n.kind === 'osc')?.schedule.frequency[0].value,
  );
}

const VOICE_CASES = [
  { kind: 'digit', tones: [1250], d: 0.045, n: 0.5 },
  { kind: 'op', tones: [880], d: 0.055, n: 0.45 },
  { kind: 'fn', tones: [1050], d: 0.04, n: 0.4 },
  { kind: 'equals', tones: [660, 990, 1320], d: 0.16, n: 0.35 },
  { kind: 'clear', tones: [520], glides: [312], d: 0.09, n: 0.5 },
  { kind: 'error', tones: [220], glides: [176], d: 0.18, n: 0.2 },
  { kind: 'soft', tones: [1500], d: 0.03, n: 0.3 },
  { kind: 'no-such-kind', tones: [1250], d: 0.045, n: 0.5 },
];

function closeTo(actual, expected) {
  expect(actual).toBeCloseTo(expected, 6);
}

function expectEvents(actual, expected) {
  expect(actual.map((e) => e.method)).toEqual(expected.map((e) => e.method));
  actual.forEach((event, i) => {
    closeTo(event.value, expected[i].value);
    if (expected[i].time !== undefined) closeTo(event.time, expected[i].time);
  });
}

test.describe('click sounds', () => {
  test.beforeEach(({ page }) => openFixture(page));

  for (const voice of VOICE_CASES) {
    test(`"${voice.kind}" builds its tones and click transient`, async ({ page }) => {
      await page.evaluate(() => (Feedback.cfg.volume = 0.8));
      const graph = await graphOf(page, voice.kind);
      const byId = Object.fromEntries(graph.map((n) => [n.id, n]));
      // master, a gain per tone, and source → band-pass → gain for the click
      expect(graph).toHaveLength(1 + 2 * voice.tones.length + 3);

      const masters = graph.filter((n) => n.to.includes('destination'));
      expect(masters).toHaveLength(1);
      const master = masters[0];
      expectEvents(master.schedule.gain, [{ method: 'value', value: 0.4 }]);

      const source = graph.find((n) => n.kind === 'source');
      const t = source.start;
      expect(source.buffer.channels).toBe(1);
      expect(source.buffer.length).toBe(Math.floor(source.buffer.sampleRate * 0.012));
      const filter = byId[source.to[0]];
      expect(filter).toMatchObject({ kind: 'filter', type: 'bandpass', frequency: 3800 });
      expect(filter.Q).toBeCloseTo(0.8, 5);
      const clickGain = byId[filter.to[0]];
      expect(clickGain.gain).toBeCloseTo(voice.n, 5);
      expect(clickGain.to).toEqual([master.id]);

      const oscillators = graph.filter((n) => n.kind === 'osc');
      expect(oscillators.map((o) => o.type)).toEqual(
        voice.tones.map((_, i) => (i === 0 ? 'triangle' : 'sine')),
      );
      oscillators.forEach((osc, i) => {
        const s = t + 0.035 * i;
        const glide = voice.glides?.[i];
        expectEvents(osc.schedule.frequency, [
          { method: 'setValueAtTime', value: voice.tones[i], time: s },
          ...(glide
            ? [{ method: 'exponentialRampToValueAtTime', value: glide, time: t + voice.d }]
            : []),
        ]);
        const peak = i === 0 ? 0.6 : 0.35;
        const toneGain = byId[osc.to[0]];
        expectEvents(toneGain.schedule.gain, [
          { method: 'setValueAtTime', value: 0.0001, time: s },
          { method: 'exponentialRampToValueAtTime', value: peak, time: s + 0.004 },
          { method: 'exponentialRampToValueAtTime', value: 0.0001, time: s + voice.d },
        ]);
        expect(toneGain.to).toEqual([master.id]);
        closeTo(osc.start, s);
        closeTo(osc.stop, s + voice.d + 0.02);
      });
    });
  }

  test('the click transient is noise under a cubic decay', async ({ page }) => {
    const graph = await graphOf(page, 'digit');
    const { samples } = graph.find((n) => n.kind === 'source').buffer;
    const length = samples.length;
    samples.forEach((x, i) =>
      expect(Math.abs(x)).toBeLessThanOrEqual((1 - i / length) ** 3 + 1e-6),
    );
    const head = samples.slice(0, length / 4);
    expect(Math.max(...head)).toBeGreaterThan(0.05);
    expect(Math.min(...head)).toBeLessThan(-0.05);
  });

  test('no audio context exists while the sound is off or the volume is 0', async ({ page }) => {
    const contexts = await page.evaluate(() => {
      const key = document.getElementById('k7');
      const counts = [window.__audio.contexts];
      Feedback.cfg.sound = false;
      Feedback.play('equals');
      Feedback.press(key, 'digit');
      counts.push(window.__audio.contexts);
      Feedback.cfg.sound = true;
      for (const volume of [0, -0.5, NaN]) {
        Feedback.cfg.volume = volume;
        Feedback.play('error');
      }
      counts.push(window.__audio.contexts);
      Feedback.cfg.volume = 0.35;
      Feedback.play('digit');
      Feedback.play('equals');
      counts.push(window.__audio.contexts);
      return counts;
    });
    // created by the first audible sound and then kept
    expect(contexts).toEqual([0, 0, 0, 1]);
  });
});

test.describe('without Web Audio', () => {
  const SETUPS = {
    'no AudioContext at all': () => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    },
    'an AudioContext that cannot be created': () => {
      window.AudioContext = class {
        constructor() {
          throw new Error('no audio device');
        }
      };
    },
  };
  for (const [name, before] of Object.entries(SETUPS)) {
    test(`${name}: sounds are skipped, the rest still works`, async ({ page }) => {
      await openFixture(page, { before });
      const outcome = await page.evaluate(() => {
        const key = document.getElementById('k7');
        Feedback.play('equals');
        Feedback.press(key, 'digit');
        Feedback.press(null, 'clear');
        return {
          pressed: key.classList.contains('pressed'),
          dots: key.querySelectorAll('.fx > .ripple-dot').length,
        };
      });
      expect(outcome).toEqual({ pressed: true, dots: 1 });
    });
  }
});

test.describe('ripples', () => {
  test.beforeEach(({ page }) => openFixture(page));

  /** Runs ripple(…) on the element with that id and measures the dot. */
  function rippleOn(page, id, at) {
    return page.evaluate(
      ({ id, at }) => {
        const el = document.getElementById(id);
        Feedback.ripple(el, ...(at ?? []));
        const dot = el.querySelector('.ripple-dot');
        const rect = el.getBoundingClientRect();
        const spot = dot.getBoundingClientRect();
        const px = (name) => parseFloat(dot.style[name]);
        return {
          holder: dot.parentElement === el ? 'element' : dot.parentElement.className,
          rect: { width: rect.width, height: rect.height },
          size: [px('width'), px('height')],
          centre: [px('left') + px('width') / 2, px('top') + px('height') / 2],
          // where the dot really is: its layer must be placed over the element
          onScreen: [
            (spot.left + spot.right) / 2 - rect.left,
            (spot.top + spot.bottom) / 2 - rect.top,
          ],
          hostStyle: {
            position: getComputedStyle(dot.parentElement).position,
            overflow: getComputedStyle(dot.parentElement).overflow,
          },
          animation: getComputedStyle(dot).animationDuration,
        };
      },
      { id, at },
    );
  }

  test("a key's ripple lands in its effect layer, centred, and leaves after its animation", async ({
    page,
  }) => {
    const dot = await rippleOn(page, 'k7');
    expect(dot.holder).toBe('fx');
    const side = Math.max(dot.rect.width, dot.rect.height) * 2.4;
    expect(dot.size).toEqual([side, side]);
    expect(dot.centre).toEqual([dot.rect.width / 2, dot.rect.height / 2]);
    dot.onScreen.forEach((v, i) => expect(v).toBeCloseTo(dot.centre[i], 1));
    expect(dot.animation).toBe('0.55s');
    await expect(page.locator('#k7 .ripple-dot')).toHaveCount(0);
  });

  test('an element without an effect layer holds the ripple itself, clipped', async ({ page }) => {
    const dot = await rippleOn(page, 'tile', [10, 20]);
    expect(dot.holder).toBe('element');
    expect(dot.centre).toEqual([10, 20]);
    dot.onScreen.forEach((v, i) => expect(v).toBeCloseTo(dot.centre[i], 1));
    expect(dot.size[0]).toBeCloseTo(200 * 2.4, 6);
    expect(dot.hostStyle).toEqual({ position: 'relative', overflow: 'hidden' });
    await expect(page.locator('#tile .ripple-dot')).toHaveCount(0);
    // the mark that placed and clipped the dot leaves with it
    await expect(page.locator('#tile')).not.toHaveClass(/ripple-host/);
    expect(await page.locator('#tile').evaluate((el) => getComputedStyle(el).overflow)).toBe(
      'visible',
    );
  });

  test('an element stays marked while it holds a dot; new content ends the mark', async ({
    page,
  }) => {
    const marks = await page.evaluate(async () => {
      const tile = document.getElementById('tile');
      const marked = () => tile.classList.contains('ripple-host');
      const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
      Feedback.ripple(tile, 1, 1);
      Feedback.ripple(tile, 2, 2);
      const [first, second] = tile.querySelectorAll('.ripple-dot');
      const seen = [marked()];
      first.dispatchEvent(new AnimationEvent('animationend'));
      await frame();
      seen.push(marked());
      second.dispatchEvent(new AnimationEvent('animationend'));
      await frame();
      seen.push(marked());
      Feedback.ripple(tile);
      tile.textContent = '43'; // before the dot's animation even starts
      await frame();
      seen.push(marked());
      return seen;
    });
    expect(marks).toEqual([true, true, false, false]);
  });

  test('positions and sizes are turned into page pixels by the CSS zoom', async ({ page }) => {
    await page.evaluate(() => (window.App = { cssZoom: 2 }));
    const dot = await rippleOn(page, 'tile', [10, 20]);
    expect(dot.centre).toEqual([5, 10]);
    expect(dot.size[0]).toBeCloseTo(100 * 2.4, 6);
  });

  const NO_RIPPLE = {
    'the ripple setting is off': () => (Feedback.cfg.ripple = false),
    'animations are off': () => document.documentElement.classList.add('no-anim'),
  };
  for (const [name, setup] of Object.entries(NO_RIPPLE)) {
    test(`no ripple stays while ${name}`, async ({ page }) => {
      await page.evaluate(setup);
      const dots = await page.evaluate(() => {
        const key = document.getElementById('k7');
        Feedback.ripple(key);
        Feedback.ripple(document.getElementById('tile'), 4, 4);
        Feedback.press(key, 'digit');
        return document.querySelectorAll('.ripple-dot').length;
      });
      expect(dots).toBe(0);
    });
  }

  test('switching animations off ends a running ripple at once', async ({ page }) => {
    const counts = await page.evaluate(async () => {
      Feedback.ripple(document.getElementById('k7'));
      const running = document.querySelectorAll('.ripple-dot').length;
      document.documentElement.classList.add('no-anim');
      // well before the ripple's own 0.55 s are over
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      return [running, document.querySelectorAll('.ripple-dot').length];
    });
    expect(counts).toEqual([1, 0]);
  });

  test('a missing element is no fault', async ({ page }) => {
    const tone = await firstToneOf(page, () =>
      page.evaluate(() => {
        Feedback.ripple(null);
        Feedback.press(undefined, 'op');
      }),
    );
    expect(tone).toBe(880);
  });
});

// Notes each ripple as it is added: a dot lives only 0.55 s, shorter than a
// round trip to the page may take on a busy machine.
function recordDots() {
  window.__dots = [];
  const px = (dot, name) => parseFloat(dot.style[name]);
  new MutationObserver((records) => {
    for (const dot of records.flatMap((r) => [...r.addedNodes])) {
      if (!dot.classList?.contains('ripple-dot')) continue;
      const layer = dot.parentElement.classList.contains('fx');
      window.__dots.push({
        on: (layer ? dot.parentElement.parentElement : dot.parentElement).id,
        layer,
        centre: [px(dot, 'left') + px(dot, 'width') / 2, px(dot, 'top') + px(dot, 'height') / 2],
      });
    }
  }).observe(document.body, { childList: true, subtree: true });
}

test.describe('pointer ripples', () => {
  test.beforeEach(async ({ page }) => {
    await openFixture(page);
    await page.evaluate(recordDots);
    await page.evaluate(() =>
      Feedback.attachRipple(document, '.key, .plain', (el) => el.dataset.kind),
    );
  });

  /** Clicks at (dx, dy) from the top left corner of the target. */
  async function clickOn(page, selector, [dx, dy], button = 'left') {
    const box = await page.locator(selector).boundingBox();
    const tone = await firstToneOf(page, () =>
      page.mouse.click(box.x + dx, box.y + dy, { button }),
    );
    return { tone, dots: await page.evaluate(() => window.__dots) };
  }

  const PRESSES = [
    {
      name: 'a primary press on a key ripples in its effect layer at the pointer and plays its kind',
      target: '#kplus',
      at: [15, 10],
      tone: 880,
      dot: { on: 'kplus', layer: true, centre: [15, 10] },
    },
    {
      name: 'a press on the label inside a key counts for the key',
      target: '#k7 .label',
      at: [2, 2],
      tone: 1250,
      dot: { on: 'k7', layer: true },
    },
    {
      name: 'an element without a kind or an effect layer plays soft and holds the ripple',
      target: '#tile',
      at: [5, 7],
      tone: 1500,
      dot: { on: 'tile', layer: false, centre: [5, 7] },
    },
  ];
  for (const { name, target, at, tone, dot } of PRESSES) {
    test(name, async ({ page }) => {
      const outcome = await clickOn(page, target, at);
      expect(outcome.tone).toBe(tone);
      expect(outcome.dots).toHaveLength(1);
      expect(outcome.dots[0]).toMatchObject(dot);
    });
  }

  const IGNORED = [
    { name: 'a right-button press', target: '#k7', button: 'right' },
    { name: 'a middle-button press', target: '#k7', button: 'middle' },
    { name: 'a press on a disabled key', target: '#kA', button: 'left' },
    { name: 'a press outside the selector', target: '#plain', button: 'left' },
  ];
  for (const { name, target, button } of IGNORED) {
    test(`${name} gives neither ripple nor sound`, async ({ page }) => {
      expect(await clickOn(page, target, [5, 5], button)).toEqual({ tone: undefined, dots: [] });
    });
  }
});

test.describe('one sound per press', () => {
  const KIND_OF_PITCH = { 1250: 'digit', 880: 'op', 1050: 'fn', 520: 'clear', 1500: 'soft' };

  // Buttons watched by the pointer ripple whose clicks ask for sounds of
  // their own: none, one, two, or one after an asynchronous step.
  function addButtons() {
    const handlers = {
      silent: () => {},
      fn: () => Feedback.play('fn'),
      twice: () => {
        Feedback.play('clear');
        Feedback.play('op');
      },
      later: () => {
        const playSound = Feedback.soundLater('soft');
        setTimeout(playSound, 20);
      },
    };
    for (const [id, handler] of Object.entries(handlers)) {
      const button = document.createElement('button');
      button.id = id;
      button.className = 'btn';
      button.textContent = id;
      button.style.cssText = 'display:block;margin:10px;width:120px;height:40px';
      button.addEventListener('click', handler);
      document.body.append(button);
    }
    Feedback.attachRipple(document, '.btn');
  }

  /** The sounds played during `action` and the 100 ms after it, by kind. */
  async function soundsOf(page, action) {
    await page.evaluate(() => window.__audioReset());
    await action();
    await page.waitForTimeout(100);
    return page.evaluate(
      (kinds) =>
        window
          .__audioGraph()
          .filter((n) => n.kind === 'osc' && n.type === 'triangle')
          .map((n) => kinds[n.schedule.frequency[0].value]),
      KIND_OF_PITCH,
    );
  }

  test.beforeEach(async ({ page }) => {
    await openFixture(page);
    await page.evaluate(addButtons);
  });

  const CASES = [
    ['a click that plays nothing sounds the default voice', 'silent', ['soft']],
    ['a click that plays its own voice sounds only that', 'fn', ['fn']],
    ['a click that asks for two sounds plays the first', 'twice', ['clear']],
    ['a sound after an asynchronous step is the only one', 'later', ['soft']],
  ];
  for (const [name, id, sounds] of CASES) {
    test(name, async ({ page }) => {
      expect(await soundsOf(page, () => page.locator(`#${id}`).click())).toEqual(sounds);
    });
  }

  test('a press released elsewhere makes no sound; a keyboard click its own', async ({ page }) => {
    const box = await page.locator('#fn').boundingBox();
    const released = await soundsOf(page, async () => {
      await page.mouse.move(box.x + 5, box.y + 5);
      await page.mouse.down();
      await page.mouse.move(box.x + 5, box.y + 200);
      await page.mouse.up();
    });
    expect(released).toEqual([]);
    await page.locator('#fn').focus();
    expect(await soundsOf(page, () => page.keyboard.press('Enter'))).toEqual(['fn']);
    expect(await soundsOf(page, () => page.locator('#later').click())).toEqual(['soft']);
  });
});

test.describe('pressed look', () => {
  test('two presses 100 ms apart keep the key pressed until 130 ms after the second', async ({
    page,
  }) => {
    await installPausedClock(page);
    const key = page.locator('#k7');
    // the number of ripples in the key's effect layer right after the press
    const pressKey = () =>
      page.evaluate(() => {
        const k7 = document.getElementById('k7');
        Feedback.press(k7, 'digit');
        return k7.querySelectorAll('.fx > .ripple-dot').length;
      });

    expect(await pressKey()).toBe(1);
    await expect(key).toHaveClass(/\bpressed\b/);
    await page.clock.runFor(100);
    await pressKey();
    await page.clock.runFor(129);
    await expect(key).toHaveClass(/\bpressed\b/);
    await page.clock.runFor(2);
    await expect(key).not.toHaveClass(/\bpressed\b/);
  });

  test('presses at typing speed snap into and out of the look; a lone press eases', async ({
    page,
  }) => {
    await installPausedClock(page);
    const PRESSED = 'matrix(0.93, 0, 0, 0.93, 0, 0)';
    const REST = 'matrix(1, 0, 0, 1, 0, 0)';
    // the size of a key's face now, and right after a press (a transition
    // starts from where the face was)
    const face = (id) =>
      page.evaluate(
        (id) => getComputedStyle(document.getElementById(id), '::before').transform,
        id,
      );
    const pressKey = (id) =>
      page.evaluate((id) => {
        const key = document.getElementById(id);
        Feedback.press(key, 'digit');
        return getComputedStyle(key, '::before').transform;
      }, id);

    expect(await pressKey('k7')).toBe(REST);
    await page.clock.runFor(40);
    expect(await pressKey('kplus')).toBe(PRESSED);
    // 7 is released while the typing goes on
    await page.clock.runFor(91);
    await expect(page.locator('#k7')).not.toHaveClass(/\bpressed\b/);
    expect(await face('k7')).toBe(REST);

    await page.clock.runFor(500);
    expect(await pressKey('k7')).toBe(REST);
  });

  test("typed at speed, only the latest press's ripple spreads", async ({ page }) => {
    await installPausedClock(page);
    // ripples that outlast the test, however slow the machine
    await page.addStyleTag({ content: '.ripple-dot { animation-duration: 600s !important; }' });
    const press = (id) =>
      page.evaluate((id) => Feedback.press(document.getElementById(id), 'digit'), id);
    const dots = () =>
      page.evaluate(() =>
        ['k7', 'kplus'].map((id) => document.querySelectorAll(`#${id} .ripple-dot`).length),
      );

    await press('k7');
    await page.clock.runFor(40);
    await press('kplus');
    expect(await dots()).toEqual([0, 1]);

    await page.clock.runFor(1000);
    await press('k7');
    expect(await dots()).toEqual([1, 1]);
  });

  test('each key keeps its own timer', async ({ page }) => {
    await installPausedClock(page);
    await page.evaluate(() => Feedback.press(document.getElementById('k7'), 'digit'));
    await page.clock.runFor(100);
    await page.evaluate(() => Feedback.press(document.getElementById('kplus'), 'op'));
    await page.clock.runFor(31);
    await expect(page.locator('#k7')).not.toHaveClass(/\bpressed\b/);
    await expect(page.locator('#kplus')).toHaveClass(/\bpressed\b/);
  });
});

test.describe('reveal light', () => {
  test.beforeEach(async ({ page }) => {
    await installPausedClock(page);
    await page.evaluate(() => {
      const request = window.requestAnimationFrame;
      window.__frames = 0;
      window.requestAnimationFrame = (callback) => {
        window.__frames++;
        return request(callback);
      };
      Feedback.attachReveal(document.getElementById('pad'), '.key');
    });
  });

  /** --mx/--my of every key, with the position each should show for (x, y). */
  function reveal(page, x, y) {
    return page.evaluate(
      ({ x, y }) =>
        [...document.querySelectorAll('#pad .key')].map((key) => {
          const rect = key.getBoundingClientRect();
          const zoom = window.App?.cssZoom ?? 1;
          return {
            shown: [key.style.getPropertyValue('--mx'), key.style.getPropertyValue('--my')],
            expected: [`${(x - rect.left) / zoom}px`, `${(y - rect.top) / zoom}px`],
          };
        }),
      { x, y },
    );
  }

  async function frames(page) {
    return page.evaluate(() => window.__frames);
  }

  test('pointer moves update every key once per frame, from the latest move', async ({ page }) => {
    const pad = await page.locator('#pad').boundingBox();
    await page.mouse.move(pad.x + 5, pad.y + 5);
    await page.mouse.move(pad.x + 40, pad.y + 30);
    await page.mouse.move(pad.x + 150, pad.y + 50);
    expect(await frames(page)).toBe(1);
    const before = await reveal(page, 0, 0);
    expect(before.every((k) => k.shown.join('') === '')).toBe(true);

    await page.clock.runFor(20);
    const after = await reveal(page, pad.x + 150, pad.y + 50);
    expect(after).toHaveLength(3);
    for (const key of after) expect(key.shown).toEqual(key.expected);

    await page.mouse.move(pad.x + 160, pad.y + 60);
    expect(await frames(page)).toBe(2);
  });

  test('positions are in page pixels under the CSS zoom', async ({ page }) => {
    await page.evaluate(() => (window.App = { cssZoom: 2 }));
    const pad = await page.locator('#pad').boundingBox();
    await page.mouse.move(pad.x + 100, pad.y + 40);
    await page.clock.runFor(20);
    for (const key of await reveal(page, pad.x + 100, pad.y + 40)) {
      expect(key.shown).toEqual(key.expected);
    }
  });

  test('only keys the light can reach are marked, and none once the pointer leaves', async ({
    page,
  }) => {
    const pad = await page.locator('#pad').boundingBox();
    const marked = () =>
      page.evaluate(() =>
        [...document.querySelectorAll('#pad .in-reach')].map((key) => key.id).join(' '),
      );
    // over the middle of 7: + is 46 px away, A 132 px
    await page.mouse.move(pad.x + 50, pad.y + 40);
    await page.clock.runFor(20);
    expect(await marked()).toBe('k7 kplus');
    // under A, 35 px below the keys: 7 is out of reach
    await page.mouse.move(pad.x + 222, pad.y + 105);
    await page.clock.runFor(20);
    expect(await marked()).toBe('kplus kA');
    await page.mouse.move(pad.x + pad.width + 50, pad.y + pad.height + 50);
    expect(await marked()).toBe('');
  });

  test('leaving the container puts the light far away, even with a frame pending', async ({
    page,
  }) => {
    const pad = await page.locator('#pad').boundingBox();
    await page.mouse.move(pad.x + 50, pad.y + 50);
    await page.clock.runFor(20);
    await page.mouse.move(pad.x + 60, pad.y + 50);
    await page.mouse.move(pad.x + pad.width + 50, pad.y + pad.height + 50);
    for (const key of await reveal(page, 0, 0)) expect(key.shown).toEqual(['-200px', '-200px']);
    await page.clock.runFor(20);
    for (const key of await reveal(page, 0, 0)) expect(key.shown).toEqual(['-200px', '-200px']);
  });

  test('with the ripple setting off, moves leave the keys alone', async ({ page }) => {
    await page.evaluate(() => (Feedback.cfg.ripple = false));
    const pad = await page.locator('#pad').boundingBox();
    await page.mouse.move(pad.x + 50, pad.y + 50);
    await page.clock.runFor(20);
    for (const key of await reveal(page, 0, 0)) expect(key.shown).toEqual(['', '']);
  });
});
