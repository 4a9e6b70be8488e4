#pragma once

#include <string>
#include <string_view>

// The plug-in programs of this family. "/regserver" marks a program's class as one of them, so
// that a plug-in that starts another (the plug-in of a channel it configures) starts only a
// program of the family, never whatever a table or the registry happens to name.
namespace host {

// The component category under the class's "Implemented Categories" that marks it.
inline constexpr std::string_view kFamilyCategoryId = "{3E4B7C19-5A2D-4F86-B0C1-7D92E6A4F3B8}";

// Marks the registered class `class_id` as a plug-in program of the family.
void MarkFamilyPlugIn(std::string_view class_id);

// Whether `prog_id` names a class registered as an out-of-process server, marked as a plug-in
// program of the family, whose program file exists.
bool IsFamilyPlugIn(std::string_view prog_id);

// The path of the current LonMark object as a command names it:
// network\system\subsystem path\device\object.
std::string CurrentObjectPath();

// Starts the plug-in program `prog_id` in a process of its own and hands it this program's
// network and a command: configure (13) the current LonMark object (class 28). A ProgID of no
// plug-in program of the family gets a red log line and False. A program that cannot be started
// raises 429; what fails once it runs (a member it lacks, a network that cannot be read) is
// passed over, and the result is True. The started program goes on by itself.
bool StartFamilyPlugIn(const std::string& prog_id);

}  // namespace host
