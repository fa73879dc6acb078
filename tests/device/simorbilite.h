#pragma once

#include "ZoOrbilite.h"
#include "comport.h"
#include "memorylink.h"
#include "tickwait.h"

#include <QStringList>

// An Orbilite object talking in memory to a simulated Orbilite V1234 with instrument T0042.
struct TSimOrbilite {
    TMemoryPortProvider Provider;
    TScopedPortProvider UseProvider{&Provider};
    TSimulatedBox& Sim = Provider.Add("COM3");
    QObject Owner;
    TZoOrbilite Box{&Owner};

    TSimOrbilite() {
        Box.Reset(false);
        Box.Serial = "1234";
        Box.PollString = "!T004210170";
        Box.Port->SetPortName("COM3");
        Box.OpenOnPort(Box.Port);
        Sim.Received.clear();
    }

    // What each request carried after the addresses: command and arguments ("a02C0").
    QStringList Sent() const {
        QStringList sent;
        for (const QByteArray& frame : Sim.Received) {
            QString body = QString::fromLatin1(frame.mid(6, frame.size() - 9));
            if (body.startsWith('#'))
                body.remove(0, 1);
            sent << body;
        }
        return sent;
    }

    TSimChannel& SimChannel(int k) { return Sim.State.Instrument.Channels[size_t(k - 1)]; }
};
