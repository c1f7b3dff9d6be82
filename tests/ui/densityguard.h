// Injects a screen density for the life of the guard.
#pragma once

#include "density.h"

class TDensityGuard {
public:
    explicit TDensityGuard(int PixelsPerInch) { SetPixelsPerInchOverride(PixelsPerInch); }
    ~TDensityGuard() { SetPixelsPerInchOverride(0); }
    TDensityGuard(const TDensityGuard&) = delete;
    TDensityGuard& operator=(const TDensityGuard&) = delete;
};
