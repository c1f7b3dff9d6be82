// Commands that change the stand-in's faults while it runs: the service program reads them one a line
// (from its standard input with --commands), so an end-to-end run can walk through many faults against
// one program run.
#pragma once

#include "standinservice.h"

#include <string>

// Carries out one line on Service:
//   fault PATH KIND [CODE [MESSAGE...]]   KIND: error, notjson, html, 500, empty, stall, close
//   clear [PATH]                          every fault, or the one of PATH
// PATH is the whole path ("/api/1.0/get_documents") or "*" for every path. Empty lines and lines starting
// with "#" do nothing. Gives false with Error set for a line it cannot read (the service stays as it was).
bool RunFaultCommand(StandinService& Service, const std::string& Line, std::string* Error = nullptr);
