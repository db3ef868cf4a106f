#include <stdio.h>

/* Prints a greeting. */
int main(void)
{
    const char* name = "world";
    printf("Hello, %s!\n", name);
    return 0;
}
