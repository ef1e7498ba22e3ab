#pragma once
// The view a command-line tool draws: the texts of a parameter file (.mnd) or of a location file
// (.kfr), as the Parameters window would hold them after opening it.

#include "files/julia_keys.h"
#include "files/location_colouring.h"
#include "render/start_checks.h"

#include <optional>

#include <string>
#include <variant>

// The Parameters window's texts at start-up: a location file that does not name a field leaves
// it at these values (for instance a location of another program, which gives no size).
zentrova::StartFields DefaultViewFields();

// A view as a file gives it: the Parameters window's texts, the Julia seed a location file
// names (none for the Mandelbrot set and for every parameter file), and the colouring its keys
// give over the default one (switches off, the default gradient; a parameter file's is that).
struct ViewInput {
    zentrova::StartFields fields;
    std::optional<zentrova::JuliaSeed> seed;
    zentrova::ViewColouring colouring;
};

// Reads `path` (the system's bytes): a name ending in .kfr (any case) as a location file,
// any other as a parameter file. The view, or why the file cannot be read, as the readers word
// it ("cannot read the file: ...", "The location text has no Zoom.", "The location has no
// JuliaIm.", "Density: ...", ...).
std::variant<ViewInput, std::string> ReadViewInput(const std::string& path);
