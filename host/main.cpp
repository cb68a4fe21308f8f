// The Rivevad program.
#include "host/host_program.h"

int main(int argc, char **argv)
{
    return host::runHost(argc, argv);
}
