// A run heard: each board drawn a tone whose pitch follows its count of
// cells alive, as an audio graph plays a series, so that a player who
// cannot see the board hears every generation, and the cycle a run falls
// into as a tune that repeats. The Web Audio API's own nodes: one voice, an
// oscillator through a gain, whose pitch and loudness glide from tone to
// tone, so that nothing clicks and nothing queues.

// The scale, fixed, so that a count always sounds the same, whatever the
// run: from one cell alive to a board full (20 by 60), four octaves, from
// A2 to A6, the pitch rising with the logarithm of the count. Equal ratios
// of counts are equal steps, as the ear hears pitch: the counts a run
// spends its time in (10 to 60) sound in the middle, 271 to 545 Hz, the
// register of a speaking voice, and neighbours among them are nearly two
// thirds of a semitone or more apart (20 and 22, 64.5 cents), where the
// ear tells a tenth.
const LOWEST = 110;  // Hz, one cell alive
const OCTAVES = 4;
const MOST = 20 * 60;  // cells alive on a full board

// The pitch of a count, in Hz; none for a board with no cell alive.
export function pitchOf(count) {
  return count > 0 ? LOWEST * 2 ** (OCTAVES * Math.log(Math.min(count, MOST)) / Math.log(MOST)) :
                     null;
}

const LOUDNESS = 0.2;  // of the tone, where 1 is as loud as the device plays
// The time constant, in seconds, of each glide of pitch or loudness: 92 %
// of the way within the quickest board's 10 ms, and never a step, which
// clicks.
const GLIDE = 0.004;
// Seconds a tone lasts where no board follows it: the slowest speed draws
// one every 200 ms, and the board drawn before a question, or the last, is
// heard at its pitch, but not held through what follows.
export const HELD = 0.25;

export class Voice {
  // The voice, silent, in an audio context: the page's, or one rendered
  // offline.
  constructor(context) {
    this.context = context;
    this.oscillator = context.createOscillator();
    // A triangle: a soft tone whose overtones carry its pitch on a phone's
    // small speaker, which plays little below 300 Hz.
    this.oscillator.type = 'triangle';
    this.oscillator.frequency.value = LOWEST;
    this.loudness = context.createGain();
    this.loudness.gain.value = 0;
    this.oscillator.connect(this.loudness).connect(context.destination);
    this.oscillator.start();
  }

  // The tone of a board from `at`, in the context's seconds, until the
  // next, or for HELD: its pitch, or silence for a board with no cell
  // alive. The tone before glides into it.
  sound(count, at = this.context.currentTime) {
    const pitch = pitchOf(count);
    const {gain} = this.loudness;
    gain.cancelScheduledValues(at);
    if (pitch === null) {
      gain.setTargetAtTime(0, at, GLIDE);
      return;
    }
    this.oscillator.frequency.setTargetAtTime(pitch, at, GLIDE);
    gain.setTargetAtTime(LOUDNESS, at, GLIDE);
    gain.setTargetAtTime(0, at + HELD, GLIDE);
  }

  // Silence from `at`, faded.
  hush(at = this.context.currentTime) {
    this.loudness.gain.cancelScheduledValues(at);
    this.loudness.gain.setTargetAtTime(0, at, GLIDE);
  }
}
