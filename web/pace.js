// A pace that a listener can follow: at most one thing said every
// `interval` milliseconds, however often there is something to say. What
// comes sooner waits for the interval's end, and what comes while it waits
// takes its place: only the latest is said, so that nothing queues, and
// each offer costs no more than keeping it. The clock (now, and timers) is
// the browser's unless another is given, as a test gives a virtual one.

const LISTENER_INTERVAL = 2000;  // ms, at the least, between two things said

const BROWSER_CLOCK = {
  now: () => performance.now(),
  setTimeout: (action, delay) => setTimeout(action, delay),
  clearTimeout: (timer) => clearTimeout(timer),
};

export class Pace {
  constructor(interval = LISTENER_INTERVAL, clock = BROWSER_CLOCK) {
    this.interval = interval;
    this.clock = clock;
    this.said = -Infinity;  // when the last thing was said
    this.waiting = null;    // what is to be said at the interval's end
    this.timer = null;
  }

  // Says it at once, where the interval since the last has passed, or at
  // its end, unless something else is offered before then.
  offer(say) {
    this.waiting = say;
    if (this.timer === null) {
      this.sayWhenDue();
    }
  }

  // Nothing waiting is said.
  cancel() {
    if (this.timer !== null) {
      this.clock.clearTimeout(this.timer);
    }
    this.timer = null;
    this.waiting = null;
  }

  // A timer may fire a little before its time by the clock's reckoning: it
  // is then set again for what is left.
  sayWhenDue() {
    const wait = this.said + this.interval - this.clock.now();
    if (wait > 0) {
      this.timer = this.clock.setTimeout(() => {
        this.timer = null;
        this.sayWhenDue();
      }, wait);
      return;
    }
    const say = this.waiting;
    this.waiting = null;
    this.said = this.clock.now();
    say();
  }
}
