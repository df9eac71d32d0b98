/* c_host.c: a host written in C, for the host process test. */
#ifndef FEATPLOT_C_HOST_H
#define FEATPLOT_C_HOST_H

#ifdef __cplusplus
extern "C" {
#endif

/* Creates a main window, finds it, closes it through the queue; 1 when all went as expected. */
int c_host_round_trip(void);

#ifdef __cplusplus
}
#endif

#endif
