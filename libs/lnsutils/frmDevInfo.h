#pragma once

#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/runtime/variant.h"

class KD_AppDevice;

// The device information window: where an application device sits, what it is, its state as a
// text and a coloured bar, its addresses and its versions, read-only.
class frmDevInfo : public forms::Form {
public:
    // The text boxes, by their index in the "Text1" array.
    enum Box : int16_t {
        kSubsystem = 0, kChannel, kTemplate, kProgramId, kState, kNeuronId, kDomainId,
        kSubnetNode, kFirmware, kHardware, kSoftware
    };

    // The inside width of the window, in twips.
    static constexpr int32_t kWidth = 6780;

    frmDevInfo();

    // Fills the window from `lns_object` (an application device; any other object leaves the
    // boxes as they are) and shows it: modal, or modeless above `owner`. A failure while filling
    // is shown in a message box and the window stays hidden; errors of the show reach the caller.
    void Display(const runtime::Variant& lns_object, bool modal, forms::Form* owner);

    forms::TextBox& Text1(int16_t index) const { return Item<forms::TextBox>("Text1", index); }
    forms::Shape& shpState() const { return Item<forms::Shape>("shpState"); }
    forms::CommandButton& cmdClose() const { return Item<forms::CommandButton>("cmdClose"); }

protected:
    void CreateControls() override;

private:
    void Fill(const runtime::Variant& device);
    // Reads and shows the state; whether the device answered.
    bool FillState(const runtime::Variant& device);

    std::shared_ptr<KD_AppDevice> m_AppDevice;
};
