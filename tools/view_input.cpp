/*
 * Turns an input file into a ViewInput. A name ending in .kfr is read as a location file: its
 * fields fill in over the start-up defaults, and its Julia seed and colouring keys are read from
 * it. Any other name is read as a parameter file, which gives no seed and the default colouring. A
 * failing reader's text is returned unchanged as the string alternative.
 */
#include "view_input.h"

#include "colors/builtin_gradients.h"
#include "files/file_names.h"
#include "files/location_fields.h"
#include "files/location_text.h"
#include "files/record_file.h"

zentrova::StartFields DefaultViewFields() {
    // Optimization, Iterations, Colors, centre, Magnitude, Width, Height, Bailout, Priority and
    // Aspect, in the order of the fields' texts.
    return {"Normal", "100", "Standard", "-0.75", "0", "0.4", "256", "256", "4", "Hight", "1"};
}

std::variant<ViewInput, std::string> ReadViewInput(const std::string& path) {
    if (zentrova::EndsInExtension(path, ".kfr")) {
        const auto read = zentrova::ReadLocationFile(path);
        if (const auto* reason = std::get_if<std::string>(&read))
            return *reason;
        const auto& location = std::get<zentrova::Location>(read);
        // Each step returns at the first failing read, so a bad Julia key is reported before any
        // colouring key is checked.
        const auto seed = zentrova::JuliaSeedOfLocation(location);
        if (const auto* reason = std::get_if<std::string>(&seed))
            return *reason;
        // Switches off and the default gradient, so that keys the file leaves out keep these
        // values.
        zentrova::ViewColouring colouring{false, false, zentrova::DefaultColouring()};
        if (std::string problem = zentrova::ReadColouringKeys(location, colouring);
            !problem.empty())
            return problem;
        return ViewInput{zentrova::FieldsOfLocation(location, DefaultViewFields()),
                         std::get<std::optional<zentrova::JuliaSeed>>(seed), colouring};
    }
    const auto read = zentrova::ReadRecordFile(path);
    if (const auto* reason = std::get_if<std::string>(&read))
        return *reason;
    return ViewInput{zentrova::FieldsOfRecord(std::get<zentrova::FractalRecord>(read)),
                     {},
                     {false, false, zentrova::DefaultColouring()}};
}
