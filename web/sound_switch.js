// Sound, on or off, as the player chooses (the Sound button, and S on the
// board), kept for the next visit where the browser keeps the page's
// storage. Off until turned on, and then no audio is made at all: the
// voice (sound.js) and its audio context come the first time sound is on,
// and a browser starts audio only after a key or a press, so a choice kept
// from a visit before waits for the player's first one.
'use strict';
/* global Board, Voice -- board.js's and sound.js's */
/* exported SoundSwitch -- page.js's */

const SOUND_KEPT = 'life.sound';  // the storage's key: "on" or "off"
const SLEEP_AFTER = 100;          // ms after sound is turned off, its fade long done

// The page's storage, or none where the browser keeps none (a page from a
// file, in some) or refuses it.
function pageStorage() {
  try {
    return window.localStorage ?? null;
  } catch {
    return null;
  }
}

class SoundSwitch {
  // `button` shows whether sound is on (aria-pressed).
  constructor(button, storage = pageStorage()) {
    this.button = button;
    this.storage = storage;
    this.context = null;  // the audio context, once sound has been on
    this.voice = null;
    this.on = this.kept() === 'on';
    this.show();
    if (this.on) {
      const wake = () => this.on && this.wake();
      for (const gesture of ['keydown', 'pointerdown']) {
        document.addEventListener(gesture, wake, {capture: true, once: true});
      }
    }
  }

  kept() {
    try {
      return this.storage?.getItem(SOUND_KEPT) ?? null;
    } catch {
      return null;
    }
  }

  keep() {
    try {
      this.storage?.setItem(SOUND_KEPT, this.on ? 'on' : 'off');
    } catch {
      // Not kept: this visit still has it.
    }
  }

  show() {
    this.button.setAttribute('aria-pressed', String(this.on));
  }

  // On, or off: what a screen reader is told.
  toggle() {
    this.on = !this.on;
    this.keep();
    this.show();
    if (this.on) {
      this.wake();
    } else {
      this.sleep();
    }
    return this.on ? 'Sound on' : 'Sound off';
  }

  wake() {
    if (this.context === null) {
      this.context = new AudioContext();
      this.voice = new Voice(this.context);
    }
    clearTimeout(this.sleeping);
    this.context.resume();
  }

  // Silent, faded, then the context suspended, which stops its work.
  sleep() {
    if (this.context === null) {
      return;
    }
    this.voice.hush();
    this.sleeping = setTimeout(() => this.context.suspend(), SLEEP_AFTER);
  }

  // A board drawn: its tone, where sound is on.
  board(drawing) {
    if (this.on && this.voice !== null) {
      this.voice.sound(new Board(drawing).population());
    }
  }
}
