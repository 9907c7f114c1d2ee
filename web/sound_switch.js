// Sound, on or off, as the player chooses (the Sound button, and S on the
// board), kept for the next visit (kept_choice.js). Off until turned on,
// and then no audio is made at all: the voice (sound.js) and its audio
// context come the first time sound is on, and a browser starts audio only
// after a key or a press, so a choice kept from a visit before waits for
// the player's first one.

import {Board} from './board.js';
import {KeptChoice} from './kept_choice.js';
import {Voice} from './sound.js';

const SLEEP_AFTER = 100;  // ms after sound is turned off, its fade long done

export class SoundSwitch {
  // `button` shows whether sound is on (aria-pressed).
  constructor(button) {
    this.choice = new KeptChoice('life.sound', button);
    this.context = null;  // the audio context, once sound has been on
    this.voice = null;
    if (this.on) {
      const wake = () => this.on && this.wake();
      for (const gesture of ['keydown', 'pointerdown']) {
        document.addEventListener(gesture, wake, {capture: true, once: true});
      }
    }
  }

  get on() {
    return this.choice.on;
  }

  // On, or off: what a screen reader is told.
  toggle() {
    if (this.choice.toggle()) {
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
