// The demo data: accounts, search profiles of Polish offers and results spread over the last days before
// Now, a clipboard with notes and an update notice. The same Now always gives the same data.
#pragma once

#include "servicedata.h"

#include <cstdint>

// Login and password of the demo account.
inline constexpr const char* DemoLogin = "demo";
inline constexpr const char* DemoPassword = "demo";

void LoadDemoData(ServiceData& Data, int64_t Now);

// Publishes one more demo offer dated Now, as the service does when a new notice comes in: the N-th call
// (Sequence counts from 0) repeats a demo offer of the demo account under a new id. Gives the new id.
uint32_t PublishDemoOffer(ServiceData& Data, int64_t Now, uint32_t Sequence);
