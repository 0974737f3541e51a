#pragma once
// Every composite block of the terminal and print protocols.
#include "common/collection_block.h"
#include "common/document_blocks.h"
#include "common/invoice_print_job.h"
#include "common/picture_block.h"
#include "common/serial_numbers.h"
#include "common/store_blocks.h"
