// The unit that the shared precompiled headers are built for; it has no code of its own.
