// Holds the configuration defaults resource; no code of its own.
