#include "app/velarin_main.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace velarin;

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // Pictures (decoded, scaled, in flight) are large and short-lived: taken from the system
    // and given back whole, they leave no holes in the heap, which would otherwise keep their
    // pages. A fixed threshold stops glibc from raising it after the first large free.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    return velarinMain(argc, argv);
}
