#pragma once

// The device link: frames and codecs, ports and their timing, transactions, addressed
// requests, discovery.
#include "addedportsonly.h"
#include "codecs.h"
#include "comport.h"
#include "datapacket.h"
#include "discovery.h"
#include "frames.h"
#include "porterrors.h"
#include "replyresult.h"
#include "tickwait.h"
#include "transaction.h"
#include "zoinstrument.h"
