#pragma once

// The program's version, as the About box, the configuration report and the batch tool's
// --version show it.
inline constexpr char TessalyVersion[] = "3.2d";
