// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/translation.h"

#include <filesystem>
#include <system_error>

#if !defined(NUMORRA_LOCALE_DIR) || !defined(NUMORRA_TREE_LOCALE_PATH)
#error "NUMORRA_LOCALE_DIR must name the installed catalogues' folder, NUMORRA_TREE_LOCALE_PATH the way to it from the programs' folder"
#endif

namespace {

namespace fs = std::filesystem;

// Some language's catalogue of ours lies in the folder.
bool HoldsCatalogues(const fs::path& folder)
{
    std::error_code error;
    // With an error_code, a missing or unreadable folder ends the loop with false instead of
    // throwing; an error from any later step ends it the same way.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path catalogue = entry->path() / "LC_MESSAGES" / (std::string(TextDomain) + ".mo");
        if (fs::is_regular_file(catalogue, error))
            return true;
    }
    return false;
}

} // namespace

std::string CatalogueDirectory(std::string_view programDirectory, std::string_view installedDirectory)
{
    if (!programDirectory.empty()) {
        // The build tree's locale/ beside the program comes first, then the installed tree's
        // folder reached by the configured relative path; the first one holding a catalogue wins.
        for (const char* relative : {"locale/", NUMORRA_TREE_LOCALE_PATH}) {
            const fs::path folder = fs::path(programDirectory) / relative;
            std::error_code error;
            // The prefix's own folder, with every other program's catalogues
            // in it, is taken without a look inside.
            if (fs::equivalent(folder, fs::path(installedDirectory), error))
                return std::string(installedDirectory);
            if (HoldsCatalogues(folder))
                return folder.string();
        }
    }
    // An empty programDirectory, or no catalogue in either folder, leaves the configured install
    // folder.
    return std::string(installedDirectory);
}

std::string CatalogueDirectory(std::string_view programDirectory)
{
    // NUMORRA_LOCALE_DIR is the installed catalogues' folder the build was configured with.
    return CatalogueDirectory(programDirectory, NUMORRA_LOCALE_DIR);
}

void UseTranslations(std::string_view programDirectory, bool utf8)
{
    bindtextdomain(TextDomain, CatalogueDirectory(programDirectory).c_str());
    // Without this, gettext returns translations in the locale's own character set.
    if (utf8)
        bind_textdomain_codeset(TextDomain, "UTF-8");
    textdomain(TextDomain);
}
