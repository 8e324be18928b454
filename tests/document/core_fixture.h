// Module state reset, every service faked and the fixed tables built, as
// after start-up; a private folder for files: the base fixture itself.
#pragma once

#include "document/prefs.h"
#include "document/tables.h"
#include "support/module_fixture.h"

using CoreTest = fixtures::ModuleTest;
