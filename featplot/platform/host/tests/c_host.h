/* c_host.c: a host written in C, for the host process test. */
#ifndef FEATPLOT_C_HOST_H
#define FEATPLOT_C_HOST_H

#ifdef __cplusplus
extern "C" {
#endif

/* Creates a main window, finds it, closes it through the queue; 1 when all went as expected. */
int c_host_round_trip(void);
/* Runs a dialog of its own templates modally with a C script that spins an up-down control
   (one move refused by the dialog), picks a list item and presses Enter; 1 when all went as
   expected. */
int c_host_modal_run(void);

#ifdef __cplusplus
}
#endif

#endif
