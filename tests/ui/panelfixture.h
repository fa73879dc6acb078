#pragma once

#include "ZoOrbilite.h"
#include "comport.h"
#include "layout.h"
#include "memorylink.h"
#include "orbiliterules.h"
#include "pollstring.h"
#include "scopedtick.h"
#include "startvalues.h"
#include "windowcontrol.h"

#include <QTest>
#include <QWidget>

// One band's panel built alone, with no window and no other band, on a box whose port reaches
// a simulated Orbilite in memory: V1234 with the instrument T0042 on COM3, chosen, with a poll
// string for the instrument's instant readings. The tick is shrunk so that waits cost little.
template <typename TPanel> struct TPanelFixture {
    TScopedTick Tick;
    TMemoryPortProvider Provider;
    TScopedPortProvider UseProvider{&Provider};
    TSimulatedBox& Sim = Provider.Add(QStringLiteral("COM3"));
    TZoOrbilite Box;
    QWidget Host; // what the window gives its bands: the font and a place
    TPanel* Panel = nullptr;

    TPanelFixture() {
        Box.Reset(false);
        ApplyStartValues(Box);
        Box.Port->SetPortName(QStringLiteral("COM3"));
        Box.InstType = TypeOrbilite;
        Box.Serial = QStringLiteral("1234");
        Box.PollString = BuildPollString(0, QStringLiteral("0042"), TReadingSource::Instant);
        Layout::LoadFallbackFonts();
        Host.setFont(Layout::WindowFont());
        Panel = new TPanel(Box, &Host);
        Host.show();
    }
    TPanelFixture(const TPanelFixture&) = delete;
    TPanelFixture& operator=(const TPanelFixture&) = delete;

    template <typename T = QWidget> T* Control(const char* name) const {
        return FindControl<T>(Host, name);
    }
};
