/*
 * Hands the command line to app::runGame and returns its result.
 */
#include "app/GameMain.h"

int main(int argc, char** argv) { return app::runGame(argc, argv); }
