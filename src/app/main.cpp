/*
 * Passes the arguments to velarinMain, whose result becomes the exit code.
 */
#include "app/velarin_main.h"

int main(int argc, char** argv)
{
    return velarinMain(argc, argv);
}
