/*
 * Adds the window's boxes to the afterword file write: the unexpected-error box when writing
 * fails, otherwise the "クリア" box.
 */
#include "pages/persist/afterword.h"

#include "core/file_writer.h"
#include "core/text.h"
#include "pages/form/form1.h"
#include "persist/report.h"

namespace ostrel {

void WriteAfterword(Form1& app, std::string_view text) {
    // The folder overload does the writing and reports failure.
    if (!WriteAfterword(app.host.ProgramFolder(), text)) {
        app.ShowUnexpectedError(kErrFileAccess);
        return;
    }
    app.Msg("クリア",
            "フォルダに『あとがき.txt』を出力しました。" + kCRs + "良かったら読んでください。" + kCRs +
                "おつかれさまでした。");
}

}  // namespace ostrel
