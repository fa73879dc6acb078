/*
 * Holds the fixed texts that reads and saves hand back, as inline constants, so that the files
 * including this header share one object for each text. They are stored in the form a message box
 * takes: "\r\n" breaks a line and "&&" stands for one ampersand. DisplayedMessage turns such a
 * text into what the user sees, for output that is not a box.
 */
#pragma once

#include <QString>

// The texts the bands' Read and Save report.
namespace Msg {
// RecordReadBox gives this too, when a box answered but the identity it gave does not pass
// HasBoxIdentity.
inline const QString NoOrbilite =
    QStringLiteral("No Orbilite set. Please choose one and try again.");
inline const QString UnableToFind = QStringLiteral("Unable to find an Orbilite");
inline const QString ValuesNotSet =
    QStringLiteral("Values not set properly. Please re-enter and try again.");
inline const QString PollRateNotSaved = QStringLiteral("Couldn't save poll rate.");
inline const QString HoldClearNotSaved = QStringLiteral("Couldn't save hold/clear time.");
// The last words read "off & on." in a box; a single ampersand here could be taken for a shortcut
// mark.
inline const QString AdvancedSaved = QStringLiteral(
    "Orbilite settings saved.\r\n(Display update time will be stored when saving Instrument "
    "settings.)\r\n\r\nIf you have updated poll rate, you may need to turn the Orbilite off "
    "&& on.");
inline const QString PollNotRead = QStringLiteral("Couldn't get instrument polling details.");
inline const QString PollNotValid =
    QStringLiteral("Instrument polling details not set properly. Please re-enter and try again.");
inline const QString PollNotSaved = QStringLiteral("Couldn't save instrument polling details.");
// For a save that is half done: the polling details are stored and just the later step to the
// instrument went unanswered, so the text opens with the success.
inline const QString DisplayUpdateNotConfirmed = QStringLiteral(
    "Polling details saved.\r\n(But no response when updating instrument display update "
    "speed.\r\nCheck that the right instrument is connected and turned on.)");
inline const QString DisplayUpdateNotRead = QStringLiteral(
    "Polling details read.\r\n(But no response when reading the instrument display update "
    "speed.\r\nCheck that the right instrument is connected and turned on.)");
inline const QString SetPollFirst =
    QStringLiteral("Please set instrument polling details before setting levels.");
inline const QString NoInstrumentSettings = QStringLiteral(
    "Couldn't get settings from instrument.\r\n\r\nCheck the right instrument is connected and "
    "turned on.\r\n\r\nCheck instrument poll string is set correctly\r\n(and saved to Orbilite "
    "if it's been updated.)");
inline const QString NoDescriptor = QStringLiteral("Couldn't get instrument descriptor.");
inline const QString ScalesNotRead = QStringLiteral("Error getting scales and offsets.");
inline const QString ScriptsNotRead = QStringLiteral("Error getting alarm scripts.");
// The text lets Red equal Amber and lets both be 0. Its two example maximums have the same digits,
// 65535, with one and with two decimals.
inline const QString LevelsNotValid = QStringLiteral(
    "Couldn't make a valid traffic light alarm from these settings.\r\n\r\nRed && Amber levels "
    "must both be set, with Red >= Amber, and both >= 0.\r\nMaximum values vary with channel "
    "(e.g. TSP/PM10 <= 6553.5, PM2.5/PM1 <= 655.35 ug/m^3)\r\nAlarm must be set on an enabled "
    "channel.");
inline const QString ScalesNotSet = QStringLiteral("Couldn't set scales and offsets.");
inline const QString ScriptsNotMade =
    QStringLiteral("Error making alarm scripts for these settings.");
inline const QString ScriptsNotSaved = QStringLiteral("Couldn't save alarm details.");
} // namespace Msg

// A message as a box shows it: a doubled ampersand shows as one.
QString DisplayedMessage(const QString& text);
