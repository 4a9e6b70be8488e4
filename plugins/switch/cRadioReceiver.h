#pragma once

#include <cstdint>
#include <memory>

#include "platform/automation/dispatch.h"

class VQ_IniFil;

// The rules of the radio receiver, answered from its function-profile table ("TLP.ini" in the
// table directory) and the table of radio sender types ("RcDevices.ini" beside the plug-in).
// Public, so that a client handed the object reaches its members by name; clients cannot
// create one. One object per configuration set, made only for a radio receiver; the owner sets
// FptIndex from the channel's FptIndex property before it asks anything that depends on it.
class cRadioReceiver : public automation::DispatchTable {
public:
    cRadioReceiver();
    ~cRadioReceiver() override;

    // True: the radio channels' profile lists also hold the expert-only profiles.
    bool ExpertMode = false;

    int32_t FptIndex() const { return fpt_index_; }
    void FptIndex(int32_t value) { fpt_index_ = value; }

    // The readers of the profile table and of the sender table.
    VQ_IniFil& ProfileTable() const { return *profiles_; }
    VQ_IniFil& SenderTable() const { return *senders_; }

private:
    int32_t fpt_index_ = 0;
    // Released in this order: the profile table, then the sender table.
    std::unique_ptr<VQ_IniFil> senders_;
    std::unique_ptr<VQ_IniFil> profiles_;
};
