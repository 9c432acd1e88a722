/*
 * Turns a page template and a README into a roff manual page. The template is copied line by line
 * with the version and date put in, and each @@kind heading@@ line goes to directive, which finds
 * the heading's own text with sectionText, cuts it into blocks with toBlocks and renders them,
 * using inlineRoff for markup within a line. A failure sets the error and returns false all the
 * way up to fill, which drops the partly written page. README line numbers travel with the text so
 * that a bad table row can be reported by its place.
 */
#include "tools/manpage/ManPage.h"

#include <sstream>
#include <vector>

namespace manpage {

namespace {

struct Line {
    std::string text;
    int number;  // 1-based, in the README
};

// A run of README lines that is rendered as one unit. Code keeps its lines as they were,
// indentation included; the other kinds hold trimmed lines, and a list item has lost its marker.
struct Block {
    enum Kind { Paragraph, Code, Table, ListItem } kind;
    std::vector<Line> lines;
};

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::string trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> out;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // A README with CRLF ends would otherwise keep the '\r', which trim leaves in place, and
        // no heading would equal the title asked for.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back({line, n});
    }
    return out;
}

bool isFence(const std::string& line) {
    return startsWith(trim(line), "```");
}

// A heading line's level and title, or level 0.
int headingLevel(const std::string& line, std::string* title = nullptr) {
    // For "## The tree" this is 2, both the level and the index of the space that must follow. A
    // line without hashes gives 0, one of hashes alone gives npos, and "#!/bin/sh" has no space
    // after its hash, so none of these is a heading.
    size_t hashes = line.find_first_not_of('#');
    if (hashes == 0 || hashes == std::string::npos || line[hashes] != ' ') return 0;
    if (title) *title = trim(std::string_view(line).substr(hashes));
    return static_cast<int>(hashes);
}

// The own text of a heading: the lines after it up to the next heading, code blocks skipped
// over whole (a shell comment in one is not a heading).
std::optional<std::vector<Line>> sectionText(const std::vector<Line>& readme,
                                             const std::string& heading) {
    bool inCode = false;
    std::optional<std::vector<Line>> out;
    for (const Line& line : readme) {
        if (isFence(line.text)) inCode = !inCode;
        std::string title;
        if (!inCode && headingLevel(line.text, &title) > 0) {
            // The next heading ends the text even when it is a deeper one: a subsection has to be
            // asked for by its own title. The first of two equal titles wins.
            if (out) return out;
            if (title == heading) out.emplace();
            continue;
        }
        // Fence lines are kept too, since toBlocks needs them to find the code again.
        if (out) out->push_back(line);
    }
    return out;
}

std::vector<Block> toBlocks(const std::vector<Line>& lines) {
    std::vector<Block> out;
    // The block that the next line may join, which is the last of out, or null. Adding a block can
    // move the others in memory, so open is set anew after each push_back.
    Block* open = nullptr;
    bool inCode = false;
    for (const Line& line : lines) {
        std::string t = trim(line.text);
        if (inCode) {
            if (isFence(line.text))
                inCode = false, open = nullptr;
            else
                open->lines.push_back(line);
            continue;
        }
        if (isFence(line.text)) {
            out.push_back({Block::Code, {}});
            open = &out.back();
            inCode = true;
        } else if (t.empty() || startsWith(t, "![")) {
            open = nullptr;
        } else if (startsWith(t, "|")) {
            if (!open || open->kind != Block::Table) out.push_back({Block::Table, {}});
            open = &out.back();
            open->lines.push_back({t, line.number});
        } else if (startsWith(t, "- ") || startsWith(t, "* ")) {
            out.push_back({Block::ListItem, {{t.substr(2), line.number}}});
            open = &out.back();
        } else {
            // A list item stays open here, so a plain line below it continues the item; a table
            // does not.
            if (!open || open->kind == Block::Table) {
                out.push_back({Block::Paragraph, {}});
                open = &out.back();
            }
            open->lines.push_back({t, line.number});
        }
    }
    return out;
}

// A lone hyphen in prose, as in "trick-puzzle", stays as it is. A backslash must become \e, or
// roff would read it as the start of an escape.
void appendEscaped(std::string& out, std::string_view text, bool code) {
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-' && (code || (i + 1 < text.size() && text[i + 1] == '-') ||
                                (i > 0 && text[i - 1] == '-'))) {
            out += "\\-";  // an option's dashes, which must stay minus signs to be typed
        } else {
            out += c;
        }
    }
}

