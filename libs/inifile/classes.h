#pragma once

// The library's creatable classes in the automation class table: "VQ_IniFile.VQ_IniFil",
// "VQ_IniFile.VQ_IniFilEx" and "VQ_IniFile.cIniFileServer". May be called any number of times.
void RegisterVQIniFileClasses();
