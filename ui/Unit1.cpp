#include "ui/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <exception>
#include <new>

#include "ui/report_text.h"
#include "ui_Unit1.h"

namespace {

// The design's font, "MS Sans Serif" at a height in pixels, or the nearest sans-serif where it is
// missing (everywhere but old Windows).
QFont DesignFont(int pixel_height) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel_height);
  return font;
}

}  // namespace

std::string TForm1::FindDuplicatesIn(const std::string& list) {
  return WindowReport(list, kWindowLimits);
}

TForm1::TForm1(Search search, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), search_(std::move(search)) {
  ui_->setupUi(this);
  // uic keeps only the size of a top-level form; the design also places its client area.
  setGeometry(248, 83, 969, 609);
  setFont(DesignFont(11));
  for (QLabel* label : {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4}) {
    label->setFont(DesignFont(19));
    label->adjustSize();  // as wide as its caption
  }
  ui_->Memo2->installEventFilter(this);
  // Tool-bar buttons take no focus, so typing always goes to the report box.
  ui_->Memo2->setFocus();

  connect(ui_->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(ui_->SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(ui_->SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
}

TForm1::~TForm1() = default;

void TForm1::SpeedButton1Click() {
  RunCommand([this] {
    // A large list takes seconds, during which the window cannot answer: say so with the cursor.
    struct WaitCursor {
      WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
      ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    } wait_cursor;
    ui_->Memo2->clear();
    memo1_ = QApplication::clipboard()->text().toStdString();
    // Set once, whole: appending pair by pair would lay the box out again for every pair.
    ui_->Memo2->setPlainText(MemoText(search_(memo1_)));
    ui_->SpeedButton2->setEnabled(true);
  });
}

void TForm1::SpeedButton2Click() {
  RunCommand([this] {
    ui_->Memo2->selectAll();
    QApplication::clipboard()->setText(ClipboardText(ui_->Memo2->toPlainText()));
  });
}

void TForm1::SpeedButton3Click() {
  RunCommand([this] {
    const bool help = ui_->Panel2->isHidden();
    ui_->Panel2->setVisible(help);
    ui_->SpeedButton1->setVisible(!help);
    ui_->SpeedButton2->setVisible(!help);
    ui_->SpeedButton3->setText(help ? QStringLiteral("Quitter Aide")
                                    : QStringLiteral("Afficher Aide"));
  });
}

void TForm1::RunCommand(const std::function<void()>& command) {
  QString message;
  try {
    command();
    return;
  } catch (const std::bad_alloc&) {
    message = QStringLiteral("M\u00e9moire insuffisante.");
  } catch (const std::exception& failure) {
    message = QString::fromUtf8(failure.what());
  } catch (...) {
    message = QStringLiteral("Erreur inconnue.");
  }
  QMessageBox::critical(this, QApplication::applicationName(), message);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The report box takes no line break from Enter, as a box whose lines are pairs should;
  // Ctrl+Enter still inserts one, as in any such box on Windows.
  if (watched == ui_->Memo2 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && !(key->modifiers() & Qt::ControlModifier)) return true;
    if (enter) {
      ui_->Memo2->insertPlainText(QStringLiteral("\n"));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
