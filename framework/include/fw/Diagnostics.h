#pragma once
// Counts of what the process holds, for leak checks in tests and benchmarks.

// GDI objects: GetGuiResources where the system counts them; where it answers 0 (Wine), the
// handles that GetObjectType still recognises.
int AfxGdiObjectCount();

// Bytes in busy blocks on every heap of the process.
long long AfxHeapBytesInUse();
