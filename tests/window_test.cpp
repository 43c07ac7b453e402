// The main window in-process, on Qt's offscreen platform: its design, its commands and their
// states.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <new>
#include <stdexcept>

#include "ui/Unit1.h"
#include "ui/report_text.h"

namespace {

// Drives a real TForm1 as a user would: text goes onto the clipboard, a tool-bar button is
// clicked, and the box, the buttons and the clipboard are compared with what is expected. The form
// is built anew before a test function or data row runs and destroyed after it, so no report
// carries over, and the clipboard, which outlives the form, is cleared too. Controls are found by
// object name, so renaming one in the design stops the run. The last two tests need no window:
// they call the report functions directly with small limits and sample reports.
const QString kWorkedExample = QStringLiteral(
    "NOM\tPRENOM\tADRESSE\r\nDUPONT\tJean\tA\r\nDUPOND\tJean Pierre\tB\r\nDUPONT\tJeanne\tC\r\n"
    "MARTIN\tPaul\tD\r\n");

}  // namespace

// Qt Test runs the private slots as tests, apart from init, cleanup and the _data functions that
// feed them. The helpers stay outside that section so that they are not run as tests themselves.
class WindowTest : public QObject {
  Q_OBJECT

 private:
  template <typename T>
  T* Child(const char* name) {
    T* child = form_->findChild<T*>(QLatin1String(name));
    // Ends the whole run, since the callers use the pointer unchecked. QVERIFY cannot stand here:
    // it leaves by a bare return, and this function must return a pointer.
    if (child == nullptr) qFatal("no control %s", name);
    return child;
  }
  QToolButton* Button(int number) {
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid throughout the call to Child.
    return Child<QToolButton>(QByteArray("SpeedButton" + QByteArray::number(number)).constData());
  }
  QPlainTextEdit* Memo2() { return Child<QPlainTextEdit>("Memo2"); }
  QWidget* Panel2() { return Child<QWidget>("Panel2"); }

