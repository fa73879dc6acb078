#pragma once

class TComPort;

// Every port this program has open, so that an interrupted program can close them (and give
// up their lock files) before it ends.
void NoteOpenPort(TComPort* port);
void NoteClosedPort(TComPort* port);
void CloseOpenPorts();
