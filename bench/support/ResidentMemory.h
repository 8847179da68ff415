#pragma once

// How much memory this process holds in RAM now, as the kernel counts it (VmRSS).
class ResidentMemory {
public:
    static double mebibytes();
};
