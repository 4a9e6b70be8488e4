#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/errors.h"

namespace lns {

// Error numbers the object server raises (as runtime::AutomationError, source "LNS").
// The application-image numbers are the ones the image-load callers map to their texts.
namespace err {
inline constexpr int32_t NotAnswering = static_cast<int32_t>(0x80040402u);
inline constexpr int32_t NetworkOffNet = static_cast<int32_t>(0x80040407u);
inline constexpr int32_t ImageProgramIdMismatch = static_cast<int32_t>(0x8004040Eu);
inline constexpr int32_t ImageTemplateMismatch = static_cast<int32_t>(0x80040465u);
inline constexpr int32_t NotAnImage = static_cast<int32_t>(0x80044273u);
inline constexpr int32_t NeuronIdNotSet = static_cast<int32_t>(0x8004429Cu);

// Reading an extension value that was never set (the object-error base plus 35).
inline constexpr int32_t ValueNotSet = static_cast<int32_t>(0x80040023u);

inline constexpr int32_t TransactionActive = static_cast<int32_t>(0x80047001u);
inline constexpr int32_t NoTransaction = static_cast<int32_t>(0x80047002u);
inline constexpr int32_t ObjectNotFound = static_cast<int32_t>(0x80047003u);
inline constexpr int32_t BadValue = static_cast<int32_t>(0x80047004u);
inline constexpr int32_t BadFormat = static_cast<int32_t>(0x80047005u);
inline constexpr int32_t BadIndex = static_cast<int32_t>(0x80047006u);
inline constexpr int32_t BadName = static_cast<int32_t>(0x80047007u);
inline constexpr int32_t NotOpen = static_cast<int32_t>(0x80047008u);
inline constexpr int32_t TypeChangeRefused = static_cast<int32_t>(0x80047009u);
inline constexpr int32_t WriteRefused = static_cast<int32_t>(0x8004700Au);
inline constexpr int32_t ReadRefused = static_cast<int32_t>(0x8004700Bu);
inline constexpr int32_t DuplicateName = static_cast<int32_t>(0x8004700Cu);
inline constexpr int32_t NoWriteBracket = static_cast<int32_t>(0x8004700Du);
// Another program holds the network in a transaction, or its file was replaced under this one.
inline constexpr int32_t NetworkBusy = static_cast<int32_t>(0x8004700Eu);
inline constexpr int32_t NetworkReplaced = static_cast<int32_t>(0x8004700Fu);
}  // namespace err

// Raises an object-server error with its number and a text naming what failed.
[[noreturn]] void Fail(int32_t number, const std::string& description);

}  // namespace lns
