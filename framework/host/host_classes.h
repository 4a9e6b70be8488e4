#pragma once

// Enters every class the host creates by class id (the utility objects of the libraries and the
// program's Application class) in the automation table; may be called any number of times.
namespace host {

void RegisterHostClasses();

}  // namespace host
