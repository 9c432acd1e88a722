/*
 * Checks the README-to-roff conversion at three depths: single strings through inlineRoff, whole
 * templates through fill with small README texts, and the page the build made, run through man.
 * The fill tests look at the output or at the start of the error message, so a changed escape or
 * wording in the converter shows up here. The last test needs QZ_MANPAGE, the path of the built
 * page, and a man command, and is skipped when one of them is lacking.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/manpage/ManPage.h"

namespace {

// A README of the shape the real one has: a usage block, the option table and a note after it,
// a subsection with its own table, and a shell comment in a code block.
const char* const kReadme = R"(# Game

## Building

```sh
make   # not a heading
```

## Command line

```
game [--fast] [--dir DIR]
```

| option | what it does |
|---|---|
| `--fast` | skips the `intro` |
| `--dir DIR` | where **saved** data lives, see [the notes](docs/notes.md) |
| `--check-levels` | plays every level from its solution; prints `a\|b` per level |

Bad input exits 2.

### Script verbs

One command a line.

```
# a comment
tap 10 20
```

| verb | meaning |
|---|---|
| `tap X Y` | press and release |

## The tree
)";

// Fills the template with a fixed version and date, so the expected text does not depend on the
// build. A refusal comes back as an empty string, which is why the callers assert that the error
// is empty before they look at the text.
std::string page(const std::string& pageTemplate, const std::string& readme, std::string& error) {
    return manpage::fill(pageTemplate, readme, {"2.1.0", "2027-01-03"}, error).value_or("");
}

TEST(ManPage, InlineMarkdownBecomesEscapedRoff) {
    // Pairs of Markdown and the roff it must become. In plain text a lone hyphen stays as it is
    // and a double one is escaped, while inside a code span every hyphen is; a tick or star
    // without its partner is ordinary text.
    const std::pair<const char*, const char*> cases[] = {
        {"plain words, a trick-puzzle", "plain words, a trick-puzzle"},
        {"use `--size 2340x1080`", "use \\fB\\-\\-size 2340x1080\\fR"},
        {"**Checking.** then", "\\fBChecking.\\fR then"},
        {"see [the tree](docs/tree.md).", "see the tree."},
        {"![map](docs/map.png)shown", "shown"},
        {"a back\\slash", "a back\\eslash"},
        {"an option --fast in text", "an option \\-\\-fast in text"},
        {"an unclosed `tick and a * star", "an unclosed `tick and a * star"},
        {"café “quoted” – ok", "café “quoted” – ok"},
    };
    for (const auto& [markdown, roff] : cases) EXPECT_EQ(manpage::inlineRoff(markdown), roff);
}

TEST(ManPage, TheReadmeTablesBecomeTheOptionsAndVerbs) {
    std::string error;
    // The synopsis comes from the option table and not from the usage block, so --check-levels is
    // listed although the usage line leaves it out. The table directive also brings the note after
    // the table, up to the next heading.
    std::string out = page(
        ".TH GAME 6 \"@DATE@\" \"Game @VERSION@\"\n.SH SYNOPSIS\n.B game\n@@synopsis Command "
        "line@@\n"
        ".SH OPTIONS\n@@table Command line@@\n.SH SCRIPTS\n@@text Script verbs@@\n",
        kReadme, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(out,
              ".TH GAME 6 \"2027-01-03\" \"Game 2.1.0\"\n"
              ".SH SYNOPSIS\n"
              ".B game\n"
              "[\\fB\\-\\-fast\\fR]\n"
              "[\\fB\\-\\-dir\\fR \\fIDIR\\fR]\n"
              "[\\fB\\-\\-check\\-levels\\fR]\n"
              ".SH OPTIONS\n"
              ".TP\n\\fB\\-\\-fast\\fR\nskips the \\fBintro\\fR\n"
              ".TP\n\\fB\\-\\-dir\\fR \\fIDIR\\fR\nwhere \\fBsaved\\fR data lives, see the notes\n"
              ".TP\n\\fB\\-\\-check\\-levels\\fR\n"
              "plays every level from its solution; prints \\fBa|b\\fR per level\n"
              ".PP\nBad input exits 2.\n"
              ".SH SCRIPTS\n"
              ".PP\nOne command a line.\n"
              ".PP\n.RS 4\n.nf\n# a comment\ntap 10 20\n.fi\n.RE\n"
              ".TP\n\\fBtap\\fR \\fIX\\fR \\fIY\\fR\npress and release\n");
}

TEST(ManPage, TextThatLooksLikeARequestIsQuoted) {
    // A dot or quote at the start of an output line gets \& in front, in paragraphs and in code
    // blocks alike. The option .rc needs none, since its line begins with the bold escape.
    std::string readme =
        "## Notes\n\n.hidden files are kept.\n\n```\n.gitignore\n'quoted\n```\n\n"
        "| name | what |\n|---|---|\n| `.rc` | read first |\n";
    std::string error;
    std::string out = page("@@text Notes@@\n", readme, error);
    ASSERT_EQ(error, "");
    EXPECT_NE(out.find("\n\\&.hidden files are kept.\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n\\&.gitignore\n\\&'quoted\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n\\fB.rc\\fR\n"), std::string::npos) << out;
}

TEST(ManPage, RefusesWhatWouldDropOutOfThePage) {
    const std::string table = "## Command line\n\n```\ngame\n```\n\n| option | what |\n|---|---|\n";
    struct Case {
        const char* name;
        std::string pageTemplate, readme;
        const char* error;
    };
    // The unknown kind names a heading that exists, because a missing heading is reported before
    // the kind is looked at.
    const Case cases[] = {
        {"a row with a cell too many", "@@table Command line@@",
         table + "| `--fast` | quick | really |\n",
         "README line 9: the row's cells (3) do not match its header's (2)"},
        {"a row whose option is not one code span", "@@table Command line@@",
         table + "| `--fast`, `-f` | quick |\n",
         "README line 9: a row begins with one `code` span"},
        {"a row with no code at all", "@@table Command line@@", table + "| --fast | quick |\n",
         "README line 9: a row begins with one `code` span"},
        {"a heading that is not there", "@@text Options@@", table,
         "the README has no heading 'Options'"},
        {"a heading that is only inside a code block", "@@text Hidden@@", "```\n## Hidden\n```\n",
         "the README has no heading 'Hidden'"},
        {"a section with no table", "@@table Command line@@", "## Command line\n\nwords\n",
         "the README's 'Command line' has no table"},
        {"a synopsis with no table to take it from", "@@synopsis Command line@@",
         "## Command line\n\n```\ngame [--fast]\n```\n",
         "the README's 'Command line' has no table"},
        {"a synopsis from a table with a bad row", "@@synopsis Command line@@",
         table + "| `--fast` |\n",
         "README line 9: the row's cells (1) do not match its header's (2)"},
        {"a template line of no known kind", "@@list Command line@@", table,
         "unknown template line '@@list Command line@@'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(manpage::fill(c.pageTemplate, c.readme, {}, error));
        // Just the start is compared: the message about a code span goes on to quote the refused
        // cell.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// The page made from the real README reads in man without a warning (as Debian's checker runs
// it), and holds the option table.
TEST(ManPage, TheBuiltPageReadsCleanly) {
#ifndef QZ_MANPAGE
    GTEST_SKIP() << "this build makes no manual page";
#else
    if (std::system("command -v man >/dev/null 2>&1") != 0) GTEST_SKIP() << "no man here";
    // The order of the redirections matters: stderr first takes over the pipe, then stdout goes to
    // /dev/null, so that the pipe carries the warnings alone.
    std::string command = "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z '" +
                          std::string(QZ_MANPAGE) + "' 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string warnings;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) warnings.append(buffer, n);
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(warnings, "");

    std::string shown;
    // col -bx removes the overstriking man may use for bold and turns tabs into spaces; otherwise
    // a search for a plain word could miss it.
    pipe = popen(("LC_ALL=C.UTF-8 MANWIDTH=80 man -l '" + std::string(QZ_MANPAGE) +
                  "' 2>/dev/null | col -bx")
                     .c_str(),
                 "r");
    ASSERT_NE(pipe, nullptr);
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) shown.append(buffer, n);
    pclose(pipe);
    for (const char* part :
         {"SYNOPSIS", "[--headless]", "OPTIONS", "--check-assets", "SCRIPTS", "tap-object"})
        EXPECT_NE(shown.find(part), std::string::npos) << part << "\n" << shown;
#endif
}

}  // namespace
