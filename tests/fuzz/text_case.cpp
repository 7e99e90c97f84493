/*
 * Runs one case through the core's text operations and the reference model's, and hands each pair
 * of results to expectSame. The first difference aborts, so an operation is compared only once
 * those before it agree. The case itself stays unchanged: the operations read views of its fields,
 * and the markers that textBetween rewrites are copies.
 */
#include "text_case.h"

#include <optional>
#include <string_view>

#include "mismatch.h"
#include "model/reference_model.h"

namespace varnolt::fuzz {

std::string describe(const TextCase& c) {
  const TextView source = c.source.view();
  const TextView first = c.first.view();
  const TextView second = c.second.view();
  return "source \"" + escaped(source) + "\", first \"" + escaped(first) + "\", second \"" +
         escaped(second) + "\", start " + std::to_string(c.start) +
         (c.caseSensitive ? ", case-sensitive" : "");
}

void check(const TextCase& c) {
  const TextView source = c.source.view();
  const TextView first = c.first.view();
  const TextView second = c.second.view();
  const auto shown = [&] { return describe(c); };
  // The model fixes nothing for an empty sought text; the core never finds one (text.h).
  const bool soughtEmpty = first.empty();

  // Both modes run whatever c.caseSensitive says; that flag steers textBetween alone.
  for (const bool caseInsensitive : {false, true}) {
    const char* what = caseInsensitive ? "findText, folding" : "findText, exact";
    expectSame(
        what, findText(source, first, c.start, caseInsensitive),
        soughtEmpty ? kNotFound : reference::findText(source, first, c.start, caseInsensitive),
        shown);
  }
  // No start position in the core has to mean the same as position 0 in the model.
  expectSame("findText, from the first byte", findText(source, first, std::nullopt, true),
             soughtEmpty ? kNotFound : reference::findText(source, first, 0, true), shown);

  // With an empty sought text nothing is replaced, so the source must come back as it was.
  expectSame("replaceSubtext", replaceSubtext(source, first, second),
             soughtEmpty ? std::string(source) : reference::replaceSubtext(source, first, second),
             shown);

  // Core and model each get their own pair of markers, since both rewrite them and the rewritten
  // texts are compared below.
  Text front(first);
  Text back(second);
  const Text between = textBetween(source, front, back, c.start, c.caseSensitive);
  std::string modelFront(first);
  std::string modelBack(second);
  const std::string modelBetween =
      reference::textBetween(source, modelFront, modelBack, c.start, c.caseSensitive);
  // An empty marker is never found (text.h); the other one is still rewritten.
  expectSame("textBetween", between, first.empty() || second.empty() ? std::string() : modelBetween,
             shown);
  expectSame("textBetween, front marker afterwards", front, modelFront, shown);
  expectSame("textBetween, back marker afterwards", back, modelBack, shown);

  // The start position serves as the argument here too, so negative values and ones past the end
  // are compared as well.
  expectSame("leftPart", leftPart(source, c.start), reference::leftPart(source, c.start), shown);
  expectSame("rightPart", rightPart(source, c.start), reference::rightPart(source, c.start), shown);
  expectSame("textLength", textLength(source), reference::textLength(source), shown);
}

}  // namespace varnolt::fuzz
