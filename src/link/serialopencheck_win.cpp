#include "serialopencheck.h"

#include <windows.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {
// As QSerialPort opens a port for reading: overlapped, events on received characters, and the
// first wait for them started. A port that cannot be opened at all returns at once; QSerialPort
// reports why when it tries.
void OpenAndClose(const std::wstring& path) {
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    OVERLAPPED overlapped{};
    DWORD events = 0;
    if (SetCommMask(handle, EV_RXCHAR))
        WaitCommEvent(handle, &events, &overlapped);
    CancelIo(handle);
    CloseHandle(handle);
}
} // namespace

bool SerialOpenReturns(const QString& name, int waitMs) {
    std::wstring path = name.toStdWString();
    if (path.rfind(L"\\\\.\\", 0) != 0)
        path.insert(0, L"\\\\.\\");
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> returned = done->get_future();
    // Detached: a thread stuck in the system's calls is left there and ends with the process.
    std::thread([path, done] {
        OpenAndClose(path);
        done->set_value();
    }).detach();
    return returned.wait_for(std::chrono::milliseconds(waitMs)) == std::future_status::ready;
}
