/*
 * Program entry of the editor: passes the arguments to Cendrix::RunProgram and returns its exit
 * code.
 */
#include "ProgramEntry.h"

int main(int argc, char **argv)
{
    return Cendrix::RunProgram(argc, argv);
}
