// The C source F.c: the control procedure with a case for every selected message, the About
// dialog procedure, the method dispatcher when methods are selected, VBINITCC and LibMain.
// Properties, events, styles and the parent class live in the header.
#include <string>

#include "generation/control_rules.h"
#include "generation/generators.h"
#include "generation/source_buffer.h"
#include "texts/template_bank.h"

namespace {

constexpr int kOpeningFirst = 3500, kOpeningLast = 3505;
// Alternatives: one of the two is written, so they cannot join the run of lines before or after
// them.
constexpr int kIncludeCopiedApi = 3506, kIncludeInstalledApi = 3507;
constexpr int kPrototypesFirst = 3509, kPrototypesLast = 3513;
constexpr int kMethodsPrototype = 3514;
constexpr int kCtlProcFirst = 3515, kCtlProcLast = 3529;
constexpr int kSwitch = 3530, kCase = 3531, kCaseColon = 3532, kBreak = 3533;
constexpr int kMethodCase = 3534, kMethodReturn = 3535;
constexpr int kOwnCasesFirst = 3536, kOwnCasesLast = 3545;
constexpr int kDefSizeCase = 3546, kDefSizeReturn = 3547, kDefSizeComma = 3548, kDefSizeEnd = 3549;
// One run covers the end of the control procedure and the whole About procedure, which is why its
// two bounds carry different names.
constexpr int kCtlProcEndFirst = 3550, kAboutProcLast = 3574;
constexpr int kMethodsFirst = 3575, kMethodsHeadLast = 3584;
constexpr int kMethodLabel = 3585, kMethodColon = 3586, kMethodResult = 3587;
constexpr int kMethodsEndFirst = 3588, kMethodsEndLast = 3591;
constexpr int kInitFirst = 3592, kInitLast = 3605;
// Number 3606 lies between this run and the previous one and is in neither, so merging the two
// calls that write them would add a line to the source.
constexpr int kRegisterFirst = 3607, kRegisterLast = 3628;

void AppendControlProcedure(SourceBuffer& b, const ControlRecord& c, bool methods) {
  b.AppendTemplateLines(kCtlProcFirst, kCtlProcLast);
  // No line end follows here, because each case below begins with one. The line end after the loop
  // therefore closes the last break, or the switch line itself when no case was written.
  b.AppendTemplate(kSwitch);
  for (const auto& entry : c.SelectedMessageList.Entries()) {
    // HasOwnCase rests on the same HasMethods and HasDefaultSize tests that decide the cases
    // written below, so a message skipped here is answered there.
    if (HasOwnCase(c, entry.text)) continue;
    b.AppendLineEnd();
    b.AppendTemplate(kCase);
    b.AppendText(entry.text);
    b.AppendTemplate(kCaseColon);
    b.AppendLineEnd();
    b.AppendTemplate(kBreak);
  }
  b.AppendLineEnd();
  if (methods) b.AppendTemplateLines(kMethodCase, kMethodReturn);
  b.AppendTemplateLines(kOwnCasesFirst, kOwnCasesLast);
  // One nonzero dimension is enough, and both are then written: 0 by 40 gives a case with 0 and
  // 40.
  if (HasDefaultSize(c)) {
    b.AppendTemplate(kDefSizeCase);
    b.AppendLineEnd();
    b.AppendTemplate(kDefSizeReturn);
    b.AppendNumber(c.DefaultWidth);
    b.AppendTemplate(kDefSizeComma);
    b.AppendNumber(c.DefaultHeight);
    b.AppendTemplate(kDefSizeEnd);
    b.AppendLineEnd();
  }
}

// Called only with at least one method selected; each selected method adds a label line and a
// result line, in list order.
void AppendMethods(SourceBuffer& b, const ControlRecord& c) {
  b.AppendTemplateLines(kMethodsFirst, kMethodsHeadLast);
  for (const std::string& method : c.MethodList.SelectedTexts()) {
    b.AppendTemplate(kMethodLabel);
    b.AppendText(method);
    b.AppendTemplate(kMethodColon);
    b.AppendLineEnd();
    b.AppendTemplate(kMethodResult);
    b.AppendLineEnd();
  }
  b.AppendTemplateLines(kMethodsEndFirst, kMethodsEndLast);
}

}  // namespace

std::string BuildSourceText(const ProjectSettings& s, const ControlRecord& c) {
  // Decided once for the prototype, the VBM_METHOD case and the dispatcher, so the source has all
  // three or none.
  const bool methods = HasMethods(c);
  SourceBuffer b;
  b.AppendTemplateLines(kOpeningFirst, kOpeningLast);
  // A copied vbapi.h sits beside the source; otherwise the compiler's include path has it.
  b.AppendTemplate(c.CopyApiHeader ? kIncludeCopiedApi : kIncludeInstalledApi);
  b.AppendLineEnd();
  b.AppendTemplateLines(kPrototypesFirst, kPrototypesLast);
  if (methods) b.AppendTemplateLines(kMethodsPrototype, kMethodsPrototype);
  AppendControlProcedure(b, c, methods);
  b.AppendTemplateLines(kCtlProcEndFirst, kAboutProcLast);
  if (methods) AppendMethods(b, c);
  b.AppendTemplateLines(kInitFirst, kInitLast);
  b.AppendTemplateLines(kRegisterFirst, kRegisterLast);
  // Must follow the last append: the pass works on the text gathered so far, and a placeholder
  // added later would stay as it is.
  b.ExpandPlaceholders(PlaceholderValues::From(s, c));
  return b.Text();
}
