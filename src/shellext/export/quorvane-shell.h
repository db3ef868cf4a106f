/* The interface of libquorvane-shell.so: the file-manager integration of Quorvane. The
   library exports this function and nothing else; the quorvane-shell command is a call of it,
   and a file-manager extension may load the library and call it the same way. */
#ifndef QUORVANE_SHELL_H
#define QUORVANE_SHELL_H

#ifdef __cplusplus
extern "C" {
#endif

/* Runs the quorvane-shell command: argv[0] is the program name, the rest its arguments
   (see `quorvane-shell --help`). Returns its exit status: 0 done, 1 nothing to do, 2 trouble. */
__attribute__((visibility("default"))) int quorvane_shell_main(int argc, char** argv);

#ifdef __cplusplus
}
#endif

#endif
