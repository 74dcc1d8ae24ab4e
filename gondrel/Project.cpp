// The project record of Gondrel and its entry point.
#include "Forms.h"

namespace {

constinit const formsrt::FormClass* const kForms[] = {&Form1Class};

constinit const formsrt::ProjectRecord kProject = {
    .fileName = L"Gondrel",
    .title = L"Gondrel",
    .projectName = L"Project1",
    .locale = 1033,
    .threads = 1,
    .forms = kForms,
};

}  // namespace

extern "C" [[noreturn]] void __stdcall ProgramEntry() { rtStart(&kProject); }
