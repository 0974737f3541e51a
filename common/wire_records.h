#pragma once
// Every record that crosses the wire between the terminal and the sync server.
#include "common/document_records.h"
#include "common/master_records.h"
#include "common/store_records.h"
