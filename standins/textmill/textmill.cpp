// Stand-in of the textmill library.
