#pragma once
// The operator's commands on the upload inbox:
//   ztuniserver --home DIR --inbox list [failed|stored|posted|duplicate|all]
//   ztuniserver --home DIR --inbox show ID
//   ztuniserver --home DIR --inbox repost ID|all
// list defaults to failed uploads; repost posts failed uploads again (after the cause has been
// fixed) through the configured ERP. They can run while the server runs: the inbox and the ERP
// arbitrate between the two.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace zt::startup {

// Returns the process exit code: 0 done, 1 a failure (a repost that failed again, no adapter),
// 2 a usage error.
int runInboxCommand(const std::filesystem::path& exeDir, const std::vector<std::string>& args,
                    std::ostream& out);

}  // namespace zt::startup
