// The project record of Blun and its entry point.
#include "Forms.h"

namespace {

constinit const formsrt::FormClass* const kForms[] = {&vClass};

constinit const formsrt::ProjectRecord kProject = {
    .fileName = L"Blun",
    .title = L"Blun 2001qo",
    .projectName = L"Project1",
    .locale = 1033,
    .threads = 1,
    .forms = kForms,
};

}  // namespace

extern "C" [[noreturn]] void __stdcall ProgramEntry() { rtStart(&kProject); }
