// Fuzz target: the edit layer against a plain model, over scripts of edits, undos, redos,
// groups, save points, saves with their rebase and snapshots (see tests/core/EditScript.h).
#include "EditScript.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const core_tests::EditScriptResult result = core_tests::RunEditScript(data, size);
    if (!result.strError.empty()) {
        std::fprintf(stderr, "edit layer and model differ: %s\n", result.strError.c_str());
        std::abort();
    }
    return 0;
}
