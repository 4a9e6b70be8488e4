/*
 * Assembles the error protocol text. ProtocolWriter collects lines that each end in CRLF.
 * BuildProtocol fills it with sections divided by 70 dashes: title, advice, program information,
 * the five error values with the current time, the call history oldest first, and system
 * information. Section headings come from the text resources in the manager's language and are
 * upper-cased.
 */
#include <string>

#include "libs/errmng/VQ_ErrMng.h"
#include "libs/errmng/resource.h"
#include "libs/errmng/system_info.h"
#include "libs/errmng/texts.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"

namespace {

const std::string kLineEnd = "\r\n";
const std::string kSeparator(70, '-');
const std::string kIndent(10, ' ');

class ProtocolWriter {
  public:
    void Line(const std::string& text) { text_ += text + kLineEnd; }
    void Separator() { Line(kSeparator); }
    void Heading(const std::string& text) { Line(runtime::UCase(text)); }
    void Value(const std::string& text) { Line(kIndent + text); }
    void LabelledValue(const std::string& label, const std::string& value) {
        Value(label + "\t" + value);
    }
    // The advice goes in as it stands, line breaks of its own included.
    void Block(const std::string& text) { Line(text); }
    std::string Text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace

std::string VQ_ErrMng::CutAtNul(const std::string& text) {
    size_t nul = text.find('\0');
    // A text without a NUL gives an empty result, not the whole text; "abc\0def" gives "abc".
    return nul == std::string::npos ? std::string() : text.substr(0, nul);
}

std::string VQ_ErrMng::ProgramInfoLine() const {
    // The parts are joined with dots, so product "P" with 1, 3 and 1100 gives "P 1.3.1100".
    return product_name_ + " " + std::to_string(major_) + "." + std::to_string(minor_) + "." +
           std::to_string(revision_);
}

std::string VQ_ErrMng::BuildProtocol() const {
    using errmng::Text;
    // Piece selects one "|"-separated piece of a text; kValueLabels holds the five value labels as
    // pieces 1 to 5.
    auto text = [this](int32_t id, int16_t piece = 1) {
        return Resource::LoadResText(id, language_, piece);
    };
    ProtocolWriter out;
    out.Separator();
    out.Line(text(Text::kProtocolTitle) + "  " + product_name_);
    out.Separator();
    out.Heading(text(Text::kGeneralAdvice));
    // A support header set by the program replaces the built-in advice entirely.
    out.Block(support_header_.empty() ? text(Text::kBuiltInAdvice) : support_header_);
    out.Separator();
    out.Heading(text(Text::kProgramInformation));
    out.Value(ProgramInfoLine());
    out.Separator();
    out.Heading(text(Text::kErrorDescription));
    // error_values_ is indexed from zero, so label piece n belongs to value n-1.
    for (int16_t n = 1; n <= 5; ++n) {
        out.LabelledValue(text(Text::kValueLabels, n), error_values_[static_cast<size_t>(n - 1)]);
    }
    // The time comes from the runtime clock as day.month.year hour:minute:second, each part two
    // digits.
    out.LabelledValue(text(Text::kDateTime),
                      runtime::Format(runtime::CurrentClock().Now(), "dd.mm.yy hh:nn:ss"));
    out.Separator();
    out.Heading(text(Text::kHistory));
    // Empty trace slots are already dropped, so an empty trace leaves the history heading with no
    // lines below it.
    for (const std::string& entry : trace_.OldestFirst()) out.Value(entry);
    out.Separator();
    errmng::SystemInfo system = errmng::CurrentSystemInfo();
    // The system section's labels are fixed strings and do not follow the language setting.
    out.Line("SYSTEMINFO:");
    out.LabelledValue("Plattform:", system.Platform);
    out.LabelledValue("Version:", system.Version);
    out.LabelledValue("Build:", system.Build);
    out.Separator();
    return out.Text();
}
