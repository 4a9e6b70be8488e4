/*
 * Hands out the host's shared tokenizer, form utility and keyboard utility objects, creating each
 * one in its host global on the first call if that global is still empty.
 */
#include "framework/params/param_utilities.h"

#include <memory>

#include "framework/host/M_PlugIn_Declarations.h"

namespace param_utilities {

namespace {

template <class T>
T& MadeOnFirstUse(std::shared_ptr<T>& global) {
    if (!global) global = std::make_shared<T>();
    return *global;
}

}  // namespace

StringTokenizer& Tokenizer() { return MadeOnFirstUse(M_PlugIn_Declarations::gobjStringTokenizer); }

FormUtility& FormUtil() { return MadeOnFirstUse(M_PlugIn_Declarations::gobjFormUtility); }

VQ_KbdUtl& KbdUtl() { return MadeOnFirstUse(M_PlugIn_Declarations::gobjKbdUtl); }

}  // namespace param_utilities
