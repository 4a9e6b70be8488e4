#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/host/M_Controls_LogLines.h"
#include "platform/forms/button_bar.h"
#include "platform/forms/form.h"
#include "platform/runtime/variant.h"

// The main window's generic code: layout and page switching. The log lines live with the host,
// in the same module, so that the layers below the window can write them.
class frmMain;

namespace M_Controls {

// Visual styles are active: decides the page colour and several offsets of the layout.
extern bool gblnThemeActive;

// Geometry of the layout, in twips.
namespace layout {
inline constexpr int32_t Parked = -200000;  // where hidden strips and frames lie
inline constexpr int32_t StripLeft = 1320;
inline constexpr int32_t StripTop = 480;
inline constexpr int32_t TabRowHeight = 270;
inline constexpr int32_t DefaultFrameWidth = 5100;
inline constexpr int32_t DefaultWindowWidth = 6570;
}  // namespace layout

// Page kinds: the mask bit of each and the text id in its page button's tag.
namespace page_mask {
inline constexpr int32_t Configuration = 1;
inline constexpr int32_t ObjectConfiguration = 2;
inline constexpr int32_t Monitoring = 4;
inline constexpr int32_t Controlling = 8;
inline constexpr int32_t Calibration = 16;
}  // namespace page_mask
// The text id of the page kind of a mask bit, 0 for another value.
int16_t PageKindTextId(int32_t mask_bit);

// Packs the designed window into its compact form: every page frame FrameHeight high and
// FrameWidth wide (0: 5100), the strips stacked at one place with (TabRows - 1) extra rows, the
// page button bar on the left, the button line below; sizes the window and takes the tab-strip
// snapshot. Error 6 when the extra height does not fit 16 bits.
void LayoutForm(forms::Form& Form, float FrameHeight, uint8_t TabRows, float FrameWidth);
// Sizes the window's inner area; Width 0 means 6570.
void ResizeForm(forms::Form& Form, float Height, float Width);
void ApplyFormSize(forms::Form& Form, float Width, float Height);

// Shows tab strip `Index` and parks the others; KeyNo gets the key number of its selected tab
// (unchanged when none is selected).
void ShowTabStrip(int16_t Index, forms::Form& Form, int16_t& KeyNo);
// Shows page frame `Index` in the area of the current strip and parks the others; the log box
// follows its frame. Nothing happens before a strip was shown.
void ShowPage(int16_t Index, forms::Form& Form);

// Removes the page buttons that a command mode does not offer. `DeviceIsAccessible` answers
// whether the device of the command answers (asked in the configure mode only); the pages that
// need the device are kept aside then, for OfferPagesOfTheDevice.
void SetPagesForMode(forms::ButtonBar& Bar, int32_t Mode,
                     const std::function<bool()>& DeviceIsAccessible);
// Whether a configure start took away the pages that need the device, because it did not answer.
bool PagesWithheldFromTheDevice();
// Puts back the page buttons that configure start took away, with their captions, pictures and
// tags, in the window's order; the selected page stays selected. Nothing when none were taken.
void OfferPagesOfTheDevice(forms::ButtonBar& Bar);
// The steps of SetPagesForMode: the button table (key and tag of up to five buttons of the first
// group; more raise 9), the removal by page mask (errors end it silently) and the removal of one
// button by its key number.
void ReadButtonBarButtons(const forms::ButtonBar& Bar);
void RemovePagesByMask(forms::ButtonBar& Bar, int32_t Mask);
void RemoveButtonBarButton(forms::ButtonBar& Bar, int32_t Key);

// Lets the device layer fill every combo box of the window's `ComboBox` array, by index.
void FillAllComboBoxes(frmMain& Form);

// Back to the start state (for tests).
void ResetFrameLayout();

}  // namespace M_Controls
