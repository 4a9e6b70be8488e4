/*
 * Keeps each property's bytes, read whole in RAW, for one operation, keyed by network database and
 * row so that two handles of one property share an entry. OneReadPerProperty puts a KeptReads into
 * cParams only when none is active, so a nested scope reuses the outer store and only the scope
 * that made it takes it away.
 */
#include "framework/params/kept_reads.h"

#include "framework/params/cParams.h"
#include "framework/params/raw_format.h"
#include "platform/lns/value_format.h"

namespace {

std::vector<uint8_t> ReadFromDevice(lns::ConfigProperty& property) {
    RawFormat raw(property);
    return lns::ParseRaw(property.Value());
}

}  // namespace

KeptReads::Key KeptReads::KeyOf(const lns::ConfigProperty& property) {
    return {property.Db().get(), property.RowId()};
}

const std::vector<uint8_t>& KeptReads::Bytes(lns::ConfigProperty& property) {
    const Key key = KeyOf(property);
    // std::map nodes never move, so the reference handed back stays valid while later properties
    // are added.
    if (const auto found = bytes_.find(key); found != bytes_.end()) return found->second;
    // Kept only once the read succeeded: a refused read is asked again.
    return bytes_.emplace(key, ReadFromDevice(property)).first->second;
}

void KeptReads::Replace(const lns::ConfigProperty& property, std::vector<uint8_t> bytes) {
    bytes_.insert_or_assign(KeyOf(property), std::move(bytes));
}

void KeptReads::Forget(const lns::ConfigProperty& property) { bytes_.erase(KeyOf(property)); }

std::vector<uint8_t> PropertyBytes(lns::ConfigProperty& property, KeptReads* kept) {
    if (kept) return kept->Bytes(property);
    return ReadFromDevice(property);
}

cParams::OneReadPerProperty::OneReadPerProperty(cParams& params) : params_(params) {
    if (params_.kept_) return;
    own_ = std::make_unique<KeptReads>();
    params_.kept_ = own_.get();
}

cParams::OneReadPerProperty::~OneReadPerProperty() {
    if (own_) params_.kept_ = nullptr;
}
