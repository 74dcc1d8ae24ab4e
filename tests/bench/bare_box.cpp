// The baseline for a program whose first sight is a message box: the same box, shown with
// MessageBoxW at the entry and nothing else. The argument picks the program it stands for.
#include <windows.h>

#include <cwchar>

namespace {

struct Greeting {
  const wchar_t* program;
  const wchar_t* title;
  const wchar_t* text;
  UINT style;
};

// The first box of each program that opens with one, as that program shows it.
constexpr Greeting kGreetings[] = {
    {L"Window", L"Blun!", L"Blun!...Now, where did that come from?", MB_ICONWARNING},
    {L"Gondrel", L"Gondrel",
     L"Welcome,  see if you can discover how to exit. Try clicking on different parts of the image.\r\n"
     L"(Hint: Drink milk, it's good for you.)",
     MB_ICONINFORMATION},
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  for (const Greeting& greeting : kGreetings) {
    if (std::wcsstr(commandLine, greeting.program)) {
      MessageBoxW(nullptr, greeting.text, greeting.title, greeting.style);
      return 0;
    }
  }
  return 2;
}
