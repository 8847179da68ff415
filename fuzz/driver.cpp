// One libFuzzer driver, built once per target: LUMEKO_FUZZ_TARGET names the FuzzTargets
// function it feeds.
#include "fuzz/targets/FuzzTargets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzTargets::prepare(&FuzzTargets::LUMEKO_FUZZ_TARGET == &FuzzTargets::cappedText);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzTargets::LUMEKO_FUZZ_TARGET(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
