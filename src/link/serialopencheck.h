#pragma once

#include <QString>

// Whether opening the serial port `name` for reading returns within `waitMs`. Opening starts a
// wait for line events; Wine answers that wait only after the line has signalled, and until
// then blocks the thread that opened the port. On a port whose line never signals (a serial
// device with nothing attached) QSerialPort::open would never return. The check runs the same
// system calls on a thread of its own, which it abandons when they do not return in time.
// Windows only.
bool SerialOpenReturns(const QString& name, int waitMs);
