// Stand-in of the pixmill library.
