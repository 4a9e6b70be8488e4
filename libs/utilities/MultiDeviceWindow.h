#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/event.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/forms/simple_controls.h"
#include "platform/lns/lns.h"

// A modal window that offers the LonMark objects a parameter set can be copied to: the objects
// of the same type on the devices of the same device template in the project. While it is shown
// it searches the system, raising Progress for each device it looks at, ValidateFoundObject for
// each object it finds (whose handler may keep it out) and SearchCompleted at the end; the user
// ticks targets and closes it with OK, after which Selection holds them (empty after Cancel).
class MultiDeviceWindow : public forms::Form {
  public:
    MultiDeviceWindow();

    std::shared_ptr<lns::Network> Network;
    std::shared_ptr<lns::System> System;
    std::shared_ptr<lns::AppDevice> AppDevice;
    std::shared_ptr<lns::LonMarkObject> LonMarkObject;
    int16_t LanguageOffset = 0;  // 0 English, 1000 German
    // True leaves the object the set comes from out of the offer.
    bool ExcludeOwnObject = false;

    // Shows the window modally over `owner`; returns when the user closed it.
    void ShowModal(forms::Form* owner);

    // The chosen objects, in the order they were offered.
    const std::vector<std::shared_ptr<lns::LonMarkObject>>& Selection() const { return selection_; }
    // What the search offered, in order (for the window's list and for callers that check it).
    const std::vector<std::shared_ptr<lns::LonMarkObject>>& Offered() const { return offered_; }

    forms::Event<> Progress;
    forms::Event<> SearchCompleted;
    // The found object and NotValidated (false as passed); true keeps the object out.
    forms::Event<lns::LonMarkObject&, bool&> ValidateFoundObject;

    // Controls, for the renderer and for tests that act as the user.
    std::shared_ptr<forms::Label> lblInfo;
    std::shared_ptr<forms::ListView> lvwObjects;
    std::shared_ptr<forms::CommandButton> cmdOK;
    std::shared_ptr<forms::CommandButton> cmdCancel;

  protected:
    void CreateControls() override;
    // Looks for the objects to offer while the window is shown, offering each found with Offer
    // and raising SearchCompleted at the end; a scripted window (tests) offers its own list.
    virtual void Search();
    // Lists an object (on `device`) in the offer unless ValidateFoundObject keeps it out.
    void Offer(const std::shared_ptr<lns::LonMarkObject>& object, const lns::AppDevice& device);

  private:
    void SearchSubsystem(const lns::Subsystem& subsystem, std::set<int64_t>& seen);
    void Close(bool take_selection);
    std::string Text(int16_t id) const;

    std::vector<std::shared_ptr<lns::LonMarkObject>> offered_;
    std::vector<std::shared_ptr<lns::LonMarkObject>> selection_;
    std::string template_name_;
    int32_t object_type_ = 0;
    int64_t own_object_ = -1;
};
