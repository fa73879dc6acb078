#include "mainform.h"

// The advanced band's change handlers and its Read and Save.

void TMainForm::SerialPrefixEditChange() {}

void TMainForm::SerialMEChange() {}

void TMainForm::SerialSuffixEditChange() {}

void TMainForm::PollRateMEChange() {}

void TMainForm::DisplayUpdateMEChange() {}

void TMainForm::SustainMEChange() {}

void TMainForm::AdvReadBitBtnClick() {}

void TMainForm::AdvSaveBitBtnClick() {}
