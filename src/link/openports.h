#pragma once

#include <functional>

// Every port this program has open, so that an interrupted program can close them (and give
// up their lock files) before it ends. A port notes itself with the way to close it.
void NoteOpenPort(const void* port, std::function<void()> close);
void NoteClosedPort(const void* port);
void CloseOpenPorts();