// A line of roff text that begins with a control character would be read as a request.
std::string roffLine(std::string text) {
    if (!text.empty() && (text[0] == '.' || text[0] == '\'')) text.insert(0, "\\&");
    return text;
}

// Splits a table row into its cells: on pipes outside code spans that are not escaped.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::string cell;
    bool inCode = false;
    for (size_t i = 1; i < row.size(); ++i) {
        char c = row[i];
        // Tested before the other marks, so that an escaped pipe becomes a plain one inside a code
        // span as well as outside, and does not end the cell.
        if (c == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (c == '`') {
            inCode = !inCode;
            cell += c;
        } else if (c == '|' && !inCode) {
            out.push_back(trim(cell));
            cell.clear();
        } else {
            cell += c;
        }
    }
    // The closing pipe has already ended the last cell; this takes a cell left open by a row
    // without one, and adds none for blanks after the pipe.
    if (!trim(cell).empty()) out.push_back(trim(cell));
    return out;
}

bool isSeparatorRow(const std::vector<std::string>& row) {
    for (const std::string& c : row)
        if (c.empty() || c.find_first_not_of("-: ") != std::string::npos) return false;
    return true;
}

// A first cell: one code span, its first word the name (bold) and the rest its arguments.
std::optional<std::string> termRoff(const std::string& cell) {
    if (cell.size() < 3 || cell.front() != '`' || cell.back() != '`') return std::nullopt;
    std::string inner = cell.substr(1, cell.size() - 2);
    // A tick inside means more than one span, as in "`--fast`, `-f`", whose outer ticks alone
    // would pass the test above.
    if (inner.find('`') != std::string::npos || trim(inner).empty()) return std::nullopt;
    std::istringstream words(inner);
    std::string word, out;
    for (bool first = true; words >> word; first = false) {
        out += first ? "\\fB" : " \\fI";
        appendEscaped(out, word, true);
        out += "\\fR";
    }
    return out;
}

// Makes one line of a wrapped paragraph, so that markup split over two lines is found and only the
// first character can look like a request.
std::string joined(const std::vector<Line>& lines) {
    std::string out;
    for (const Line& l : lines) out += (out.empty() ? "" : " ") + l.text;
    return out;
}

struct Row {
    std::string term;  // roff
    std::vector<std::string> rest;
};

// The rows of a table below its header, each checked to be of the table's shape.
bool rows(const Block& table, std::vector<Row>& out, std::string& error) {
    std::vector<std::string> header = cells(table.lines[0].text);
    for (size_t i = 1; i < table.lines.size(); ++i) {
        const Line& line = table.lines[i];
        std::vector<std::string> row = cells(line.text);
        // Just the row below the header may be a separator; a row of dashes further down is
        // checked as data and refused.
        if (i == 1 && isSeparatorRow(row)) continue;
        std::string where = "README line " + std::to_string(line.number) + ": ";
        if (row.size() != header.size()) {
            error = where + "the row's cells (" + std::to_string(row.size()) +
                    ") do not match its header's (" + std::to_string(header.size()) + ")";
            return false;
        }
        auto term = termRoff(row[0]);
        if (!term) {
            error = where + "a row begins with one `code` span (a name and its arguments), not '" +
                    row[0] + "'";
            return false;
        }
        out.push_back({*term, {row.begin() + 1, row.end()}});
    }
    return true;
}

bool tableRoff(const Block& table, std::string& out, std::string& error) {
    std::vector<Row> parsed;
    if (!rows(table, parsed, error)) return false;
    for (const Row& row : parsed) {
        std::string text;
        // With more than two columns, the cells after the name are joined by dashes into one
        // description.
        for (const std::string& cell : row.rest)
            text += (text.empty() ? "" : " \\(em ") + inlineRoff(cell);
        out += ".TP\n" + roffLine(row.term) + "\n" + roffLine(text) + "\n";
    }
    return true;
}

bool blocksRoff(const std::vector<Block>& blocks, std::string& out, std::string& error) {
    for (const Block& b : blocks) {
        switch (b.kind) {
            case Block::Paragraph:
                out += ".PP\n" + roffLine(inlineRoff(joined(b.lines))) + "\n";
                break;
            case Block::ListItem:
                out += ".IP \\(bu 2\n" + roffLine(inlineRoff(joined(b.lines))) + "\n";
                break;
            case Block::Code:
                // .nf keeps the line breaks of the code, which roff would otherwise fill into a
                // paragraph; .fi and .RE below undo it and the indent.
                out += ".PP\n.RS 4\n.nf\n";
                for (const Line& l : b.lines) {
                    std::string escaped;
                    appendEscaped(escaped, l.text, true);
                    out += roffLine(escaped) + "\n";
                }
                out += ".fi\n.RE\n";
                break;
            case Block::Table:
                if (!tableRoff(b, out, error)) return false;
                break;
        }
    }
    return true;
}

