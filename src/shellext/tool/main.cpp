// quorvane-shell: the command the file-manager menus call; all of it lives in the library.
#include "quorvane-shell.h"

int main(int argc, char** argv)
{
    return quorvane_shell_main(argc, argv);
}
