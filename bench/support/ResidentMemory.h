#pragma once

// How much memory this process holds in RAM now, as the kernel counts it (VmRSS).
class ResidentMemory {
public:
    static double mebibytes();
    // The most process `pid` has held in RAM since it started (VmHWM).
    static double peakMebibytes(long pid);
};
