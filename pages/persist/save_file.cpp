/*
 * Defines ResumeFromSave here so that it does nothing with the app.
 */
#include "pages/persist/save_file.h"

#include "pages/form/form1.h"

namespace ostrel {

void ResumeFromSave(Form1&) {}

}  // namespace ostrel
