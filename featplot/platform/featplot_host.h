/* featplot_host.h: the host layer, the window system of a process that uses libfeatplot.
 *
 * libfeatplot_host.so is loaded once per process. It owns what belongs to the calling process
 * rather than to the drawing library: the CAD handler that receives what the library hands
 * the CAD side. libfeatplot links it, and so does every host (a survey program, a CAD process,
 * a test), so both sides see the same instance.
 *
 * A host that wants the CAD side's items registers a handler before it calls the library:
 *
 *     static void on_item(const FeatplotCadItem* item, void* context) { ... }
 *     featplot_host_set_cad_handler(on_item, &my_state);
 *
 * The item and everything it points to are valid only during the call; a handler copies
 * what it keeps. No C++ type and no exception crosses this header.
 */
#ifndef FEATPLOT_HOST_H
#define FEATPLOT_HOST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- the current resource handle ------------------------------------------------------ */

/* A module handle: the address at which a library or program is loaded. */
typedef const void* FeatplotInstance;

/* The handle that dialog templates are looked up in: the process's class-library state. It
   starts empty. A library that creates a dialog from its own templates saves it, sets it to
   its own handle, and puts the saved one back afterwards. */
FeatplotInstance featplot_host_resource_handle(void);
void featplot_host_set_resource_handle(FeatplotInstance instance);

/* ---- items for the CAD side ------------------------------------------------------------ */

typedef struct FeatplotCadItem {
    const char* kind;     /* what the item is, e.g. "ViewAtPoint", "PropertyLabel" */
    const double* values; /* its figures, value_count of them (may be NULL when 0) */
    int32_t value_count;
    const char* text; /* its text, or NULL */
} FeatplotCadItem;

typedef void (*FeatplotCadHandler)(const FeatplotCadItem* item, void* context);

/* Registers the one handler of the process (replacing any earlier one); NULL removes it. */
void featplot_host_set_cad_handler(FeatplotCadHandler handler, void* context);

/* Hands an item to the registered handler; does nothing when there is none. An exception
   thrown by a C++ handler stops here. */
void featplot_host_deliver_to_cad(const FeatplotCadItem* item);

#ifdef __cplusplus
}
#endif

#endif /* FEATPLOT_HOST_H */
