#pragma once
// Stand-in for the file reader's startup directory until it lands: takes the current directory.
#include <string>

void SetStartupDirectoryFromCwd();
const std::string& StartupDirectoryStandIn();
