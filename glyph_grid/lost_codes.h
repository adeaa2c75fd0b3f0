#pragma once
// What vtzoom and vtb2vtm cannot keep of the loaded font: code 127 is
// written blank (the font library draws it as an escape) and the space one
// row high. A warning on standard error for each that held more, so that
// standard output keeps the tools' own lines.

void warn_of_lost_codes();
