#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/picture.h"
#include "platform/forms/string_table.h"
#include "platform/runtime/clock.h"

// The program's texts and pictures: every message, caption, status line and combo-box entry of a
// plug-in comes through here, in the language chosen at start.
namespace M_Resources {

// Added to every text id: 0 English, 1000 German. Set at start, before the first text is loaded.
extern int16_t gintLanguageOffset;
// The program's product key under HKEY_LOCAL_MACHINE ("SOFTWARE\kivon\" and the product name):
// the language and, under "Settings", the window position.
extern std::string gstrProductKey;
// When false, every tool tip that the loaders touch is emptied.
extern bool gblnToolTips;

// The tables texts are looked up in, first match wins: the program's own table first, then the
// texts the framework shares between all programs. The tables must outlive their use (compiled
// tables do).
void SetStringTables(std::vector<const forms::StringTable*> tables);
// The tables texts are looked up in, in order.
const std::vector<const forms::StringTable*>& StringTables();
// The host's own texts (start, session, registration, monitor points, log lines), shared by
// every program; the window frame puts them in every program's chain.
const forms::StringTable& HostTexts();

// Piece `Piece` (from 1; 0 counts as 1) of text `Id` + gintLanguageOffset split at "¦", every
// "¶" turned into CR LF. A text that does not exist, an id + offset beyond 16 bits or a piece
// past the last one give "": never an error.
std::string gLoadResString(int16_t Id, int16_t Piece = 0);

// A date without its time as the program's language writes it short: German "dd.MM.yyyy",
// English "M/d/yyyy".
std::string ShortDateText(const runtime::DateTime& Date);

// Captions and tool tips of a form and its controls from the ids in their tags ("1030" or
// "1030/1031"): tabs of tab strips, columns of list views, the form's caption, and the tools of a
// menu bar whose designed caption is an id; a control kind without a caption or tool tip is
// skipped. Never raises.
void LoadResStringsToControls(forms::Form& form);

// Binary resources of the program, by type and id: pictures ("PIC") and icons.
enum class ResourceType { Picture, Icon };
void SetBinaryResource(ResourceType type, int16_t id, std::span<const uint8_t> bytes);
// The bytes of a resource, or nothing when the program has none under that id.
const std::vector<uint8_t>* FindBinaryResource(ResourceType type, int16_t id);

// A picture made from the "PIC" resource `Id`, straight from memory; nullptr when the program has
// no such resource or its bytes are no picture.
forms::PictureRef LoadResPicture(int16_t Id);
// The icon resource `Id` as a picture, or nullptr.
forms::PictureRef LoadResIcon(int16_t Id);

// Back to the start state: offset 0, tool tips on, no product key, no tables, no binary resources (for tests).
void ResetResources();

}  // namespace M_Resources
