// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' texts in one language of the build tree's catalogues, while
// the object lives, as a player of that language has them; the C locale's
// English again afterwards.
#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

#include "core/translation.h"

#ifndef NUMORRA_BUILD_DIR
#error "NUMORRA_BUILD_DIR must name the build tree, whose locale/ holds the catalogues"
#endif

class InLanguage {
public:
    explicit InLanguage(const char* language)
    {
        if (const char* kept = std::getenv("LANGUAGE"))
            kept_ = kept, hadOne_ = true;
        // LANGUAGE chooses the catalogue under any locale but C's.
        setenv("LANGUAGE", language, 1);
        std::setlocale(LC_ALL, "C.UTF-8");
        UseTranslations(NUMORRA_BUILD_DIR "/", true);
    }
    ~InLanguage()
    {
        if (hadOne_)
            setenv("LANGUAGE", kept_.c_str(), 1);
        else
            unsetenv("LANGUAGE");
        std::setlocale(LC_ALL, "C");
    }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

private:
    std::string kept_;
    bool hadOne_ = false;
};
