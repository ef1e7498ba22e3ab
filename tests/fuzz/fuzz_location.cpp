// Location texts and pasted views. Any bytes are read or refused with a message; a location
// that is read writes a text that reads back as the same location, goes into the Parameters
// window's texts and comes back unchanged, and its zoom and magnification texts convert both
// ways exactly.

#include "files/decimal_text.h"
#include "files/location_fields.h"
#include "files/location_text.h"
#include "files/pasted_view.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace zentrova;

void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s: \"%.*s\"\n", what,
                 static_cast<int>(text.size() > 200 ? 200 : text.size()), text.data());
    std::abort();
}

StartFields Base() {
    StartFields f;
    f.optimization = "Normal";
    f.iterations = "100";
    f.colors = "Standard";
    f.realPart = "-0.75";
    f.imagPart = "0";
    f.magnitude = "0.4";
    f.width = "256";
    f.height = "256";
    f.bailout = "4";
    f.priority = "Hight";
    f.aspect = "1";
    return f;
}

void CheckLocation(const Location& location, std::string_view text) {
    if (!LocationProblem(location).empty())
        Fail("a location read that its own check refuses", text);
    const auto again = ParseLocationText(FormatLocationText(location, "\r\n"));
    if (!std::holds_alternative<Location>(again) || std::get<Location>(again) != location)
        Fail("a location that does not read back from its own text", text);

    const auto magnitude = MagnitudoFromZoom(location.zoom);
    if (!magnitude)
        Fail("a zoom read that gives no magnification", text);
    const auto zoom = ZoomFromMagnitudo(*magnitude);
    const DecimalParse read = ParseDecimal(location.zoom);
    if (!zoom || !read.number || *zoom != FormatDecimal(*read.number))
        Fail("a zoom that does not come back from its magnification", text);

    // Through the Parameters window's texts and back: the same view, colouring left aside.
    Location view = location;
    view.smoothColours = view.gradient = view.density = view.densityMode = view.offset = "";
    view.interiorColour = view.autoIterations = view.julia = view.juliaRe = view.juliaIm = "";
    const StartFields fields = FieldsOfLocation(location, Base());
    const auto back = LocationOfFields(fields);
    if (!std::holds_alternative<Location>(back))
        Fail("a location whose texts make no location", text);
    const Location& saved = std::get<Location>(back);
    if (saved.re != view.re || saved.im != view.im || saved.zoom != *zoom)
        Fail("a location whose centre or zoom changes on the way through the fields", text);
    (void)RecordMisfit(location);
}

void CheckMessage(const std::variant<Location, std::string>& result, std::string_view text) {
    if (const auto* message = std::get_if<std::string>(&result)) {
        if (message->empty() || message->back() != '.')
            Fail("a refusal without a message", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto file = ParseLocationText(text);
    CheckMessage(file, text);
    if (const auto* location = std::get_if<Location>(&file))
        CheckLocation(*location, text);
    const auto pasted = ParsePastedView(text);
    CheckMessage(pasted, text);
    if (const auto* location = std::get_if<Location>(&pasted))
        CheckLocation(*location, text);
    return 0;
}
