// The shared libraries are made of the engine archive; this unit is their anchor.
