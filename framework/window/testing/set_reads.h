#pragma once

#include <cstdint>
#include <functional>

class cParams;

// What a read of a plug-in's set costs its device: every read is a transaction on a slow line.
namespace frame_testing {

// The distinct properties a read of the set asks its device for: those of the parameters that
// read their own property and those of the mirrors, each once however many take parts of it.
int64_t PropertiesTheSetReads(const cParams& set);

// Starts the plug-in to configure its device (`start`), then reads the set again as the Read
// command does: each asks the device answering for every property the set reads once, and
// neither writes any. The start also reads, once each, the properties the device layer reads
// only to declare the set (`read_to_declare` of them: a panel type its lists are made from).
void ExpectEachPropertyReadOnce(const std::function<void()>& start, int64_t read_to_declare = 0);

}  // namespace frame_testing
