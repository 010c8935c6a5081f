/*
 * Maps difficulty 1-4 to its name; anything else yields "?".
 */
#include "gui/gui.h"

const char* LevelName(int difficulty)
{
    static const char* const names[] = {"Easy", "Medium", "Hard", "Expert"};
    return difficulty >= 1 && difficulty <= 4 ? names[difficulty - 1] : "?";
}
