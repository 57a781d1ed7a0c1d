// Builds the request record that describes the WAVE Open dialog.
#include "open_request.h"

#include <cstring>

#include "file_ok_hook.h"

namespace {

// One description-and-pattern pair; the literal's own NUL closes the list.
constexpr char kWaveFilter[] = "Wave (*.wav)\0*.wav\0";
static_assert(sizeof(kWaveFilter) == 20, "filter text is 20 bytes");

// The platform expands the variable itself; the program passes it as written.
constexpr char kInitialFolder[] = "%SystemRoot%\\Media";

// The preview's child template, by the name it has in the program's
// resources: the dialog adds it below its own controls.
constexpr char kPreviewTemplate[] = "WAVEPICK_PREVIEW";

// The full record, reserved fields included; the platform checks lStructSize.
static_assert(sizeof(OPENFILENAMEA) == (sizeof(void*) == 8 ? 152 : 88),
              "OPENFILENAMEA must be the full record");

}  // namespace

void FillOpenRequest(OPENFILENAMEA* request, char (&file)[MAX_PATH]) {
  std::memset(request, 0, sizeof(*request));
  request->lStructSize = sizeof(*request);
  request->hwndOwner = nullptr;
  request->hInstance = GetModuleHandleA(nullptr);  // the program's own module holds the template
  request->lpstrFile = file;
  request->nMaxFile = sizeof(file);
  request->lpstrFilter = kWaveFilter;
  request->nFilterIndex = 0;
  request->lpstrTitle = "Open wave file";
  request->lpstrInitialDir = kInitialFolder;
  // A dialog with a hook or a template can be resized only when it says so.
  request->Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ENABLEHOOK | OFN_HIDEREADONLY |
                   OFN_ENABLETEMPLATE | OFN_ENABLESIZING;
  request->lpstrDefExt = "wav";
  request->lpfnHook = FileOkHook;
  request->lpTemplateName = kPreviewTemplate;
  file[0] = '\0';
}
