#pragma once
// Between a location and the views the program holds: the Parameters window's texts and the
// parameter record.

#include "files/location.h"
#include "model/fractal_record.h"
#include "render/start_checks.h"

#include <string>
#include <variant>

namespace zentrova {

// The Parameters window's texts after opening `location` (one that LocationProblem passes):
// every key it holds replaces the text of `base`, Magnitude becomes Zoom / 4 written exactly
// (Zoom "1E+5000" gives "2.5E+4999"), and every absent key keeps `base`'s text.
StartFields FieldsOfLocation(const Location& location, const StartFields& base);

// The location of the view `fields` describe (the texts of a start, or of the Parameters
// window): the centre texts as they are, Zoom = 4 * Magnitude exactly, and the other fields
// trimmed. A Colors, Optimization or Priority text that names nothing of ours is left out.
// Refused with LocationProblem's message when a text would not read back ("The Zoom value is
// not a positive number." for a Magnitude of 0 or below, "The Re value is not a valid number
// (character 4)."); colouring and Julia keys are left empty for the caller to fill.
std::variant<Location, std::string> LocationOfFields(const StartFields& fields);

// The same for the texts of a parameter record.
std::variant<Location, std::string> LocationOfRecord(const FractalRecord& record);

// "" when a parameter record holds `location`'s view without cutting or losing a value: every
// text it would store has at most 255 characters, and the magnification reads as a nonzero
// double. Otherwise why not, for a message that points to the location file:
// "The Re text has 1002 characters; a parameter file holds at most 255." or
// "The magnification 2.5E+4999 lies beyond the numbers a parameter file holds.".
std::string RecordMisfit(const Location& location);
inline bool FitsRecord(const Location& location) {
    return RecordMisfit(location).empty();
}

// The same for the texts a start would store (Save of a parameter file): every text at most
// 255 characters ("The Re text has ..."), and the Magnitude text a nonzero double ("The
// magnification 1E+5000 lies beyond ...", the text as it stands).
std::string RecordMisfit(const StartFields& fields);

} // namespace zentrova
