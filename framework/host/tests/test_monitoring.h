#pragma once

// The host tests' monitoring: the host only holds it and switches it off through the hook. It
// lives apart from the test device layer, whose programs and window tests link the frame, which
// defines the real one.
class cMonitoring {};
