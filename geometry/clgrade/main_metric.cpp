/*
 * Starts the metric build: main returns the status of clgrade::run with kMetric.
 */
#include "clgrade.h"

int main() {
    return clgrade::run(clgrade::kMetric);
}
