#pragma once
// Stock-count files: what a terminal counted, one "barcode<separator>quantity" line per item, in
// the folder "SAYIMLAR" beside the server program.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/wire_date.h"
#include "common/wire_records.h"

namespace zt::adapters {

// True when `name` can only name a file inside one folder: not empty, no '/' or '\\', no drive
// ':', no "..", and none of the characters Windows forbids in file names (control characters,
// < > " | ? *).
bool isPlainFileName(std::string_view name);

// `countName` + "_" + "dd_mm_yyyy_hh_nn" of `at`; no extension.
std::string countFileName(std::string_view countName, const wire::CivilDateTime& at);

// Writes `content` to a new file `folder`/`baseName`, or, when that name is taken, to
// `baseName`_2, `baseName`_3, ...: a file is created only when it did not exist (exclusively, so
// two threads never pick the same name), and no count ever replaces another one. Returns the
// file written; throws std::runtime_error (and leaves no partial file) when it cannot be written.
std::filesystem::path createCountFile(const std::filesystem::path& folder,
                                      const std::string& baseName, std::string_view content);

// The file's bytes in Windows-1254: per record the barcode (control characters as blanks)
// padded with blanks on the right to 13 characters (longer ones kept whole), `separator`, the quantity as its shortest decimal
// text with "."; every line ends in CR LF.
std::string countFileContent(const std::vector<wire::TSayimRec>& records,
                             std::string_view separator);

}  // namespace zt::adapters
