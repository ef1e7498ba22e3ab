#pragma once
// The view a command-line tool draws: the texts of a parameter file (.mnd) or of a location file
// (.kfr), as the Parameters window would hold them after opening it.

#include "render/start_checks.h"

#include <string>
#include <variant>

// The Parameters window's texts at start-up: a location file that does not name a field leaves
// it at these values (for instance a location of another program, which gives no size).
zentrova::StartFields DefaultViewFields();

// Reads `path` (the system's bytes): a name ending in .kfr (any case) as a location file,
// any other as a parameter file. The texts, or why the file cannot be read, as the readers word
// it ("cannot read the file: ...", "The location text has no Zoom.", ...).
std::variant<zentrova::StartFields, std::string> ReadViewFields(const std::string& path);
