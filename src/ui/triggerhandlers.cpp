#include "mainform.h"

// The trigger band: levels and channel from its controls, and its Read and Save.

void TMainForm::WarningEditChange() {}

void TMainForm::AlertEditChange() {}

void TMainForm::ChannelRGClick() {}

void TMainForm::TrigReadBitBtnClick() {}

void TMainForm::TrigSaveBitBtnClick() {}
