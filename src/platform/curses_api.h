#pragma once
// Curses for the terminal backend, wide characters included, as functions
// only: its one-letter macros (move, clear, erase, ...) would clash with the
// standard library.
#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS 1
#endif
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
