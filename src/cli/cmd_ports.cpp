#include "commands.h"
#include "comport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
int RunPorts(TCliContext& ctx) {
    const QList<TPortInfo> ports = ListSerialPortInfos();
    if (ctx.Out.Json()) {
        QJsonArray list;
        for (const TPortInfo& port : ports)
            list.append(QJsonObject{{"name", port.Name},
                                    {"description", port.Description},
                                    {"manufacturer", port.Manufacturer}});
        ctx.Out.Document(QJsonObject{{"ports", list}});
        return ExitOk;
    }
    // Empty fields keep their tab, so the manufacturer stays in the third column even when a port
    // has no description.
    for (const TPortInfo& port : ports)
        ctx.Out.Line(QStringList{port.Name, port.Description, port.Manufacturer}.join('\t'));
    return ExitOk;
}
} // namespace

TCliCommand PortsCommand() {
    return {.Name = "ports",
            .Summary = "List the serial ports (name, description, manufacturer).",
            .ListsPorts = true,
            .Run = RunPorts};
}
