#include "TarneloMain.h"

int main(int argc, char **argv)
{
    return TarneloMain(argc, argv);
}