  // Called by init with the real search, and again by a test that needs another search; the second
  // form then replaces the first. A failed QVERIFY returns from this helper only, not from its
  // caller.
  void MakeForm(TForm1::Search search = TForm1::FindDuplicatesIn) {
    form_ = std::make_unique<TForm1>(std::move(search));
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  void PasteAndSearch(const QString& list) {
    QApplication::clipboard()->setText(list);
    QTest::mouseClick(Button(1), Qt::LeftButton);
  }

  // Pastes and searches `list`, and answers the standard error box that this must open: its text.
  QString ErrorBoxOfPasteAndSearch(const QString& list) {
    // Returned when no box opens, so that the caller's comparison fails with a readable text.
    QString shown = QStringLiteral("(no error box)");
    // Must be set before the click: the error box runs its own event loop inside the click, and
    // only there can the timer fire. It fires once, so a command that processed events before
    // opening its box would use it up.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      shown =
          box->icon() == QMessageBox::Critical ? box->text() : QStringLiteral("(not an error box)");
      // Closes the box even if it is of the wrong kind; otherwise its event loop would go on and
      // the click never return.
      box->accept();
    });
    PasteAndSearch(list);
    return shown;
  }

  std::unique_ptr<TForm1> form_;

 private slots:
  void init() {
    QApplication::clipboard()->clear();
    MakeForm();
  }
  void cleanup() { form_.reset(); }

  void StartUpState() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Durorudi-Vadrino"));
    QCOMPARE(form_->geometry(), QRect(248, 83, 969, 609));
    QCOMPARE(Child<QWidget>("Panel1")->geometry(), QRect(0, 0, 969, 41));
    const struct {
      int number;
      QRect geometry;
      const char* caption;
      bool enabled;
    } buttons[] = {
        {1, {88, 11, 153, 22}, "coller depuis vadrino", true},
        {2, {480, 11, 345, 22}, "Copier les doublons (pour mettre dans un tableur)", false},
        {3, {320, 11, 105, 22}, "Afficher Aide", true},
    };
    for (const auto& b : buttons) {
      // The geometries compared next are relative to the parent, so they mean the design's places
      // only inside Panel1.
      QCOMPARE(Button(b.number)->parentWidget()->objectName(), QStringLiteral("Panel1"));
      QCOMPARE(Button(b.number)->geometry(), b.geometry);
      QCOMPARE(Button(b.number)->text(), QString::fromUtf8(b.caption));
      QCOMPARE(Button(b.number)->isEnabled(), b.enabled);
      QVERIFY(Button(b.number)->isVisible());
    }
    // What the 41-pixel tool bar leaves of the form: 609 - 41 = 568 pixels, over the full width.
    const QRect client(0, 41, 969, 568);
    QCOMPARE(Memo2()->mapTo(form_.get(), QPoint(0, 0)), client.topLeft());
    QCOMPARE(Memo2()->size(), client.size());
    QVERIFY(Memo2()->isVisible());
    QVERIFY(Memo2()->toPlainText().isEmpty());
    QVERIFY(!Memo2()->isReadOnly());
    QCOMPARE(Memo2()->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(Memo2()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(Memo2()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(Panel2()->isHidden());
    QCOMPARE(form_->font().pixelSize(), 11);
  }

  // The help is still hidden here, so texts, places and sizes are checked but not visibility.
  // Captions are compared exactly, their double spaces included.
  void HelpPanelDesign() {
    const struct {
      const char* name;
      QPoint position;
      const char* caption;
    } labels[] = {
        {"Label4",
         {64, 8},
         "Etape 1 : Supprimer les responsables  non utilis\u00e9s en faisant une extraction"},
        {"Label1", {40, 192}, "Etape 2 : Coller  les responsables l\u00e9gaux depuis Vadrino "},
        {"Label2",
         {40, 448},
         "Etape 3 :  Cliquer sur le bouton \" coller depuis Vadrino\" : les doublons "
         "apparaissent. "},
        {"Label3",
         {40, 488},
         "Etape 4 :  Cliquer sur le bouton \" copier les doublons....\"     permet de coller les "
         "r\u00e9sultats dans un tableur."},
    };
    for (const auto& l : labels) {
      const QLabel* label = Child<QLabel>(l.name);
      QCOMPARE(label->parentWidget(), Panel2());
      QCOMPARE(label->pos(), l.position);
      QCOMPARE(label->text(), QString::fromUtf8(l.caption));
      QCOMPARE(label->font().pixelSize(), 19);
      QCOMPARE(label->width(), label->sizeHint().width());  // as wide as its caption
    }
    // The label and its picture differ in size on purpose of the check: Image2 has room for 145 of
    // its picture's 185 rows, while Image1 leaves 22 columns and 10 rows spare. Unscaled and
    // aligned top left, a picture is cropped or padded at the right and bottom.
    const struct {
      const char* name;
      QRect geometry;
      const char* resource;
      QSize picture;
    } images[] = {
        {"Image2", {80, 40, 740, 145}, ":/help/step1.bmp", {740, 185}},
        {"Image1", {72, 224, 561, 201}, ":/help/step2.bmp", {539, 191}},
    };
    for (const auto& i : images) {
      const QLabel* image = Child<QLabel>(i.name);
      QCOMPARE(image->geometry(), i.geometry);
      QCOMPARE(image->pixmap().size(), i.picture);
      QVERIFY(!image->hasScaledContents());
      QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
      QFile bitmap(QString::fromLatin1(i.resource));
      QVERIFY(bitmap.open(QIODevice::ReadOnly));
      // A BMP file has a 14-byte file header, then an info header with the bit count 14 bytes in:
      // offset 28, low byte first. Thirty bytes are just enough to hold it.
      const QByteArray header = bitmap.read(30);
      QCOMPARE(header.left(2), QByteArray("BM"));
      QCOMPARE(int(header[28]), 24);  // bits per pixel
    }
  }

  void PasteAndSearchShowsThePairs() {
    PasteAndSearch(kWorkedExample);
    // DUPONT Jean meets DUPOND Jean Pierre; DUPONT Jeanne and MARTIN Paul meet nobody. The final
    // line feed is the empty line that closes a pair, and the box gives LF where the list had CR
    // LF.
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("DUPONT\tJean\tA\nDUPOND\tJean Pierre\tB\n"));
    QVERIFY(Button(2)->isEnabled());
  }

  void SecondSearchReplacesTheFirst() {
    PasteAndSearch(kWorkedExample);
    PasteAndSearch(QStringLiteral("H\nLE GOFF\tAnne\nLE GOFF\tAnne-Marie\n"));
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("LE GOFF\tAnne\nLE GOFF\tAnne-Marie\n"));
    // One guardian below the first line can form no pair, so the earlier report must give way to
    // an empty box.
    PasteAndSearch(QStringLiteral("H\nA\tB\n"));
    QCOMPARE(Memo2()->toPlainText(), QString());
    QVERIFY(Button(2)->isEnabled());  // a search that found nothing still allows copying
  }

  void EmptyClipboard() {
    // Without this text, an emptied box could not be told from one that was never touched. The
    // clipboard is already empty, from init.
    Memo2()->setPlainText(QStringLiteral("left over"));
    QTest::mouseClick(Button(1), Qt::LeftButton);
    QCOMPARE(Memo2()->toPlainText(), QString());
    QVERIFY(Button(2)->isEnabled());
  }

  void CopyTakesTheReportAsEdited() {
    PasteAndSearch(kWorkedExample);
    QTest::mouseClick(Button(2), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("DUPONT\tJean\tA\r\nDUPOND\tJean Pierre\tB\r\n\r\n"));
    // Sizes, not texts, are compared: selectedText() separates lines with U+2029 where
    // toPlainText() has a line feed, one character for one.
    QCOMPARE(Memo2()->textCursor().selectedText().size(), Memo2()->toPlainText().size());

    // The copy has just left the whole report selected, so typing without moving the cursor would
    // replace it.
    Memo2()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo2(), QStringLiteral("vu"));
    QTest::keyClick(Memo2(), Qt::Key_Return);  // no line break from Enter
    QTest::mouseClick(Button(2), Qt::LeftButton);
    // The typed word lands on the empty last line, which takes its place before the final CR LF:
    // "B", an empty line, becomes "B", "vu".
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("DUPONT\tJean\tA\r\nDUPOND\tJean Pierre\tB\r\nvu\r\n"));
  }

  void HelpToggle() {
    PasteAndSearch(kWorkedExample);
    const QString report = Memo2()->toPlainText();
    // The second round shows that closing the help restores a state from which it opens again.
    for (int round = 0; round < 2; ++round) {
      QTest::mouseClick(Button(3), Qt::LeftButton);
      QVERIFY(Panel2()->isVisible());
      QCOMPARE(Panel2()->mapTo(form_.get(), QPoint(0, 0)), QPoint(0, 41));  // over Memo2
      QCOMPARE(Panel2()->size(), QSize(969, 568));
      QVERIFY(!Button(1)->isVisible());
      QVERIFY(!Button(2)->isVisible());
      QCOMPARE(Button(3)->text(), QStringLiteral("Quitter Aide"));
      QTest::mouseClick(Button(3), Qt::LeftButton);
      QVERIFY(Panel2()->isHidden());
      QVERIFY(Button(1)->isVisible());
      QVERIFY(Button(2)->isVisible());
      QVERIFY(Button(2)->isEnabled());
      QCOMPARE(Button(3)->text(), QStringLiteral("Afficher Aide"));
      QCOMPARE(Memo2()->toPlainText(), report);
    }
  }

  // The counterpart of HelpToggle: closing the help must bring back the copy button's earlier
  // state, not simply enable it.
  void HelpBeforeAnySearchKeepsCopyDisabled() {
    QTest::mouseClick(Button(3), Qt::LeftButton);
    QTest::mouseClick(Button(3), Qt::LeftButton);
    QVERIFY(!Button(2)->isEnabled());
  }

  void FailingCommandShowsTheErrorBox_data() {
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");
    // An ordinary exception's own text is expected in the box, while running out of memory gets a
    // fixed sentence instead of the text of std::bad_alloc.
    QTest::newRow("exception") << 0 << QStringLiteral("la recherche a \u00e9chou\u00e9");
    QTest::newRow("out of memory") << 1 << QStringLiteral("M\u00e9moire insuffisante.");
  }
  void FailingCommandShowsTheErrorBox() {
    QFETCH(int, failure);
    QFETCH(QString, message);
    // The number is captured by value because the form keeps the function until cleanup, after
    // this scope has ended.
    MakeForm([failure](const std::string&) -> std::string {
      if (failure == 1) throw std::bad_alloc();
      // The literal is split after \xA9 because a hex escape takes in every hex digit that
      // follows, and the "c" of the next syllable is one.
      throw std::runtime_error(
          "la recherche a \xC3\xA9"
          "chou\xC3\xA9");
    });
    QCOMPARE(ErrorBoxOfPasteAndSearch(kWorkedExample), message);
    QVERIFY(form_->isVisible());
    QVERIFY(!Button(2)->isEnabled());  // as it was
  }

  void HostileClipboards_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("report");
    // QStringLiteral takes its length from the literal, so the NUL inside does not end the string.
    const QString nul_line = QStringLiteral("A\u0000B\tC\u0001\u007f");
    QTest::newRow("NUL bytes and controls") << QStringLiteral("H\n") + nul_line + u'\n' + nul_line
                                            << nul_line + u'\n' + nul_line + u'\n';
    QTest::newRow("1,000,000 empty lines") << QString(1'000'000, u'\n') << QString();
    // Two million characters without a line break are a single line, the first, which is taken as
    // the header; nothing is left to pair.
    QTest::newRow("only TABs and quotes")
        << QString(1'000'000, u'\t') + QString(1'000'000, u'"') << QString();
  }
  void HostileClipboards() {
    QFETCH(QString, clipboard);
    QFETCH(QString, report);
    PasteAndSearch(clipboard);
    QCOMPARE(Memo2()->toPlainText(), report);
    QVERIFY(Button(2)->isEnabled());
  }

  void HugeReportIsRefusedAndTheWindowGoesOn() {
    QString list = QStringLiteral("H\r\n");
    // Equal lines all pair with one another: 200,000 × 199,999 / 2 = 19,999,900,000 pairs, the
    // number the message must give with narrow no-break spaces between its groups.
    for (int k = 0; k < 200'000; ++k) list += QStringLiteral("DUPONT\tJean\t1 RUE\r\n");
    QCOMPARE(ErrorBoxOfPasteAndSearch(list),
             QStringLiteral("La recherche a trouv\u00e9 19\u202f999\u202f900\u202f000 paires de "
                            "doublons, mais la fen\u00eatre en affiche au plus 200\u202f000. "
                            "Le rapport n'est pas affich\u00e9 ; durorudi-find l'\u00e9crit "
                            "en entier."));
    QVERIFY(!Button(2)->isEnabled());
    PasteAndSearch(kWorkedExample);  // still usable
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("DUPONT\tJean\tA\nDUPOND\tJean Pierre\tB\n"));
  }

  void ReportLimitsHoldOnBothSides_data() {
    QTest::addColumn<int>("pairs");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("line_characters");
    QTest::addColumn<QString>("refusal");
    // Two pairs, one of lines of 4 characters, one of 5 with a two-byte letter; with their CR LF
    // and empty lines, 30 characters.
    QTest::newRow("at every limit") << 2 << 30 << 5 << QString();
    // This row and the next two lower one limit by one from the row that just fits, so each
    // refusal can come from that limit alone.
    QTest::newRow("one pair too many") << 1 << 30 << 5 << QStringLiteral("au plus 1.");
    QTest::newRow("one character too many") << 2 << 29 << 5 << QStringLiteral("les 29 caract");
    QTest::newRow("a line too long") << 2 << 30 << 4 << QStringLiteral("compte 5 caract");
  }
  void ReportLimitsHoldOnBothSides() {
    QFETCH(int, pairs);
    QFETCH(int, characters);
    QFETCH(int, line_characters);
    QFETCH(QString, refusal);
    // Counted in characters: 2 × (4 + 2) + 2 = 14 for the first pair and 2 × (5 + 2) + 2 = 16 for
    // the second, 30 in all. Counted in bytes, the two accented letters would make it 32 and the
    // first row would be refused.
    const std::string list = "H\r\nAB\tC\r\nAB\tC\r\nX\tY\xC3\xA9Z\r\nX\tY\xC3\xA9Z\r\n";
    const ReportLimits limits{static_cast<std::uint64_t>(pairs),
                              static_cast<std::size_t>(characters),
                              static_cast<std::size_t>(line_characters)};
    try {
      const std::string report = WindowReport(list, limits);
      // An empty refusal means that the report must be accepted. This check and the first one in
      // the handler catch the two opposite mistakes, a report let through and a report wrongly
      // refused.
      QVERIFY2(refusal.isEmpty(), "accepted a report beyond the limits");
      QCOMPARE(report, std::string("AB\tC\r\nAB\tC\r\n\r\nX\tY\xC3\xA9Z\r\nX\tY\xC3\xA9Z\r\n\r\n"));
    } catch (const ReportTooLarge& refused) {
      QVERIFY2(!refusal.isEmpty(), refused.what());
      QVERIFY2(QString::fromUtf8(refused.what()).contains(refusal), refused.what());
      // The sentence opens with the number of pairs found, whichever limit was passed.
      QVERIFY(QString::fromUtf8(refused.what())
                  .startsWith(QStringLiteral("La recherche a trouv\u00e9 2 paires")));
    }
  }

  void ReportSurvivesTheBoxAndTheClipboard_data() {
    QTest::addColumn<QByteArray>("report");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one pair") << QByteArray("A\tB\r\nA\tC\r\n\r\n");
    // The first two lines differ only by a trailing space, which must survive the trip.
    QTest::newRow("two pairs, accents")
        << QByteArray("\xC3\x89 \r\n\xC3\x89\r\n\r\nx\r\ny\r\n\r\n");
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n\r\n");
  }
  void ReportSurvivesTheBoxAndTheClipboard() {
    QFETCH(QByteArray, report);
    // The box text has one line end fewer than the report, and the copy adds one after the last
    // line, so the two must cancel out. The empty report is the edge case: an empty box must give
    // no line end at all.
    QCOMPARE(ClipboardText(MemoText(report.toStdString())), QString::fromUtf8(report));
  }
};

// Creates the QApplication that widgets and the clipboard need, then runs the tests.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
