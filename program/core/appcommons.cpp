// Application object and message boxes.
