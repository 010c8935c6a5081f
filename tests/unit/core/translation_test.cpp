// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/translation.h"
#include "tests/support/puzzle_writer.h"

namespace {

namespace fs = std::filesystem;
using puzzle_test::TempDir;
using puzzle_test::WriteBytes;

// Makes the files (with their folders) in the tree.
void MakeFiles(const TempDir& tree, const std::vector<std::string>& files)
{
    // Each path gets its folders created, then a small file. Only where the file sits matters, not
    // what it holds.
    for (const std::string& relative : files) {
        const fs::path path = tree.path() / relative;
        fs::create_directories(path.parent_path());
        WriteBytes(path, "catalogue");
    }
}

TEST(CatalogueDirectory, TheFirstFolderHoldingACatalogueOfOursWins)
{
    struct Case {
        const char* name;
        std::vector<std::string> files;
        const char* expected; // in the tree; "" for the installed folder
    };
    // The folder beside the program comes first, then the one under its parent's share. A folder
    // counts only if some language has LC_MESSAGES/numorra.mo there. The result keeps the path as
    // built: "bin/../share/locale/" is not normalised, and it ends in a slash.
    const Case cases[] = {
        {"build tree: beside the program", {"bin/locale/nl/LC_MESSAGES/numorra.mo"}, "bin/locale/"},
        {"unpacked tree", {"share/locale/de/LC_MESSAGES/numorra.mo"}, "bin/../share/locale/"},
        {"build tree before the unpacked one",
         {"bin/locale/nl/LC_MESSAGES/numorra.mo", "share/locale/nl/LC_MESSAGES/numorra.mo"},
         "bin/locale/"},
        {"only other programs' catalogues", {"share/locale/nl/LC_MESSAGES/gtk30.mo"}, ""},
        {"a language folder without catalogue", {"bin/locale/nl/README"}, ""},
        {"nothing", {}, ""},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case keeps one case's files out of the next.
        TempDir tree; // bin/ holds the program
        fs::create_directories(tree.path() / "bin");
        MakeFiles(tree, c.files);
        // An empty expected string stands for the installed folder, which comes back unchanged.
        const std::string expected = *c.expected ? tree.slashed() + c.expected : "/installed/locale";
        EXPECT_EQ(CatalogueDirectory(tree.slashed() + "bin/", "/installed/locale"), expected) << c.name;
    }
}

TEST(CatalogueDirectory, TheInstalledFolderIsTakenAsItIsNamed)
{
    // A program installed in the prefix: its tree's folder is the prefix's.
    TempDir prefix;
    MakeFiles(prefix, {"share/locale/nl/LC_MESSAGES/numorra.mo"});
    fs::create_directories(prefix.path() / "games");
    // Here games/../share/locale/ holds the catalogue and is the installed folder itself. The
    // installed name is returned as passed, not the tree's relative form.
    EXPECT_EQ(CatalogueDirectory(prefix.slashed() + "games/", prefix.slashed() + "share/locale"),
              prefix.slashed() + "share/locale");
}

TEST(CatalogueDirectory, AProgramOfUnknownFolderUsesTheInstalledOne)
{
    // With an empty program folder no tree is searched, and the installed folder is returned.
    EXPECT_EQ(CatalogueDirectory("", "/usr/share/locale"), "/usr/share/locale");
}

} // namespace
