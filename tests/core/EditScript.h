#pragma once
// Runs a script of bytes against an edit layer and a plain model of it (the bytes, where each
// came from, and every state of the history), and checks after each step that the layer's
// bytes, references, size, modified state and undo and redo agree with the model, that each
// change tells the bytes it replaced, and that its snapshots keep their bytes. The seeded
// random run and the fuzz target share it, so that whatever the fuzzer finds becomes an
// ordinary test case.
//
// The script: a first byte gives the base's size; then each step is a byte that picks the
// operation (overwrite, insert, erase, undo, redo, group begin and end, save point, a save
// with its rebase, a snapshot, a bad request) followed by its arguments.
#include <cstddef>
#include <cstdint>
#include <string>

namespace core_tests {

struct EditScriptResult {
    std::size_t nSteps;    // steps run before the script ended or went wrong
    std::string strError;  // what differed first; empty when everything agreed
};

EditScriptResult RunEditScript(const std::uint8_t* pScript, std::size_t nSize);

}  // namespace core_tests
