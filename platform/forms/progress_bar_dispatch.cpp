#include "platform/forms/progress_bar_dispatch.h"

#include "platform/runtime/errors.h"

namespace forms {
namespace {

class BarDispatch : public automation::DispatchTable {
public:
    explicit BarDispatch(std::weak_ptr<ProgressBar> bar) : bar_(std::move(bar)) {
        AddColor("BarColor", progress_dispid::BarColor, &ProgressBar::BarColor, &ProgressBar::SetBarColor);
        AddColor("TextColor", progress_dispid::TextColor, &ProgressBar::TextColor, &ProgressBar::SetTextColor);
        AddColor("BackColor", progress_dispid::BackColor, &ProgressBar::BackColor, &ProgressBar::SetBackColor);
        AddNumber("Value", progress_dispid::Value, &ProgressBar::Value, &ProgressBar::SetValue);
        AddNumber("Max", progress_dispid::Max, &ProgressBar::Max, &ProgressBar::SetMax);
        AddNumber("Min", progress_dispid::Min, &ProgressBar::Min, &ProgressBar::SetMin);
        AddProperty(
            "Text", progress_dispid::Text, [this](auto) { return runtime::Variant(Bar().Text()); },
            [this](auto, const runtime::Variant& v) { Bar().SetText(v.ToString()); });
    }

private:
    ProgressBar& Bar() const {
        auto bar = bar_.lock();
        if (!bar) runtime::Raise(runtime::err::ObjectNotSet);
        return *bar;
    }

    template <class Get, class Set>
    void AddColor(std::string name, automation::DispId id, Get get, Set set) {
        AddProperty(
            std::move(name), id,
            [this, get](auto) { return runtime::Variant(static_cast<int32_t>((Bar().*get)())); },
            [this, set](auto, const runtime::Variant& v) {
                (Bar().*set)(static_cast<Color>(v.ToInt32()));
            });
    }

    template <class Get, class Set>
    void AddNumber(std::string name, automation::DispId id, Get get, Set set) {
        AddProperty(
            std::move(name), id, [this, get](auto) { return runtime::Variant((Bar().*get)()); },
            [this, set](auto, const runtime::Variant& v) { (Bar().*set)(v.ToInt16()); });
    }

    std::weak_ptr<ProgressBar> bar_;
};

}  // namespace

std::shared_ptr<automation::Dispatch> ProgressBarDispatch(const std::shared_ptr<ProgressBar>& bar) {
    return std::make_shared<BarDispatch>(bar);
}

}  // namespace forms
