// Prints the benchmark figures, one "NAME VALUE UNIT" a line, after a line naming the
// architecture. The large block is 1 GiB, or 512 MiB where the address space is 32 bits.
#include "Bench.h"

#include <cstdio>

int main()
{
#ifdef _WIN64
    std::printf("arch x86_64\n");
    const size_t nLarge = size_t(1) << 30;
#else
    std::printf("arch i686\n");
    const size_t nLarge = size_t(512) << 20;
#endif
    bench::RunPaintBenchmarks(nLarge);
    bench::RunInputBenchmarks(nLarge);
    return 0;
}
