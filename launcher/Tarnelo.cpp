/*
 * Program entry: passes the arguments to Tarnelo::RunProgram and returns its exit code.
 */
#include "ProgramEntry.h"

int main(int argc, char **argv)
{
    return Tarnelo::RunProgram(argc, argv);
}
