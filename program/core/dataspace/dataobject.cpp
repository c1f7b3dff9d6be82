// Data objects and archive primitives.
