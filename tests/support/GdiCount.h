#pragma once
#include <windows.h>

namespace testing_support {

// The GDI objects this process holds: GetGuiResources where the system counts them; where it
// answers 0 (Wine), the handles that GetObjectType still recognises.
int LiveGdiObjects();

}  // namespace testing_support
