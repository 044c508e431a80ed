// Identifiers shared by veska.rc and the code that uses its resources.
#pragma once

#define VESKA_IDD_PARS 101
#define VESKA_IDD_ABOUT 102