// The synopsis: every option of the table in brackets, so that it lists what the table does.
bool synopsisRoff(const Block& table, std::string& out, std::string& error) {
    std::vector<Row> parsed;
    if (!rows(table, parsed, error)) return false;
    for (const Row& row : parsed) out += "[" + row.term + "]\n";
    return true;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a value that contains the placeholder is not
    // replaced again without end.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

bool directive(const std::string& kind, const std::string& heading, const std::vector<Line>& readme,
               std::string& out, std::string& error) {
    auto text = sectionText(readme, heading);
    if (!text) {
        error = "the README has no heading '" + heading + "'";
        return false;
    }
    std::vector<Block> blocks = toBlocks(*text);
    auto firstOf = [&](Block::Kind k) {
        for (size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i].kind == k) return i;
        return blocks.size();
    };
    if (kind == "synopsis" || kind == "table") {
        size_t at = firstOf(Block::Table);
        if (at == blocks.size()) {
            error = "the README's '" + heading + "' has no table";
            return false;
        }
        if (kind == "synopsis") return synopsisRoff(blocks[at], out, error);
        // The table kind takes the section from its first table to its end, notes and further
        // tables included; what stands before, such as a usage block, is dropped.
        blocks.erase(blocks.begin(), blocks.begin() + at);
        return blocksRoff(blocks, out, error);
    }
    if (kind == "text") return blocksRoff(blocks, out, error);
    error = "unknown template line '@@" + kind + " " + heading + "@@'";
    return false;
}

}  // namespace

std::string inlineRoff(std::string_view md) {
    std::string out;
    size_t i = 0;
    while (i < md.size()) {
        if (md[i] == '`') {
            size_t end = md.find('`', i + 1);
            if (end != std::string_view::npos) {
                out += "\\fB";
                appendEscaped(out, md.substr(i + 1, end - i - 1), true);
                out += "\\fR";
                i = end + 1;
                continue;
            }
        }
        if (md.substr(i, 2) == "**") {
            size_t end = md.find("**", i + 2);
            if (end != std::string_view::npos) {
                out += "\\fB" + inlineRoff(md.substr(i + 2, end - i - 2)) + "\\fR";
                i = end + 2;
                continue;
            }
        }
        bool image = md.substr(i, 2) == "![";
        if (md[i] == '[' || image) {
            // For "[the tree](docs/tree.md)" close is 9, so the 8 characters from index 1 are kept
            // and the target is dropped; an image leaves nothing.
            size_t close = md.find("](", i);
            size_t end = close == std::string_view::npos ? close : md.find(')', close);
            if (end != std::string_view::npos) {
                size_t textStart = i + (image ? 2 : 1);
                if (!image) out += inlineRoff(md.substr(textStart, close - textStart));
                i = end + 1;
                continue;
            }
        }
        // The search starts one past i, so a mark without its partner is copied as text and the
        // loop moves on by at least one character.
        size_t next = md.find_first_of("`*[!", i + 1);
        size_t stop = next == std::string_view::npos ? md.size() : next;
        appendEscaped(out, md.substr(i, stop - i), false);
        i = stop;
    }
    return out;
}

std::optional<std::string> fill(const std::string& pageTemplate, const std::string& readme,
                                const PageValues& values, std::string& error) {
    std::vector<Line> readmeLines = splitLines(readme);
    std::string out;
    for (const Line& line : splitLines(pageTemplate)) {
        std::string t = trim(line.text);
        // A directive must have the line to itself: "@@table Command line@@" gives the kind
        // "table" and the heading "Command line". A line of four at signs has nothing between them
        // and is copied as text.
        if (startsWith(t, "@@") && t.size() > 4 && t.substr(t.size() - 2) == "@@") {
            std::string body = t.substr(2, t.size() - 4);
            size_t space = body.find(' ');
            std::string kind = body.substr(0, space);
            std::string heading = space == std::string::npos ? "" : trim(body.substr(space));
            if (!directive(kind, heading, readmeLines, out, error)) return std::nullopt;
            continue;
        }
        // The placeholders are replaced in the template's own lines only; README text that holds
        // one keeps it.
        out +=
            replaceAll(replaceAll(line.text, "@VERSION@", values.version), "@DATE@", values.date) +
            "\n";
    }
    return out;
}

}  // namespace manpage
