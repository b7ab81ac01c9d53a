// What the service's files share: the bounds of the request fields and the small helpers of the
// replies and of the administration changes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>
#include "Store.h"

namespace kvservice {

const size_t kMaxPassword = 64, kMaxText = 127, kMaxTitle = 255, kMaxBody = 4096;

long long Now();
bool IsValidCountry(const std::string& c);
std::string Join(const std::vector<std::string>& items, char sep);
// Commits an administration change; false with the store's message.
bool Done(Store& store, Store::Lock& lock, bool ran, std::string& error);

}  // namespace kvservice
