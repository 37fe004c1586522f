/*
 * Defines the resume entry point with an empty body, so calling it changes nothing.
 */
#include "persist/save_file.h"

#include "ui/form1.h"

namespace ostrel {

void ResumeFromSave(Form1&) {}

}  // namespace ostrel
