#pragma once
#include <optional>
#include <string>
#include <string_view>

// The manual page is made from the README at build time, so the page and the README cannot
// disagree. A page template is roff, with lines that pull parts of the README in:
//
//   @@synopsis HEADING@@  the first column of the first table under the README heading HEADING,
//                         each entry in brackets: the synopsis names what the table explains
//   @@table HEADING@@     that heading's text from its first table on, the table as a list
//   @@text HEADING@@      all of that heading's own text (up to the next heading)
//
// and @VERSION@ and @DATE@ anywhere. The README parts may hold paragraphs, lists, code blocks
// and tables whose first cell of each row is one `code` span (an option or a verb, then its
// arguments); anything else in a table is refused with the README line, so a row of another
// shape fails the build instead of vanishing from the page.
namespace manpage {

struct PageValues {
    std::string version;
    std::string date;
};

// Inline Markdown (`code`, **bold**, [links](url), images dropped) as roff, escaped.
std::string inlineRoff(std::string_view markdown);

// The page, or nullopt with the reason ("README line 12: ...") in error.
std::optional<std::string> fill(const std::string& pageTemplate, const std::string& readme,
                                const PageValues& values, std::string& error);

}  // namespace manpage
