// Fuzz target: the edit layer against a plain model, over scripts of edits, undos, redos,
// groups, save points, saves with their rebase and snapshots (see tests/core/EditScript.h).
#include "EditScript.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const core_tests::EditScriptResult result = core_tests::RunEditScript(data, size);
    if (!result.strError.empty())
        qfuzz::Fail("edit layer and model differ: " + result.strError);
    return 0;
}
