// What an action's handler tells the dispatcher besides an outcome word
// ("clear", "equals", "unchanged" or nothing): the dispatcher turns each
// into the outcome its caller sees and the redraw that ends the action.

/** Refused: the record is put back as it was, nothing is redrawn; outcome "error". */
export const REFUSED = Symbol('refused');

/** Equals failed: the error kind is set, the display shakes; outcome "error". */
export const FAILED = Symbol('failed');

/** A finished calculation came back (history recall): redrawn with the commit effect. */
export const COMMITTED = Symbol('committed');

/**
 * The action changed what the lists show, or nothing, and left the input as
 * it was: nothing is redrawn (the lists redraw themselves); no outcome word.
 */
export const DISPLAY_KEPT = Symbol('display kept');

/** Nothing to do (the base chosen is the input base already): nothing redrawn. */
export const UNCHANGED = 'unchanged';
