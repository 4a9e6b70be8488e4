#pragma once

#include <memory>
#include <string>
#include <vector>

// A list of texts as the INI library hands it out: cached lists are shared, not copied, so the
// same object comes back for the same question while the cache holds it. A null reference is
// "no collection at all", which some queries answer on purpose.
using TextList = std::vector<std::string>;
using TextListRef = std::shared_ptr<const TextList>;
