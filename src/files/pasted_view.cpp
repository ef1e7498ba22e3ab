/*
 * Reads a view from clipboard text by trying three forms in turn. First the text is made plain,
 * with no-break spaces and the minus sign replaced. Two or more keyed lines send it to
 * ParseLocationText. Otherwise Words cuts it into words, and each "Key: value" pair is taken
 * through Take. If no pair names a usable key, the words are taken as bare numbers in the order
 * re, im, zoom, iterations. Finished refuses a result that lacks a required key.
 */
#include "files/pasted_view.h"

#include "files/location_keys.h"
#include "files/location_text.h"

#include <array>
#include <vector>

namespace zentrova {
namespace {

// The separators of the word forms; a text made only of these counts as empty.
constexpr std::string_view kSeparators = " \t\r\n,;";

bool IsSeparator(char c) {
    return kSeparators.find(c) != std::string_view::npos;
}

// The text cut into words at separators; ":" and "=" are words of their own.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsSeparator(text[i])) {
            ++i;
        } else if (text[i] == ':' || text[i] == '=') {
            // Example: "Re:-0.75" gives the words "Re", ":" and "-0.75", so a key needs no space
            // before its value.
            words.push_back(text.substr(i++, 1));
        } else {
            const std::size_t begin = i;
            while (i < text.size() && !IsSeparator(text[i]) && text[i] != ':' && text[i] != '=')
                ++i;
            words.push_back(text.substr(begin, i - begin));
        }
    }
    return words;
}

// The lines "Key: value" with a key of ours.
int KeyedLines(std::string_view text) {
    int count = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::size_t colon = line.find(':');
        // A single line "Re: -0.75 Im: 0.1" counts once, which is why one keyed line falls through
        // to the word form.
        if (colon != std::string_view::npos &&
            FindLocationKey(TrimLocationText(line.substr(0, colon))) != nullptr)
            ++count;
    }
    return count;
}

const LocationKey& Key(std::string Location::*member) {
    for (const LocationKey& key : LocationKeys()) {
        if (key.member == member)
            return key;
    }
    return LocationKeys().front();
}

// Sets the key's value; "" or the message.
std::string Take(Location& location, const LocationKey& key, std::string_view value) {
    // A filled slot means this paste has already given the key.
    std::string& slot = location.*(key.member);
    if (!slot.empty())
        return "The pasted text gives " + std::string(key.name) + " a second time.";
    const ValueCheck check = CheckLocationValue(key, value);
    if (check.verdict == ValueCheck::Verdict::Bad) {
        // "the Re value is ..." becomes "The pasted Re value is ...".
        const std::string_view problem = check.problem;
        return "The pasted " + std::string(problem.substr(problem.find(' ') + 1)) + ".";
    }
    // An Ignored value leaves the slot empty and is not an error.
    if (check.verdict == ValueCheck::Verdict::Good)
        slot = std::string(value);
    return "";
}

// Keys are checked in LocationKeys() order, so the first missing required key is the one named.
std::variant<Location, std::string> Finished(Location location) {
    for (const LocationKey& key : LocationKeys()) {
        if (key.required && (location.*(key.member)).empty())
            return "The pasted text has no " + std::string(key.name) + ".";
    }
    return location;
}

// Web pages put no-break spaces between words and a minus sign (U+2212) before negative
// numbers; the copy has a plain space and "-" in their place.
std::string Plain(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each replacement consumes its whole multi-byte sequence: i skips the remaining bytes,
        // one for the two-byte space and two for the three-byte minus.
        if (text.substr(i, 2) == "\xC2\xA0") {
            plain += ' ';
            i += 1;
        } else if (text.substr(i, 3) == "\xE2\x88\x92") {
            plain += '-';
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

} // namespace

std::variant<Location, std::string> ParsePastedView(std::string_view pasted) {
    if (pasted.size() > kMaxLocationTextBytes)
        return "The pasted text is larger than " + std::to_string(kMaxLocationTextBytes) +
               " bytes.";
    const std::string plain = Plain(pasted);
    const std::string_view text = plain;
    // The check runs on the plain text, so a paste made only of no-break spaces also counts as
    // empty.
    if (text.find_first_not_of(kSeparators) == std::string_view::npos)
        return std::string("The pasted text is empty.");
    if (KeyedLines(text) >= 2)
        return ParseLocationText(text, "pasted text"); // line numbers as the user sees them

    const std::vector<std::string_view> words = Words(text);
    Location location;
    bool keyed = false;
    // The bound k + 1 < size leaves room for the ":" or "=" word. A key whose ":" is the last word
    // gets an empty value.
    for (std::size_t k = 0; k + 1 < words.size(); ++k) {
        if (words[k + 1] != ":" && words[k + 1] != "=")
            continue;
        const LocationKey* key = FindLocationKey(words[k]);
        // Names of several words and colouring texts need a line of their own.
        if (key == nullptr || key->kind == KeyKind::Raw || key->kind == KeyKind::Choice)
            continue;
        // Once any usable key is seen, the paste is in the keyed form and bare numbers are not
        // tried, even if every value was ignored.
        keyed = true;
        std::string_view value;
        // A key followed directly by another ":" or "=", as in "Re: : 1", gets an empty value
        // rather than the separator.
        if (k + 2 < words.size() && words[k + 2] != ":" && words[k + 2] != "=")
            value = words[k + 2];
        if (std::string problem = Take(location, *key, value); !problem.empty())
            return problem;
    }
    if (keyed)
        return Finished(std::move(location));

    // Built once, on the first bare-number paste. The position of each word decides its key.
    static const std::array<const LocationKey*, 4> kOrder = {
        &Key(&Location::re), &Key(&Location::im), &Key(&Location::zoom),
        &Key(&Location::iterations)};
    // Example: "-0.75, 0.1, 1E+5" gives three words, taken as re, im and zoom. A fifth word is
    // refused before any word is checked.
    if (words.size() > kOrder.size())
        return std::string(
            "The pasted text has more than four numbers: re, im, zoom and iterations were "
            "expected.");
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (std::string problem = Take(location, *kOrder[k], words[k]); !problem.empty())
            return problem;
    }
    // With only two numbers Zoom stays empty, so Finished names it as missing.
    return Finished(std::move(location));
}

} // namespace zentrova
