// The property every archive the program saves must have: it loads again, to the same content.
#pragma once

#include "fuzzsupport.h"
#include "localarchive.h"

#include <exception>

// Aborts (a finding) when Saved does not load, or loads to content that saves otherwise.
inline void CheckArchiveLoadsBack(const QByteArray& Saved) {
    Xovdataspace::TLocalArchive reloaded;
    try {
        reloaded.LoadFromBytes(Saved);
    } catch (const std::exception& e) {
        FuzzFailure("a saved archive does not load", e.what());
    }
    if (reloaded.SaveToBytes() != Saved)
        FuzzFailure("a saved archive loads to other content");
}
