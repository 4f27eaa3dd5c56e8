// Prints the benchmark figures, one "NAME VALUE UNIT" a line, after a line naming the
// architecture. The large block is 1 GiB, or 512 MiB where the address space is 32 bits.
//   quadrille_bench [GROUP...]   the groups named (open, paint, input, stats, find, compare); all without one
#include "Bench.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {
struct Group {
    const char* pszName;
    void (*fnRun)(bench::CBenchData&);
};
// In the order they run: open first, as it measures the process's peak memory.
const Group kGroups[] = {
    { "open", bench::RunOpenBenchmarks },
    { "paint", bench::RunPaintBenchmarks },
    { "input", bench::RunInputBenchmarks },
    { "stats", bench::RunStatisticsBenchmarks },
    { "find", bench::RunFindBenchmarks },
    { "compare", bench::RunCompareBenchmarks },
};

bool IsGroup(const char* pszName)
{
    return std::any_of(std::begin(kGroups), std::end(kGroups),
                       [pszName](const Group& group) { return std::strcmp(group.pszName, pszName) == 0; });
}
}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (!IsGroup(argv[i])) {
            std::fprintf(stderr, "quadrille_bench: unknown group \"%s\" (open, paint, input, stats, find or compare)\n", argv[i]);
            return 2;
        }
    }
#ifdef _WIN64
    std::printf("arch x86_64\n");
    bench::CBenchData data(size_t(1) << 30);
#else
    std::printf("arch i686\n");
    bench::CBenchData data(size_t(512) << 20);
#endif
    for (const Group& group : kGroups) {
        const bool bWanted = argc == 1 || std::any_of(argv + 1, argv + argc, [&group](const char* pszArg) {
                                 return std::strcmp(pszArg, group.pszName) == 0;
                             });
        if (bWanted)
            group.fnRun(data);
    }
    return 0;
}
