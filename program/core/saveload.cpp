// Loading and saving the settings and the archive, and the shut-down saves.
