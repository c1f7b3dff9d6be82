// Scope guard of the wait cursor around slow actions.
#pragma once

// Shows the hourglass from construction to destruction, on every exit path. Guards nest: each one
// takes back exactly the cursor it put up.
class TWaitCursor {
public:
    TWaitCursor();
    virtual ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
