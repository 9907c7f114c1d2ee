// A choice of the player's, on or off, kept for the next visit where the
// browser keeps the page's storage, and shown by the button that makes it
// (aria-pressed). Off until turned on.

// The page's storage, or none where the browser keeps none (a page from a
// file, in some) or refuses it.
function pageStorage() {
  try {
    return window.localStorage ?? null;
  } catch {
    return null;
  }
}

export class KeptChoice {
  // `key` is the storage's, whose value is "on" or "off".
  constructor(key, button, storage = pageStorage()) {
    this.key = key;
    this.button = button;
    this.storage = storage;
    this.on = this.kept() === 'on';
    this.show();
  }

  kept() {
    try {
      return this.storage?.getItem(this.key) ?? null;
    } catch {
      return null;
    }
  }

  // The choice the other way, kept and shown: whether it is on now.
  toggle() {
    this.on = !this.on;
    try {
      this.storage?.setItem(this.key, this.on ? 'on' : 'off');
    } catch {
      // Not kept: this visit still has it.
    }
    this.show();
    return this.on;
  }

  show() {
    this.button.setAttribute('aria-pressed', String(this.on));
  }
}
