#pragma once

// Choices the window program makes for the system it runs on before its QApplication exists.
// `argv` is the command line as main received it: an explicit -platform is left alone.
void ApplyPlatformDefaults(int argc, char** argv);
