#pragma once
// Names of the files the program writes, as bytes: extensions and the name a film is given.

#include <string>
#include <string_view>

namespace zentrova {

// `name` ends in `extension` (a dot and lower-case letters or digits), in any case, and has
// something before it.
bool EndsInExtension(std::string_view name, std::string_view extension);

// The film proposed for a view named `viewName` (a path or a bare name): its last component's
// extension, if any, replaced by ".mp4" ("/a/keep.mnd" gives "/a/keep.mp4", "Orvik01" gives
// "Orvik01.mp4").
std::string FilmNameFor(const std::string& viewName);

// The name a film is written under: `name` itself when it ends in .mp4, else `name` + ".mp4"
// ("x.mnd" gives "x.mnd.mp4"), so that a film never lands on a file of another kind.
std::string WithFilmExtension(const std::string& name);

} // namespace zentrova
