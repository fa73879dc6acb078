#include "mainform.h"

// The instrument band: the poll string from its controls, and its Read and Save.

void TMainForm::PollUpdate() {}

void TMainForm::PollReadBitBtnClick() {}

void TMainForm::PollSaveBitBtnClick() {}
