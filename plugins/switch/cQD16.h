#pragma once

#include <cstdint>
#include <memory>

class VQ_IniFil;

// The rules of a channel of the multi-channel controller, answered from the controller module
// table ("QD16.ini" in the table directory). One object per configuration set, made only for
// the controller's channels; the owner sets FptIndex from the channel's FptIndex property
// before it asks anything that depends on it.
class cQD16 {
public:
    cQD16();
    ~cQD16();
    cQD16(const cQD16&) = delete;
    cQD16& operator=(const cQD16&) = delete;

    // True: the module types' profile lists also hold the expert-only profiles.
    bool ExpertMode = false;

    int32_t FptIndex() const { return fpt_index_; }
    void FptIndex(int32_t value) { fpt_index_ = value; }

    // The reader of the controller module table.
    VQ_IniFil& Table() const { return *table_; }

private:
    int32_t fpt_index_ = 0;
    std::unique_ptr<VQ_IniFil> table_;
};
