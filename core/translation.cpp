// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/translation.h"

#include <filesystem>
#include <system_error>

#ifndef NUMORRA_LOCALE_DIR
#error "NUMORRA_LOCALE_DIR must name the installed catalogues' folder"
#endif

namespace {

namespace fs = std::filesystem;

// Some language's catalogue of ours lies in the folder.
bool HoldsCatalogues(const fs::path& folder)
{
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path catalogue = entry->path() / "LC_MESSAGES" / (std::string(TextDomain) + ".mo");
        if (fs::is_regular_file(catalogue, error))
            return true;
    }
    return false;
}

} // namespace

std::string CatalogueFolder(std::string_view programFolder, std::string_view installedFolder)
{
    if (!programFolder.empty()) {
        for (const char* relative : {"locale/", "../share/locale/"}) {
            const fs::path folder = fs::path(programFolder) / relative;
            std::error_code error;
            // The prefix's own folder, with every other program's catalogues
            // in it, is taken without a look inside.
            if (fs::equivalent(folder, fs::path(installedFolder), error))
                return std::string(installedFolder);
            if (HoldsCatalogues(folder))
                return folder.string();
        }
    }
    return std::string(installedFolder);
}

std::string CatalogueFolder(std::string_view programFolder)
{
    return CatalogueFolder(programFolder, NUMORRA_LOCALE_DIR);
}

void UseTranslations(std::string_view programFolder, bool utf8)
{
    bindtextdomain(TextDomain, CatalogueFolder(programFolder).c_str());
    if (utf8)
        bind_textdomain_codeset(TextDomain, "UTF-8");
    textdomain(TextDomain);
}
