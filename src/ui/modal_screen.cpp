#include "modal_screen.h"

#include "data_error.h"
#include "dialogs.h"
#include "screen_keys.h"

namespace morven {

ModalScreen::ModalScreen(QWidget* parent)
    : QDialog(parent),
      keys_(new ScreenKeys(
          this, [this](QKeyEvent* e) { return previewKey(e); }, [this] { reject(); })) {}

void ModalScreen::done(int result) {
    if (!closed_) {
        closed_ = true;
        try {
            FormClose();
        } catch (const DataError& e) {
            Dialogs::instance().error(this, e.fullText());
        }
    }
    QDialog::done(result);
}

}  // namespace morven
