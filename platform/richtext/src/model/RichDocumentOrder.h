// What the document model's files share: the order of fields and the text as the model
// keeps it (RichDocument.cpp defines both).
#pragma once

#include "richtext/RichDocument.h"

#include <string>

namespace richtext {
namespace model {

// Field order: by start; at one start an empty field (a target) comes before the field
// whose text begins there; then by id, which is insertion order.
bool FieldBefore(const CRichField& a, const CRichField& b);

// Line ends become '\n'; zero characters are dropped: the text never holds either.
std::u16string NormaliseText(const std::u16string& in);

} // namespace model
} // namespace richtext
