/*
 * Adds the extra ports in either case; a null result leaves the machine's own ports visible.
 */
#include "portsetup.h"

#include "comport.h"

std::unique_ptr<TAddedPortsOnly> SetUpPorts(const TCliOptions& options) {
    for (const QString& port : options.AddedPorts)
        AddExtraPort(port);
    if (!options.NoSystemPorts)
        return nullptr;
    return std::make_unique<TAddedPortsOnly>();
}
