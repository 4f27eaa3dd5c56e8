// Prints the benchmark figures, one "NAME VALUE UNIT" a line, after a line naming the
// architecture. The large block is 1 GiB, or 512 MiB where the address space is 32 bits.
//   quadrille_bench [open|paint|input|stats|find]   one group only; all of them without an argument
#include "Bench.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
#ifdef _WIN64
    std::printf("arch x86_64\n");
    const size_t nLarge = size_t(1) << 30;
#else
    std::printf("arch i686\n");
    const size_t nLarge = size_t(512) << 20;
#endif
    const char* pszOnly = argc > 1 ? argv[1] : nullptr;
    auto wanted = [pszOnly](const char* pszGroup) { return !pszOnly || std::strcmp(pszOnly, pszGroup) == 0; };
    if (wanted("open"))
        bench::RunOpenBenchmarks(nLarge);  // first: it measures the process's peak memory
    if (wanted("paint"))
        bench::RunPaintBenchmarks(nLarge);
    if (wanted("input"))
        bench::RunInputBenchmarks(nLarge);
    if (wanted("stats"))
        bench::RunStatisticsBenchmarks(nLarge);
    if (wanted("find"))
        bench::RunFindBenchmarks(nLarge);
    return 0;
}
