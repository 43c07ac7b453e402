// The main window in-process, on Qt's offscreen platform: its design, its commands and their
// states.
#include "ui/Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

#include "durorudi_version.h"
#include "finder/encoding.h"
#include "finder/list_search.h"
#include "finder/pasted_lines.h"
#include "finder/report.h"
#include "tests/box_model.h"
#include "tests/whole_report.h"
#include "ui/memo.h"
#include "ui/pair_verdicts.h"
#include "ui/report_marks.h"
#include "ui/report_text.h"
#include "ui/set_aside.h"
#include "ui/settings.h"
#include "ui/status_text.h"
#include "ui/translations.h"
#include "ui/verdict_gutter.h"
#include "ui/window_search.h"

namespace {

const QString kWorkedExample = QStringLiteral(
    "NOM\tPRENOM\tADRESSE\r\nDUPONT\tJean\tA\r\nDUPOND\tJean Pierre\tB\r\nDUPONT\tJeanne\tC\r\n"
    "MARTIN\tPaul\tD\r\n");

// Watches for the next message box, which may open some turns of the event loop later (a large
// list is searched while the window takes its timers' events), and hands it to `answer`, once.
// A school's list with households in it: one mother entered twice with her mobile, two fathers of
// the same name in two towns, a mother and a father of one given name, a father with nothing else
// to go on, a household's landline twice, and a mother under her birth name and her married name.
const QString kFamilies = QStringLiteral(
    "Nom\tPr\u00e9nom\tCivilit\u00e9\tLien\tAdresse\tCode postal\tVille\tT\u00e9l\u00e9phone "
    "domicile\tPortable\tCourriel\n"
    "MARTIN\tMarie\tMme\tM\u00e8re\t12 rue des Lilas\t35000\tRENNES\t02 99 00 00 01\t06 12 34 56 "
    "78\tmarie.martin@exemple.fr\n"
    "MARTIN\tMarie\tMme\tM\u00e8re\t12 r. des Lilas\t35000\tRENNES\t\t0612345678\t\n"
    "DURAND\tPaul\tM.\tP\u00e8re\t3 av. Foch\t29200\tBREST\t02 98 00 00 02\t06 11 11 11 "
    "11\tpaul.durand@exemple.fr\n"
    "DURAND\tPaul\tM.\tP\u00e8re\t8 chemin Vert\t56000\tVANNES\t02 97 00 00 03\t07 22 22 22 "
    "22\tp.durand@autre.fr\n"
    "LEROY\tClaude\tMme\tM\u00e8re\t4 rue Neuve\t44000\tNANTES\t\t\t\n"
    "LEROY\tClaude\tM.\tP\u00e8re\t4 rue Neuve\t44000\tNANTES\t\t\t\n"
    "BERNARD\tLuc\tM.\tP\u00e8re\t\t\t\t\t\t\n"
    "BERNARD\tLuc\tM.\tP\u00e8re\t\t\t\t\t\t\n"
    "ROUX\tAnne\tMme\tM\u00e8re\t9 place du March\u00e9\t69003\tLYON\t04 78 00 00 04\t\t\n"
    "ROUX\tAnne\tMme\tM\u00e8re\t9 pl. du March\u00e9\t69003\tLYON\t04 78 00 00 04\t\t\n"
    "PETIT\tSophie\tMme\tM\u00e8re\t5 rue Haute\t75011\tPARIS\t\t06 33 33 33 "
    "33\tsophie.p@exemple.fr\n"
    "GIRARD\tSophie\tMme\tM\u00e8re\t5 rue Haute\t75011\tPARIS\t\t06 33 33 33 "
    "33\tsophie.p@exemple.fr\n"
    "GIRARD\tMarc\tM.\tP\u00e8re\t5 rue Haute\t75011\tPARIS\t\t06 44 44 44 "
    "44\tmarc.girard@exemple.fr\n");

class NextBox {
 public:
  explicit NextBox(std::function<void(QMessageBox& box)> answer) : answer_(std::move(answer)) {
    QObject::connect(&watch_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      watch_.stop();
      answer_(*box);
    });
    watch_.start(10);
  }

 private:
  std::function<void(QMessageBox& box)> answer_;
  QTimer watch_;
};

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private:
  template <typename T>
  T* Child(const char* name) {
    T* child = form_->findChild<T*>(QLatin1String(name));
    if (child == nullptr) qFatal("no control %s", name);
    return child;
  }
  QToolButton* Button(int number) {
    return Child<QToolButton>(QByteArray("SpeedButton" + QByteArray::number(number)).constData());
  }
  QPlainTextEdit* Memo2() { return Child<QPlainTextEdit>("Memo2"); }
  QWidget* Panel2() { return Child<QWidget>("Panel2"); }
  QScrollArea* ScrollBox1() { return Child<QScrollArea>("ScrollBox1"); }
  QString Status() { return Child<QLabel>("StatusBar1")->text(); }

  void MakeForm(TForm1::Search search = TForm1::FindDuplicatesIn) {
    form_ = std::make_unique<TForm1>(std::move(search));
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  void PasteAndSearch(const QString& list) {
    QApplication::clipboard()->setText(list);
    QTest::mouseClick(Button(1), Qt::LeftButton);
  }

  // Pastes and searches `list`, and answers with `answer` the message box that this must open:
  // its icon and text.
  // A large list is searched while the window goes on taking its timers' events: the box is
  // watched for until it opens. Its informative text goes to `informative` where given.
  std::pair<QMessageBox::Icon, QString> BoxOfPasteAndSearch(
      const QString& list, QMessageBox::StandardButton answer = QMessageBox::Ok,
      QString* informative = nullptr) {
    std::pair<QMessageBox::Icon, QString> shown{QMessageBox::NoIcon, QStringLiteral("(no box)")};
    const NextBox next([&](QMessageBox& box) {
      shown = {box.icon(), box.text()};
      if (informative != nullptr) *informative = box.informativeText();
      box.button(answer)->click();
    });
    PasteAndSearch(list);
    return shown;
  }
  // Pastes and searches `list`, whose report the window refuses, and saves it to `path`:
  // Enregistrer in the offer, `path` in the file dialog, or Annuler there where `path` is null.
  // Returns the text of the error box that follows, if one does, which it closes.
  QString PasteSearchAndSaveTo(const QString& list, const QString& path) {
    QString error;
    const NextBox next([&](QMessageBox& box) {
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        if (path.isNull()) {
          dialog->reject();
          return;
        }
        QTimer::singleShot(0, [&] {
          if (auto* failure = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            error = failure->text();
            failure->accept();
          }
        });
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
      });
      box.button(QMessageBox::Save)->click();
    });
    PasteAndSearch(list);
    return error;
  }
  QString ErrorBoxOfPasteAndSearch(const QString& list) {
    const auto [icon, text] = BoxOfPasteAndSearch(list);
    return icon == QMessageBox::Critical ? text : QStringLiteral("(not an error box)");
  }

  // The x position at which the second column starts on each line of the report box.
  QList<qreal> SecondColumnStarts() {
    QList<qreal> starts;
    for (QTextBlock block = Memo2()->document()->begin(); block.isValid(); block = block.next()) {
      const int tab = block.text().indexOf(u'\t');
      if (tab < 0 || block.layout()->lineCount() == 0) continue;
      starts.append(block.layout()->lineAt(0).cursorToX(tab + 1));
    }
    return starts;
  }

  // Opens the report box's menu on line `block` and chooses the entry `entry`, as the keyboard
  // would; returns the menu's entries as they were offered, "-" for a disabled one's mark.
  // An `entry` ending in "(" stands for any entry it starts, whatever count follows; the box's own
  // entries are named by their object names ("edit-undo").
  QStringList ChooseInMemoMenu(int block, const QString& entry) {
    QStringList offered;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu != nullptr);
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        offered.append((action->isEnabled() ? QString() : QStringLiteral("-")) + action->text());
        if (action->text() == entry || (!entry.isEmpty() && action->objectName() == entry) ||
            (entry.endsWith(u'(') && action->text().startsWith(entry))) {
          chosen = action;
        }
      }
      if (chosen == nullptr || !chosen->isEnabled()) {
        menu->close();
        return;
      }
      menu->setActiveAction(chosen);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    const QTextBlock line = Memo2()->document()->findBlockByNumber(block);
    const QPoint at = Memo2()->cursorRect(QTextCursor(line)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Memo2()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(Memo2()->viewport(), &event);
    return offered;
  }
  // The box's lines, as a copy reads them.
  QStringList MemoLines() {
    QStringList lines;
    for (QTextBlock block = Memo2()->document()->begin(); block.isValid(); block = block.next()) {
      lines.append(block.text());
    }
    return lines;
  }
  // The verdicts' gutter beside the report box.
  VerdictGutter* Gutter() { return Memo2()->findChild<VerdictGutter*>(); }
  // The tool tip the gutter shows for the pair whose first line is line `block` of the box.
  QString GutterTip(int block) {
    const QTextBlock line = Memo2()->document()->findBlockByNumber(block);
    const QPoint at(Gutter()->width() / 2, Memo2()->cursorRect(QTextCursor(line)).center().y());
    QHelpEvent help(QEvent::ToolTip, at, Gutter()->mapToGlobal(at));
    QApplication::sendEvent(Gutter(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  // A caption shown whole, on one line, as the design has it.
  static bool ShowsOnOneLine(const QLabel* label) {
    return label->width() >= label->fontMetrics().horizontalAdvance(label->text()) &&
           label->height() >= label->heightForWidth(label->width());
  }
  QString CopiedText() {
    QTest::mouseClick(Button(2), Qt::LeftButton);
    return QApplication::clipboard()->text();
  }

  std::unique_ptr<TForm1> form_;
  QTemporaryDir settings_folder_;

 private slots:
  void initTestCase() {
    QVERIFY(InstallFrenchTranslations(*QCoreApplication::instance()));
    // The check box's setting in a folder of the test's own, not the user's.
    QVERIFY(settings_folder_.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_folder_.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Durorudi"));
    // The pairs set aside in a folder of the test's own, too.
    QStandardPaths::setTestModeEnabled(true);
    // The report box's check that nothing edits it unseen while a report goes in, made a failure.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^TMemo:")));
  }
  void init() {
    QDir(QFileInfo(SetAsidePairs::DefaultPath()).absolutePath()).removeRecursively();
    QSettings().clear();
    QApplication::clipboard()->clear();
    MakeForm();
  }
  void cleanup() { form_.reset(); }

  void StartUpState() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Durorudi-Vadrino"));
    QCOMPARE(form_->geometry(), QRect(248, 83, 969, 609));  // the design's, where the screen has it
    const QWidget* tool_bar = Child<QWidget>("Panel1");
    const struct {
      int number;
      const char* caption;
      bool enabled;
    } buttons[] = {
        {1, "coller depuis vadrino", true},
        {2, "Copier les doublons (pour mettre dans un tableur)", false},
        {3, "Afficher Aide", true},
    };
    for (const auto& b : buttons) {
      QCOMPARE(Button(b.number)->parentWidget(), tool_bar);
      QCOMPARE(Button(b.number)->text(), QString::fromUtf8(b.caption));
      QCOMPARE(Button(b.number)->isEnabled(), b.enabled);
      QVERIFY(Button(b.number)->isVisible());
    }
    // From top to bottom, the whole width each: the tool bar, the report, and the status line of
    // one line of text, the report taking all the rest.
    const QLabel* status = Child<QLabel>("StatusBar1");
    const QRect report(Memo2()->mapTo(form_.get(), QPoint(0, 0)), Memo2()->size());
    const QRect line(status->mapTo(form_.get(), QPoint(0, 0)), status->size());
    QCOMPARE(tool_bar->geometry().top(), 0);
    QCOMPARE(report.top(), tool_bar->geometry().bottom() + 1);
    QCOMPARE(line.top(), report.bottom() + 1);
    QCOMPARE(line.bottom(), form_->height() - 1);
    for (const QRect& part : {tool_bar->geometry(), report, line}) {
      QCOMPARE(part.width(), form_->width());
    }
    QVERIFY(line.height() >= status->fontMetrics().height() + 2);
    QVERIFY(line.height() <= 2 * status->fontMetrics().height());
    QCOMPARE(Status(), FirstStatus());
    QVERIFY(Memo2()->isVisible());
    QVERIFY(Memo2()->toPlainText().isEmpty());
    QVERIFY(!Memo2()->isReadOnly());
    QCOMPARE(Memo2()->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(Memo2()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(Memo2()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!Panel2()->isVisible());
    QCOMPARE(form_->font().pixelSize(), 11);
  }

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
      QVERIFY2(ShowsOnOneLine(label), l.name);  // as wide as its caption
    }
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
      const QByteArray header = bitmap.read(30);
      QCOMPARE(header.left(2), QByteArray("BM"));
      QCOMPARE(int(header[28]), 24);  // bits per pixel
    }
  }

  void SecondSearchReplacesTheFirst() {
    PasteAndSearch(kWorkedExample);
    PasteAndSearch(QStringLiteral("H\nLE GOFF\tAnne\nLE GOFF\tAnne-Marie\n"));
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("LE GOFF\tAnne\nLE GOFF\tAnne-Marie\n"));
    PasteAndSearch(QStringLiteral("H\nA\tB\n"));
    QCOMPARE(Memo2()->toPlainText(), QString());
    QVERIFY(Button(2)->isEnabled());  // a search that found nothing still allows copying
  }

  void CopyTakesTheReportAsEdited() {
    PasteAndSearch(kWorkedExample);
    QTest::mouseClick(Button(2), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("DUPONT\tJean\tA\r\nDUPOND\tJean Pierre\tB\r\n\r\n"));
    // Nothing left selected: one stray key would erase the whole report.
    QVERIFY(!Memo2()->textCursor().hasSelection());
    QTest::keyClick(Memo2(), Qt::Key_Backspace);
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("DUPONT\tJean\tA\nDUPOND\tJean Pierre\tB\n"));

    Memo2()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo2(), QStringLiteral("vu"));
    QTest::keyClick(Memo2(), Qt::Key_Return);  // no line break from Enter
    QTest::mouseClick(Button(2), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("DUPONT\tJean\tA\r\nDUPOND\tJean Pierre\tB\r\nvu\r\n"));
  }

  void HelpToggle() {
    PasteAndSearch(kWorkedExample);
    const QString report = Memo2()->toPlainText();
    for (int round = 0; round < 2; ++round) {
      QTest::mouseClick(Button(3), Qt::LeftButton);
      QVERIFY(Panel2()->isVisible());
      // Over the report and the status line, the whole width below the tool bar.
      const QRect help(ScrollBox1()->mapTo(form_.get(), QPoint(0, 0)), ScrollBox1()->size());
      QCOMPARE(help, QRect(0, Child<QWidget>("Panel1")->height(), form_->width(),
                           form_->height() - Child<QWidget>("Panel1")->height()));
      QVERIFY(!Button(1)->isVisible());
      QVERIFY(!Button(2)->isVisible());
      QCOMPARE(Button(3)->text(), QStringLiteral("Quitter Aide"));
      QTest::mouseClick(Button(3), Qt::LeftButton);
      QVERIFY(!Panel2()->isVisible());
      QVERIFY(Button(1)->isVisible());
      QVERIFY(Button(2)->isVisible());
      QVERIFY(Button(2)->isEnabled());
      QCOMPARE(Button(3)->text(), QStringLiteral("Afficher Aide"));
      QCOMPARE(Memo2()->toPlainText(), report);
    }
  }

  void HelpBeforeAnySearchKeepsCopyDisabled() {
    QTest::mouseClick(Button(3), Qt::LeftButton);
    QTest::mouseClick(Button(3), Qt::LeftButton);
    QVERIFY(!Button(2)->isEnabled());
  }

  void FailingCommandShowsTheErrorBox_data() {
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");
    // What a library says (in English, mostly) never reaches the user.
    QTest::newRow("exception") << 0
                               << QStringLiteral(
                                      "La commande a \u00e9chou\u00e9 de fa\u00e7on inattendue. "
                                      "Le rapport affich\u00e9 est gard\u00e9, la fen\u00eatre "
                                      "continue.");
    QTest::newRow("out of memory") << 1 << QStringLiteral("M\u00e9moire insuffisante.");
  }
  void FailingCommandShowsTheErrorBox() {
    QFETCH(int, failure);
    QFETCH(QString, message);
    MakeForm([failure](QStringView, bool) -> WindowSearch {
      if (failure == 1) throw std::bad_alloc();
      throw std::runtime_error("basic_string::_M_create");
    });
    QCOMPARE(ErrorBoxOfPasteAndSearch(kWorkedExample), message);
    QVERIFY(form_->isVisible());
    QVERIFY(!Button(2)->isEnabled());  // as it was
    QCOMPARE(Status(), message);
  }

  // What no list is searches nothing: the copy stays as it was, with nothing to copy.
  void HostileClipboards_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("searched");
    const QString nul_line = QStringLiteral("A\u0000B\tC\u0001\u007f");
    QTest::newRow("NUL bytes and controls") << QStringLiteral("H\n") + nul_line + u'\n' + nul_line
                                            << nul_line + u'\n' + nul_line + u'\n' << true;
    QTest::newRow("1,000,000 empty lines") << QString(1'000'000, u'\n') << QString() << false;
    QTest::newRow("only TABs and quotes")
        << QString(1'000'000, u'\t') + QString(1'000'000, u'"') << QString() << false;
  }
  void HostileClipboards() {
    QFETCH(QString, clipboard);
    QFETCH(QString, report);
    QFETCH(bool, searched);
    PasteAndSearch(clipboard);
    QCOMPARE(Memo2()->toPlainText(), report);
    QCOMPARE(Button(2)->isEnabled(), searched);
  }

  void HugeReportIsRefusedAndTheWindowGoesOn() {
    QString list = QStringLiteral("H\r\n");
    for (int k = 0; k < 200'000; ++k) list += QStringLiteral("DUPONT\tJean\t1 RUE\r\n");
    QString question;
    const auto [icon, text] = BoxOfPasteAndSearch(list, QMessageBox::Cancel, &question);
    QCOMPARE(question, SaveQuestion(19'999'900'000, 799'996'000'003, false));
    QVERIFY(question.contains(QStringLiteral("800\u00a0Go")));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(text, QStringLiteral("La recherche a trouv\u00e9 19\u202f999\u202f900\u202f000 paires "
                                  "de doublons, mais la fen\u00eatre en affiche au plus "
                                  "200\u202f000. Le rapport n'est pas affich\u00e9."));
    QCOMPARE(Status(),
             QStringLiteral("200\u202f000 responsables lus, 19\u202f999\u202f900\u202f000 "
                            "paires de doublons\u00a0: trop pour la fen\u00eatre, le "
                            "rapport n'est pas affich\u00e9."));
    QVERIFY(!Button(2)->isEnabled());
    PasteAndSearch(kWorkedExample);  // still usable
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("DUPONT\tJean\tA\nDUPOND\tJean Pierre\tB\n"));
  }

  // A report beyond the box is written whole to the file the user chooses: the bytes a copy would
  // give, behind a UTF-8 byte-order mark so that a spreadsheet reads the accents right.
  void RefusedReportIsSavedToAFile() {
    MakeForm([](QStringView list, bool wide) {
      return WindowReport(list, {1, 1'000, 1'000}, wide);
    });
    const std::string list =
        "NOM\tPR\xC3\x89NOM\r\nL\xC3\xA9o\tJo\r\nL\xC3\xA9o\tJo\r\nL\xC3\xA9o\tJo\r\n";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("doublons.txt"));
    PasteSearchAndSaveTo(QString::fromStdString(list), path);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const std::string report = durorudi::test::WholeReport(durorudi::PastedLines(list));
    QCOMPARE(saved.readAll().toStdString(), "\xEF\xBB\xBF" + report);
    saved.close();
    QVERIFY2(Status().endsWith(QStringLiteral("Rapport complet enregistr\u00e9 dans %1.")
                                   .arg(QDir::toNativeSeparators(path))),
             qPrintable(Status()));

    // As the box and the copy, the file leaves the pairs set aside out; it is valid UTF-8, a lone
    // surrogate of the paste written as U+FFFD; the status says both.
    SetAsidePairs().SetAside(u"A\tB\t1", u"A\tB\t2");
    const QString lone = QStringLiteral("B") + QChar(0xDC00) + QStringLiteral("\tJo");
    const QString other = folder.filePath(QStringLiteral("autres.txt"));
    PasteSearchAndSaveTo(QStringLiteral("N\tP\nA\tB\t1\nA\tB\t2\n") + lone + u'\n' + lone + u'\n',
                         other);
    saved.setFileName(other);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("\xEF\xBB\xBF"
                                         "B\xEF\xBF\xBD\tJo\r\nB\xEF\xBF\xBD\tJo\r\n\r\n"));
    QVERIFY2(Status().endsWith(SavedStatus(QDir::toNativeSeparators(other), 1, 2)),
             qPrintable(Status()));
  }

  // The offer to save a report no spreadsheet opens: Cancel is the default, so Enter twice
  // writes nothing; the size is said; and the report shown before stays, to be copied.
  void SavingWhatNoSpreadsheetOpensIsNotTheDefault() {
    MakeForm([](QStringView list, bool wide) {
      return WindowReport(list, {1, 1'000, 1'000}, wide);
    });
    PasteAndSearch(QStringLiteral("H\nA\tB\nA\tB\n"));  // enables the copy button: one pair
    QString list = QStringLiteral("H\r\n");
    for (int k = 0; k < 1'000; ++k) list += QStringLiteral("A\tB\r\n");
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    QString question;
    const NextBox next([&](QMessageBox& box) {
      default_button = box.standardButton(box.defaultButton());
      question = box.informativeText();
      QTest::keyClick(&box, Qt::Key_Return);
    });
    QApplication::clipboard()->setText(list);
    Button(1)->click();
    QCOMPARE(default_button, QMessageBox::Cancel);
    QCOMPARE(question, SaveQuestion(499'500, 3 + 499'500 * 12, false));
    const QString refusal = Status();
    QVERIFY2(refusal.contains(QStringLiteral("trop pour la fen\u00eatre")), qPrintable(refusal));
    QVERIFY2(refusal.endsWith(QStringLiteral("reste celui de la recherche pr\u00e9c\u00e9dente.")),
             qPrintable(refusal));
    QCOMPARE(CopiedText(), QStringLiteral("A\tB\r\nA\tB\r\n\r\n"));
    QCOMPARE(Status(), CopyStatus(1, 3, true));
  }

  // A disk that cannot hold the report is said before anything is written.
  void SavingBeyondTheDiskIsRefusedUpFront() {
    MakeForm([](QStringView list, bool wide) {
      return WindowReport(list, {1, 1'000, 1'000}, wide);
    });
    QString list = QStringLiteral("H\r\n");
    for (int k = 0; k < 1'000'000; ++k) list += QStringLiteral("A\tB\r\n");  // some 6 TB
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("doublons.txt"));
    const QString error = PasteSearchAndSaveTo(list, path);
    QVERIFY2(error.contains(QStringLiteral("il lui faut 6,0\u00a0To et le disque n'a que")),
             qPrintable(error));
    QVERIFY(!QFile::exists(path));
    QVERIFY(Status().endsWith(error));
  }

  // A save cancelled in the file dialog writes nothing and leaves the refusal said. (The writing's
  // own failures and its cancelling are the save's tests.)
  void SaveCancelledInTheFileDialog() {
    MakeForm([](QStringView list, bool wide) {
      return WindowReport(list, {1, 1'000, 1'000}, wide);
    });
    PasteSearchAndSaveTo(QStringLiteral("H\nA\tB\t1\nA\tB\t2\nA\tB\t3\n"), QString());
    QVERIFY2(Status().endsWith(QStringLiteral("trop pour la fen\u00eatre, le rapport n'est pas "
                                              "affich\u00e9.")),
             qPrintable(Status()));
  }

  // What the status line says after a paste-and-search, for each kind of clipboard, what the report
  // box holds then (what was left in it replaced), and that the copy button is ready.
  void StatusSaysWhatHappened_data() {
    QTest::addColumn<QString>("clipboard");  // "(picture)": an image and no text
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("report");
    const QString worked_report = QStringLiteral("DUPONT\tJean\tA\nDUPOND\tJean Pierre\tB\n");
    QTest::newRow("worked example")
        << kWorkedExample << QStringLiteral("4 responsables lus, 1 paire de doublons.")
        << worked_report;
    QTest::newRow("no duplicate") << QStringLiteral("NOM\tPRENOM\nDUPONT\tJean\nMARTIN\tPaul\n")
                                  << QStringLiteral("Aucun doublon parmi 2 responsables.")
                                  << QStringLiteral("");
    QTest::newRow("one guardian") << QStringLiteral("NOM\tPRENOM\nDUPONT\tJean\n")
                                  << QStringLiteral("Aucun doublon parmi 1 responsable.")
                                  << QStringLiteral("");
    QTest::newRow("header only")
        << QStringLiteral("NOM\tPRENOM\r\n")
        << QStringLiteral(
               "La liste coll\u00e9e ne contient aucun responsable, seulement sa ligne "
               "d'en-t\u00eate.")
        << QStringLiteral("");
    const QString no_text = QStringLiteral(
        "Le presse-papiers ne contient pas de texte. Copiez d'abord la liste des responsables "
        "l\u00e9gaux dans Vadrino.");
    // A null report: nothing searched.
    QTest::newRow("empty") << QString() << no_text << QString();
    QTest::newRow("picture only") << QStringLiteral("(picture)") << no_text << QString();
    QTest::newRow("prose")
        << QStringLiteral("Bonjour,\nVoici le compte rendu du conseil.\nBonjour,\nCordialement\n")
        << QStringLiteral(
               "Le texte coll\u00e9 n'est pas une liste de responsables (aucune colonne "
               "s\u00e9par\u00e9e par des tabulations). Copiez la liste avec le bouton "
               "de copie de Vadrino.")
        << QString();
    // A list copied without its header: its first line is named (the rule's own table is the
    // window search's).
    QTest::newRow("rows only") << QStringLiteral(
                                      "DUPONT\tJean\t1\nDUPOND\tJean\t2\nMARTIN\tPaul\t3\n")
                               << SearchStatus({.kind = SearchOutcome::Kind::kSearched,
                                                .guardians = 2,
                                                .header_guardian = QStringLiteral("DUPONT Jean")})
                               << QStringLiteral("");
    // A CSV file opened in a text editor: repeated lines, but no report to copy.
    QTest::newRow("';' columns")
        << QStringLiteral("NOM;PRENOM;VILLE\nDUPONT;Jean;BREST\nDUPONT;Jean;BREST\n")
        << SearchStatus({.kind = SearchOutcome::Kind::kSeparatedColumns, .separator = u';'})
        << QString();
  }
  void StatusSaysWhatHappened() {
    QFETCH(QString, clipboard);
    QFETCH(QString, status);
    QFETCH(QString, report);
    PasteAndSearch(kWorkedExample);  // a report shown before
    const QString shown_before = Memo2()->toPlainText();
    if (clipboard == QStringLiteral("(picture)")) {
      QImage picture(4, 4, QImage::Format_RGB32);
      picture.fill(Qt::red);
      QApplication::clipboard()->setImage(picture);
      QVERIFY(!QApplication::clipboard()->mimeData()->hasText());
      QTest::mouseClick(Button(1), Qt::LeftButton);
    } else {
      PasteAndSearch(clipboard);
    }
    // What searches nothing leaves the report shown before as it was, and says so.
    const bool searched = !report.isNull();
    const QString said = searched
                             ? status
                             : status + QStringLiteral(
                                            " Le rapport affich\u00e9 reste celui de la recherche "
                                            "pr\u00e9c\u00e9dente.");
    QCOMPARE(Status(), said);
    QCOMPARE(Child<QLabel>("StatusBar1")->toolTip(), said);  // read whole where the line is cut
    QCOMPARE(Memo2()->toPlainText(), searched ? report : shown_before);
    QVERIFY(Button(2)->isEnabled());
    if (searched && report.isEmpty()) {
      // An empty report is never copied: the clipboard keeps what it held.
      const QString held = QApplication::clipboard()->text();
      QTest::mouseClick(Button(2), Qt::LeftButton);
      QCOMPARE(QApplication::clipboard()->text(), held);
      QCOMPARE(Status(), CopyStatus(0, 0));
    }
  }

  // The report that the copy button put on the clipboard, pasted back, is not searched as a list.
  void OwnReportIsNotSearchedAgain() {
    PasteAndSearch(kWorkedExample);
    QTest::mouseClick(Button(2), Qt::LeftButton);
    QTest::mouseClick(Button(1), Qt::LeftButton);
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("DUPONT\tJean\tA\nDUPOND\tJean Pierre\tB\n"));
    QVERIFY(Status().startsWith(QStringLiteral("Le presse-papiers contient les doublons")));
    // Also when it comes back as plain text, without the window's own mark.
    QApplication::clipboard()->setText(
        QStringLiteral("DUPONT\tJean\tA\nDUPOND\tJean Pierre\tB\n\n"));
    QTest::mouseClick(Button(1), Qt::LeftButton);
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("DUPONT\tJean\tA\nDUPOND\tJean Pierre\tB\n"));
    QVERIFY(Status().startsWith(QStringLiteral("Le presse-papiers contient les doublons")));
  }

  // Every character of the report reaches the clipboard as it stands in the list: none is turned
  // into another on its way through the report box.
  void CopyKeepsEveryCharacter_data() {
    QTest::addColumn<QString>("surname");
    QTest::newRow("no-break space") << QStringLiteral("LE\u00a0GOFF");
    QTest::newRow("narrow no-break space") << QStringLiteral("LE\u202fGOFF");
    QTest::newRow("line separator") << QStringLiteral("LE\u2028GOFF");
    QTest::newRow("zero-width space and joiner") << QStringLiteral("LE\u200bGO\u200dFF");
    QTest::newRow("byte-order mark") << QStringLiteral("\ufeffLEGOFF");
    QTest::newRow("combining accent") << QStringLiteral("LE\u0301GOFF");
    QTest::newRow("outside the basic plane") << QStringLiteral("LEGOFF\U0001F600");
    QTest::newRow("soft hyphen and ligature") << QStringLiteral("C\u0152UR\u00adGOFF");
    QTest::newRow("control characters") << QStringLiteral("LE\u0001GO\u007fFF");
    QTest::newRow("trailing spaces") << QStringLiteral("LEGOFF   ");
    QTest::newRow("leading and doubled spaces") << QStringLiteral(" LE  GOFF");
    // What Qt's documents take for the end of a line, shown by a stand-in and copied back (the
    // stand-ins' own table is the report text's).
    QTest::newRow("paragraph separator and frame characters")
        << QStringLiteral("LE\uFDD0GO\uFDD1FF\u2029");
    QTest::newRow("lone surrogates") << QStringLiteral("LE") + QChar(0xD800) +
                                            QStringLiteral("GO") + QChar(0xDFFF) +
                                            QStringLiteral("FF");
  }
  void CopyKeepsEveryCharacter() {
    QFETCH(QString, surname);
    const QString line = surname + QStringLiteral("\tAnne\t1\u00a0rue");
    PasteAndSearch(QStringLiteral("NOM\tPRENOM\r\n") + line + QStringLiteral("\r\n") + line +
                   QStringLiteral("\r\n"));
    QCOMPARE(Memo2()->blockCount(), 3);  // the pair's two lines and the empty one, no more
    QTest::mouseClick(Button(2), Qt::LeftButton);
    const QString copied = line + QStringLiteral("\r\n") + line + QStringLiteral("\r\n\r\n");
    QCOMPARE(QApplication::clipboard()->text(), copied);
    // What LibreOffice Calc's import changes, said: the two cells of that surname.
    const bool respaced = surname.startsWith(u' ') || surname.contains(QStringLiteral("  "));
    QCOMPARE(Status(), CopyStatus(1, 3, true, false, respaced ? 2 : 0));
    // The table for spreadsheets gives back the characters, not their stand-ins.
    const QString html = QApplication::clipboard()->mimeData()->html();
    for (const char16_t c : {u'\u2029', u'\uFDD0', u'\uFDD1', u'\u00B6', u'\uFFFD'}) {
      QCOMPARE(html.contains(QChar(c)), surname.contains(QChar(c)));
    }
    // And the finder agrees: the list saved as Unicode text, as durorudi-find reads and reports it.
    const QString list = QStringLiteral("\uFEFFNOM\tPRENOM\r\n") + line + QStringLiteral("\r\n") +
                         line + QStringLiteral("\r\n");
    const durorudi::ListSearch search(
        std::string_view(reinterpret_cast<const char*>(list.utf16()), list.size() * 2),
        durorudi::SearchKind::kStandard);
    std::string report;
    search.ForEachPair([&](std::size_t first, std::size_t second, bool) {
      durorudi::ReportPair(search.given_lines(), first, second, report);
      return true;
    });
    std::string units;
    durorudi::AppendUtf16(report, search.encoding(), units);
    QCOMPARE(QString(reinterpret_cast<const QChar*>(units.data()), units.size() / 2), copied);
  }

  // Characters typed next to stand-ins keep their own, a ¶ included; the stand-ins, side by side
  // or not, still give theirs back.
  void TypingNextToAStandInKeepsBoth() {
    const QString line = QStringLiteral("LE\u2029\u2029GOFF\uFDD0\tAnne");
    PasteAndSearch(QStringLiteral("NOM\tPRENOM\n") + line + u'\n' + line + u'\n');
    QTextCursor cursor(Memo2()->document());
    cursor.setPosition(3);  // just after the first line's first stand-in
    cursor.insertText(QStringLiteral("\u00B6x"));
    cursor.setPosition(2);  // just before it
    cursor.insertText(QStringLiteral("\u00B6"));
    QTest::mouseClick(Button(2), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("LE\u00B6\u2029\u00B6x\u2029GOFF\uFDD0\tAnne\r\n") + line +
                 QStringLiteral("\r\n\r\n"));
  }

  void EmptyCopyKeepsTheClipboard() {
    PasteAndSearch(QStringLiteral("NOM\tPRENOM\nDUPONT\tJean\nMARTIN\tPaul\n"));
    QApplication::clipboard()->setText(QStringLiteral("copied in Vadrino"));
    QTest::mouseClick(Button(2), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("copied in Vadrino"));
    QVERIFY(Status().startsWith(QStringLiteral("Le rapport est vide")));
  }

  // Tab moves the focus and types nothing; while the help is shown no key reaches the report.
  void KeysNeverChangeTheReportUnseen() {
    PasteAndSearch(kWorkedExample);
    // A judgment that Ctrl+Z could take back.
    ChooseInMemoMenu(0, QStringLiteral("Ce n'est pas un doublon"));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    const QString report = Memo2()->toPlainText();
    Memo2()->setFocus();
    Memo2()->moveCursor(QTextCursor::Start);
    QTest::keyClick(Memo2(), Qt::Key_Tab);
    QTest::keyClick(Memo2(), Qt::Key_Backtab);
    QCOMPARE(Memo2()->toPlainText(), report);

    // Neither typing nor Ctrl+Z nor Ctrl+Y while the help hides the report: the judgment stays.
    QTest::mouseClick(Button(3), Qt::LeftButton);
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form_.get();
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, QStringLiteral("x"));
    QTest::keyClick(focus, Qt::Key_Delete);
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
    QTest::mouseClick(Button(3), Qt::LeftButton);
    QCOMPARE(Memo2()->toPlainText(), report);
    QCOMPARE(SetAsidePairs().size(), 1u);
    QCOMPARE(QApplication::focusWidget(), Memo2());
  }

  // Each command from the keyboard, told in its tooltip; the help leaves only its own key working.
  void CommandsFromTheKeyboard() {
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QApplication::clipboard()->setText(kWorkedExample);
    // A button's key clicks it as the mouse would, with the button shown pressed for a moment.
    QTest::keyClick(form_.get(), Qt::Key_F5);
    QTRY_COMPARE(Memo2()->toPlainText(),
                 QStringLiteral("DUPONT\tJean\tA\nDUPOND\tJean Pierre\tB\n"));
    QTest::keyClick(form_.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("DUPONT\tJean\tA\r\nDUPOND\tJean Pierre\tB\r\n\r\n"));
    QTest::keyClick(form_.get(), Qt::Key_F1);
    QTRY_VERIFY(Panel2()->isVisible());
    QApplication::clipboard()->setText(QStringLiteral("H\nX\tY\nX\tY\n"));
    QTest::keyClick(form_.get(), Qt::Key_F5);  // the paste-and-search button is hidden
    QTest::qWait(300);
    QTest::keyClick(form_.get(), Qt::Key_F1);
    QTRY_VERIFY(!Panel2()->isVisible());
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("DUPONT\tJean\tA\nDUPOND\tJean Pierre\tB\n"));
    QVERIFY(Button(1)->toolTip().endsWith(QStringLiteral("(F5)")));
    QVERIFY(Button(2)->toolTip().endsWith(QStringLiteral("(Ctrl+Maj+C)")));
    QVERIFY(Button(3)->toolTip().endsWith(QStringLiteral("(F1)")));
  }

  void QtTextsAreFrench() {
    const std::unique_ptr<QMenu> menu(Memo2()->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) entries.append(action->text().remove(u'&').section(u'\t', 0, 0));
    }
    QCOMPARE(entries, QStringList({QStringLiteral("Annuler"), QStringLiteral("R\u00e9tablir"),
                                   QStringLiteral("Couper"), QStringLiteral("Copier"),
                                   QStringLiteral("Coller"), QStringLiteral("Supprimer"),
                                   QStringLiteral("Tout s\u00e9lectionner")}));
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Save | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Save)->text(), QStringLiteral("Enregistrer"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Annuler"));
  }

  // A long surname does not push the rest of its line a column to the right: every line's second
  // column starts at the same place, past the longest surname.
  void ColumnsLineUp() {
    PasteAndSearch(QStringLiteral(
        "NOM\tPRENOM\tADRESSE\nLI\tJo\t1 RUE\nLI\tJo\t2 RUE\n"
        "DE LA FONTAINE-MONTMORENCY\tJean\t3 RUE\nDE LA FONTAINE-MONTMORENCY\tJean\t4 RUE\n"));
    const QList<qreal> starts = SecondColumnStarts();
    QCOMPARE(starts.size(), 4);
    for (const qreal start : starts) QCOMPARE(start, starts.first());
    QVERIFY(starts.first() > QFontMetricsF(Memo2()->font())
                                 .horizontalAdvance(QStringLiteral("DE LA FONTAINE-MONTMORENCY")));
  }

  // In a window smaller than the help, the help scrolls to show all of it.
  // At 150 % in half of a laptop's screen, beside the school application: the help's lines wrap
  // within the window, every one shown whole, none over another; only the pictures scroll.
  void HelpWrapsInANarrowWindow() {
    form_->resize(455, 500);
    QTest::mouseClick(Button(3), Qt::LeftButton);
    QApplication::processEvents();
    const int visible = ScrollBox1()->viewport()->width();
    QList<QRect> taken;
    for (const char* name : {"Label4", "Image2", "Label1", "Image1", "Label2", "Label3", "Label5",
                             "Label8", "Label6", "Label7"}) {
      const QLabel* item = Child<QLabel>(name);
      for (const QRect& other : taken) QVERIFY2(!other.intersects(item->geometry()), name);
      taken.append(item->geometry());
      if (!item->pixmap().isNull()) continue;
      QVERIFY2(item->geometry().right() < visible, name);
      QVERIFY2(item->height() >= item->heightForWidth(item->width()), name);
    }
  }
  void HelpScrollsInASmallWindow() {
    form_->resize(600, 300);
    QTest::mouseClick(Button(3), Qt::LeftButton);
    QVERIFY(ScrollBox1()->horizontalScrollBar()->maximum() > 0);
    QVERIFY(ScrollBox1()->verticalScrollBar()->maximum() > 0);
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                             "Label8", "Image1", "Image2"}) {
      QVERIFY(Panel2()->rect().contains(Child<QLabel>(name)->geometry()));
    }
  }

  // Below the four steps, what they do not tell (the menu that sets a pair aside, the wider
  // search, the keys) and which version runs under which licence; all of it in the design's
  // window, with no scrolling.
  void HelpTellsWhatTheStepsDoNot() {
    const struct {
      const char* name;
      QString text;
    } lines[] = {
        {"Label5",
         QStringLiteral(
             "Clic droit sur une paire, \u00ab Ce n'est pas un doublon \u00bb : elle ne "
             "revient plus. \u00ab Recherche \u00e9largie \u00bb : aussi les accents, les "
             "majuscules, une faute de frappe.")},
        {"Label8",
         QStringLiteral("\u00c0 gauche des paires, l'avis des autres colonnes : = m\u00eame "
                        "personne, \u2248 probablement la m\u00eame, ? \u00e0 v\u00e9rifier, "
                        "\u2260 sans doute deux personnes (survolez pour les raisons).")},
        {"Label6", QStringLiteral("Touches : F5 pour coller depuis Vadrino, Ctrl+Maj+C pour copier "
                                  "les doublons, F1 pour l'aide, Ctrl+Z et Ctrl+Y pour annuler et "
                                  "r\u00e9tablir, Ctrl+Entr\u00e9e pour aller \u00e0 la ligne.")},
        {"Label7",
         QStringLiteral("Durorudi-Vadrino %1, logiciel libre sous licence GNU GPL "
                        "version 3 ou ult\u00e9rieure ; son code source est fourni avec le "
                        "programme.")
             .arg(QStringLiteral(DURORUDI_VERSION))},
    };
    QTest::mouseClick(Button(3), Qt::LeftButton);
    for (const auto& line : lines) {
      const QLabel* label = Child<QLabel>(line.name);
      QCOMPARE(label->parentWidget(), Panel2());
      QCOMPARE(label->text(), line.text);
      QVERIFY2(label->isVisible(), line.name);
      QVERIFY2(ShowsOnOneLine(label), line.name);
    }
    // Its bottom within the help's place in the design, which then shows it whole.
    QVERIFY2(Panel2()->minimumHeight() <= 568,
             qPrintable(QString::number(Panel2()->minimumHeight())));
    QCOMPARE(ScrollBox1()->verticalScrollBar()->maximum(), 0);
    QCOMPARE(ScrollBox1()->horizontalScrollBar()->maximum(), 0);
  }

  // The wider search: off at first, remembered between runs, and ticking it searches the held list
  // again.
  void WideSearchCheckBox() {
    QCheckBox* wide = Child<QCheckBox>("CheckBox1");
    QCOMPARE(wide->text(), QStringLiteral("Recherche \u00e9largie"));
    QCOMPARE(wide->parentWidget()->objectName(), QStringLiteral("Panel1"));
    QVERIFY(!wide->isChecked());
    QVERIFY(Child<QWidget>("Panel1")->rect().contains(wide->geometry()));
    wide->setChecked(true);  // before any search: only remembered
    QCOMPARE(Memo2()->toPlainText(), QString());
    QVERIFY(!Button(2)->isEnabled());
    wide->setChecked(false);

    const QString list = QStringLiteral(
        "NOM\tPRENOM\nSCHMITT\tLukas\t1 RUE\nDUPONT\tJean\t2 RUE\n"
        "SCHMIT\tLukas\t1 RUE\nDUPOND\tJean\t3 RUE\n");
    PasteAndSearch(list);
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("DUPONT\tJean\t2 RUE\nDUPOND\tJean\t3 RUE\n"));
    QApplication::clipboard()->setText(QStringLiteral("something else"));
    wide->setChecked(true);  // the held list, not the clipboard
    QCOMPARE(Memo2()->toPlainText(),
             QStringLiteral("SCHMITT\tLukas\t1 RUE\nSCHMIT\tLukas\t1 RUE\n\n"
                            "DUPONT\tJean\t2 RUE\nDUPOND\tJean\t3 RUE\n"));
    // The wider search weighs its pairs as it finds them: their verdicts are said at once.
    QCOMPARE(Status(), QStringLiteral("4 responsables lus, 2 paires de doublons (recherche "
                                      "\u00e9largie). Avis\u00a0: 2 \u00e0 v\u00e9rifier."));
    MakeForm();  // the next run
    QVERIFY(Child<QCheckBox>("CheckBox1")->isChecked());
    QTest::mouseClick(Button(3), Qt::LeftButton);
    QVERIFY(!Child<QCheckBox>("CheckBox1")->isVisible());  // the help leaves only itself
  }

  // In each pair, the columns that differ are marked; a pair only the wider search finds is tinted.
  void PairsAreEasyToJudge() {
    Child<QCheckBox>("CheckBox1")->setChecked(true);
    PasteAndSearch(
        QStringLiteral("NOM\tPRENOM\tADRESSE\tVILLE\n"
                       "DUPONT\tJean\t1 RUE\tBREST\nDUPOND\tJean\t1 RUE\tRENNES\n"
                       "SCHMITT\tLukas\t2 RUE\tBREST\nSCHMIT\tLukas\t2 RUE\tBREST\n"));
    struct Mark {
      int block;
      QString text;
      bool tint;
    };
    QList<Mark> marks;
    for (const QTextEdit::ExtraSelection& mark : Memo2()->extraSelections()) {
      const bool tint = mark.format.property(QTextFormat::FullWidthSelection).toBool();
      marks.append({mark.cursor.blockNumber(), mark.cursor.selectedText(), tint});
    }
    const auto has = [&](int block, const QString& text, bool tint) {
      return std::any_of(marks.begin(), marks.end(), [&](const Mark& m) {
        return m.block == block && m.text == text && m.tint == tint;
      });
    };
    QVERIFY(has(0, QStringLiteral("DUPONT"), false));
    QVERIFY(has(1, QStringLiteral("DUPOND"), false));
    QVERIFY(has(0, QStringLiteral("BREST"), false));
    QVERIFY(has(1, QStringLiteral("RENNES"), false));
    QVERIFY(!has(0, QStringLiteral("Jean"), false));  // the same in both lines
    QVERIFY(has(3, QStringLiteral("SCHMITT"), false));
    QVERIFY(has(3, QString(), true));  // only the wider search finds SCHMITT / SCHMIT
    QVERIFY(has(4, QString(), true));
    QVERIFY(!has(0, QString(), true));
    QCOMPARE(marks.size(), 4 + 2 + 2);
    // The text is untouched, and so is what is copied.
    QTest::mouseClick(Button(2), Qt::LeftButton);
    QVERIFY(QApplication::clipboard()->text().startsWith(
        QStringLiteral("DUPONT\tJean\t1 RUE\tBREST\r\nDUPOND\tJean\t1 RUE\tRENNES\r\n\r\n")));
  }

  // A screen reader reads every control by its French name, and what it is for: the tree a screen
  // reader walks, with the report shown, then with the help.
  void ScreenReaderReadsEveryControl() {
    QMap<QString, QString> read;  // name, description
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
      if (node == nullptr) return;
      if (!node->state().invisible) {
        read.insert(node->text(QAccessible::Name), node->text(QAccessible::Description));
      }
      for (int k = 0; k < node->childCount(); ++k) walk(node->child(k));
    };
    walk(QAccessible::queryAccessibleInterface(form_.get()));
    QTest::mouseClick(Button(3), Qt::LeftButton);  // the help
    walk(QAccessible::queryAccessibleInterface(form_.get()));
    const QStringList named = {
        QStringLiteral("Rapport des doublons"),   QStringLiteral("Ligne d'\u00e9tat"),
        QStringLiteral("Recherche \u00e9largie"), QStringLiteral("Aide"),
        QStringLiteral("Les quatre \u00e9tapes"), QStringLiteral("Image de l'\u00e9tape 1"),
        QStringLiteral("Image de l'\u00e9tape 2")};
    for (const QString& name : named) {
      QVERIFY2(read.contains(name), qPrintable(name + u' ' + QStringList(read.keys()).join(u'|')));
      QVERIFY2(read[name].size() > 20, qPrintable(name));
    }
    QVERIFY(read[QStringLiteral("Image de l'\u00e9tape 1")].contains(QStringLiteral("Extraire")));
    QVERIFY(read[QStringLiteral("Image de l'\u00e9tape 2")].contains(QStringLiteral("Copier")));
    for (const QString& button :
         {QStringLiteral("coller depuis vadrino"), QStringLiteral("Quitter Aide")}) {
      QVERIFY2(read.contains(button), qPrintable(button));
    }
  }

  // "Ce n'est pas un doublon": the pair leaves the box and both copies, and stays aside in a later
  // run; shown again greyed and never copied; taken back; all forgotten after asking.
  void PairsSetAsideStayAside() {
    const QString list = QStringLiteral(
        "NOM\tPRENOM\tTEL\nDUPONT\tJean\t1\nDUPONT\tJean\t2\nMARTIN\tPaul\t3\n"
        "MARTIN\tPaul\t4\nPETIT\tAnne\t5\nPETIT\tAnne\t6\n");
    const QString dupont = QStringLiteral("DUPONT\tJean\t1\r\nDUPONT\tJean\t2\r\n\r\n");
    const QString martin = QStringLiteral("MARTIN\tPaul\t3\r\nMARTIN\tPaul\t4\r\n\r\n");
    const QString petit = QStringLiteral("PETIT\tAnne\t5\r\nPETIT\tAnne\t6\r\n\r\n");
    PasteAndSearch(list);
    const QString not_duplicates = QStringLiteral("Ce n'est pas un doublon");
    const QStringList offered = ChooseInMemoMenu(4, not_duplicates);
    QCOMPARE(
        offered.mid(offered.size() - 3),
        QStringList({not_duplicates, QStringLiteral("-Afficher les paires \u00e9cart\u00e9es (0)"),
                     QStringLiteral("-Oublier les paires \u00e9cart\u00e9es")}));
    // The window's commands are there too, as the tool bar has them.
    QVERIFY(offered.contains(QStringLiteral("coller depuis vadrino")));
    QVERIFY(offered.contains(QStringLiteral("Copier les doublons (pour mettre dans un tableur)")));
    QCOMPARE(Status(), SetAsideStatus(SetAsideChange::kSetAside));
    QCOMPARE(CopiedText(), dupont + petit);
    QVERIFY(!QApplication::clipboard()->mimeData()->html().contains(QStringLiteral("MARTIN")));

    // A later run: the same pair stays aside, and the status counts it.
    MakeForm();
    PasteAndSearch(list);
    QCOMPARE(Status(),
             QStringLiteral("6 responsables lus, 3 paires de doublons, dont 1 \u00e9cart\u00e9e."));
    QCOMPARE(CopiedText(), dupont + petit);

    // Shown again, greyed, but not copied; taken back from there.
    QVERIFY(ChooseInMemoMenu(0, QStringLiteral("Afficher les paires \u00e9cart\u00e9es (1)"))
                .contains(QStringLiteral("Oublier les paires \u00e9cart\u00e9es")));
    QCOMPARE(Memo2()->blockCount(), 9);
    const QList<QTextEdit::ExtraSelection> marks = Memo2()->extraSelections();
    QVERIFY(std::any_of(marks.begin(), marks.end(), [](const QTextEdit::ExtraSelection& mark) {
      return mark.cursor.blockNumber() == 3 &&
             mark.format.foreground().color() == QColor(kSetAsideColour);
    }));
    QCOMPARE(CopiedText(), dupont + petit);
    QVERIFY(!ChooseInMemoMenu(3, QStringLiteral("C'est un doublon")).isEmpty());
    QCOMPARE(Status(), SetAsideStatus(SetAsideChange::kTakenBack));
    QCOMPARE(CopiedText(), dupont + martin + petit);

    // Two set aside, then all forgotten once the user says yes.
    ChooseInMemoMenu(0, not_duplicates);
    ChooseInMemoMenu(3, not_duplicates);  // shown greyed, as asked, the second pair now
    QCOMPARE(CopiedText(), petit);
    // The question opens from the menu's entry, once the menu is gone: watched for until then.
    QString question;
    const NextBox next([&](QMessageBox& box) {
      question = box.text();
      box.button(QMessageBox::Yes)->click();
    });
    ChooseInMemoMenu(0, QStringLiteral("Oublier les paires \u00e9cart\u00e9es"));
    QCOMPARE(question, QStringLiteral("Oublier les 2 paires \u00e9cart\u00e9es\u00a0? Elles seront "
                                      "de nouveau montr\u00e9es \u00e0 chaque recherche."));
    QCOMPARE(Status(), SetAsideStatus(SetAsideChange::kForgotten));
    QCOMPARE(CopiedText(), dupont + martin + petit);
    MakeForm();
    PasteAndSearch(list);
    QCOMPARE(CopiedText(), dupont + martin + petit);
  }

  // Pair by pair: a guardian entered three times makes three pairs, each set aside on its own; a
  // pair whose line changes is another pair and comes back; a damaged file never stops a search.
  void SetAsideByExactPairs() {
    PasteAndSearch(QStringLiteral("N\tP\nA\tB\t1\nA\tB\t2\nA\tB\t3\n"));
    ChooseInMemoMenu(3, QStringLiteral("Ce n'est pas un doublon"));  // 1 and 3
    QCOMPARE(CopiedText(), QStringLiteral("A\tB\t1\r\nA\tB\t2\r\n\r\nA\tB\t2\r\nA\tB\t3\r\n\r\n"));
    PasteAndSearch(QStringLiteral("N\tP\nA\tB\t1\nA\tB\t2\nA\tB\t3 bis\n"));
    QCOMPARE(CopiedText(), QStringLiteral("A\tB\t1\r\nA\tB\t2\r\n\r\nA\tB\t1\r\nA\tB\t3 "
                                          "bis\r\n\r\nA\tB\t2\r\nA\tB\t3 bis\r\n\r\n"));

    QFile file(SetAsidePairs::DefaultPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("spoilt");
    file.close();
    MakeForm();
    PasteAndSearch(QStringLiteral("N\tP\nA\tB\t1\nA\tB\t3\n"));
    QVERIFY2(
        Status().endsWith(QStringLiteral("n'ont pas pu \u00eatre lues\u00a0: toutes les paires "
                                         "sont montr\u00e9es.")),
        qPrintable(Status()));
    QCOMPARE(CopiedText(), QStringLiteral("A\tB\t1\r\nA\tB\t3\r\n\r\n"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("spoilt"));
    file.close();
    // The next judgment keeps the unreadable file aside, and says where.
    ChooseInMemoMenu(0, QStringLiteral("Ce n'est pas un doublon"));
    const QStringList aside = QDir(QFileInfo(file).absolutePath())
                                  .entryList({QStringLiteral("paires-ecartees-illisible-*")});
    QCOMPARE(aside.size(), 1);
    QVERIFY2(Status().contains(QStringLiteral("il est gard\u00e9 sous le nom")) &&
                 Status().contains(aside.front()),
             qPrintable(Status()));

    // A line spoilt in a file that can be read: the other judgments hold, and the status counts it.
    QVERIFY(file.open(QIODevice::Append));
    file.write("spoilt\n");
    file.close();
    PasteAndSearch(QStringLiteral("N\tP\nA\tB\t1\nA\tB\t3\nC\tD\nC\tD\n"));
    QVERIFY2(Status().startsWith(QStringLiteral("4 responsables lus, 2 paires de doublons, dont 1 "
                                                "\u00e9cart\u00e9e. 1 ligne du fichier")),
             qPrintable(Status()));
    ChooseInMemoMenu(0, QStringLiteral("Ce n'est pas un doublon"));
    QCOMPARE(Status(), SetAsideStatus(SetAsideChange::kSetAside, {.dropped_lines = 1}));
    QCOMPARE(SetAsidePairs().size(), 2u);
  }

  // A copy offers spreadsheets a table beside the text: built from the box as it stands, edits
  // included, with the marks the window shows.
  void CopyOffersATableBesideTheText() {
    Child<QCheckBox>("CheckBox1")->setChecked(true);
    PasteAndSearch(
        QStringLiteral("NOM\tPRENOM\tTEL\nDUPONT\tJean\t01\nDUPOND\tJean\t02\n"
                       "SCHMITT\tLukas\t03\nSCHMIT\tLukas\t03\n"));
    QTextCursor cursor(Memo2()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("vu le 3/12"));  // on the empty line after the last pair
    QTest::mouseClick(Button(2), Qt::LeftButton);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QCOMPARE(copied->text(), QStringLiteral("DUPONT\tJean\t01\r\nDUPOND\tJean\t02\r\n\r\n"
                                            "SCHMITT\tLukas\t03\r\nSCHMIT\tLukas\t03\r\n"
                                            "vu le 3/12\r\n"));
    QVERIFY(copied->hasHtml());
    const QString html = copied->html();
    QCOMPARE(html.count(QStringLiteral("<tr>")), 6);
    QVERIFY(html.contains(QStringLiteral(">vu le 3/12</td>")));
    QVERIFY(html.contains(QStringLiteral("<font color=\"#b02000\">02</font>")));
    // Both lines of the pair only the wider search finds, each on three cells.
    QCOMPARE(html.count(QStringLiteral("bgcolor=\"#fff2c0\"")), 6);
    QVERIFY(copied->hasFormat(TForm1::kReportFormat));
  }

  // The gestures of a user who pastes into the report box itself run the paste-and-search command:
  // the list is searched, never left in the box as if it were the report.
  void PastingIntoTheReportBoxSearches_data() {
    QTest::addColumn<QString>("gesture");
    QTest::newRow("Ctrl+V") << QStringLiteral("Ctrl+V");
    QTest::newRow("Shift+Insert") << QStringLiteral("Shift+Insert");
    QTest::newRow("the menu's Coller") << QStringLiteral("Coller");
  }
  void PastingIntoTheReportBoxSearches() {
    QFETCH(QString, gesture);
    const auto paste = [&] {
      Memo2()->setFocus();
      if (gesture == QStringLiteral("Ctrl+V")) {
        QTest::keyClick(Memo2(), Qt::Key_V, Qt::ControlModifier);
      } else if (gesture == QStringLiteral("Shift+Insert")) {
        QTest::keyClick(Memo2(), Qt::Key_Insert, Qt::ShiftModifier);
      } else {
        const std::unique_ptr<QMenu> menu(Memo2()->createStandardContextMenu());
        for (QAction* action : menu->actions()) {
          if (action->text().remove(u'&').startsWith(QStringLiteral("Coller"))) action->trigger();
        }
      }
    };
    QApplication::clipboard()->setText(kWorkedExample);
    paste();
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("DUPONT\tJean\tA\nDUPOND\tJean Pierre\tB\n"));
    QCOMPARE(Status(), QStringLiteral("4 responsables lus, 1 paire de doublons."));
    QVERIFY(Button(2)->isEnabled());
    QVERIFY(!Memo2()->document()->isUndoAvailable());  // a search, not an edit of the box
    // The report copied, then pasted back the same way: kept, as with the button.
    QTest::mouseClick(Button(2), Qt::LeftButton);
    paste();
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("DUPONT\tJean\tA\nDUPOND\tJean Pierre\tB\n"));
    QVERIFY(Status().startsWith(QStringLiteral("Le presse-papiers contient les doublons")));
  }

  // The marks stay on the lines of the pairs they belong to, whatever the user deletes or adds,
  // and a line that no longer belongs to an intact pair gets none.
  void MarksFollowThePairs_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("tinted");  // the lines tinted as found by the wider search
    QTest::addColumn<QStringList>("red");     // the fields in dark red, as "line:field"
    QTest::newRow("as found") << QString()
                              << QStringList({QStringLiteral("SCHMITT"), QStringLiteral("SCHMIT")})
                              << QStringList(
                                     {QStringLiteral("0:DUPONT"), QStringLiteral("1:DUPOND"),
                                      QStringLiteral("3:SCHMITT"), QStringLiteral("4:SCHMIT")});
    QTest::newRow("the first pair deleted")
        << QStringLiteral("delete pair")
        << QStringList({QStringLiteral("SCHMITT"), QStringLiteral("SCHMIT")})
        << QStringList({QStringLiteral("0:SCHMITT"), QStringLiteral("1:SCHMIT")});
    QTest::newRow("one line deleted")
        << QStringLiteral("delete line")
        << QStringList({QStringLiteral("SCHMITT"), QStringLiteral("SCHMIT")})
        << QStringList({QStringLiteral("2:SCHMITT"), QStringLiteral("3:SCHMIT")});
    QTest::newRow("a line added with Ctrl+Enter")
        << QStringLiteral("add line")
        << QStringList({QStringLiteral("SCHMITT"), QStringLiteral("SCHMIT")})
        << QStringList({QStringLiteral("4:SCHMITT"), QStringLiteral("5:SCHMIT")});
    QTest::newRow("a line edited")
        << QStringLiteral("edit line") << QStringList()
        << QStringList({QStringLiteral("0:DUPONT"), QStringLiteral("1:DUPOND")});
    QTest::newRow("a note on the empty line between two pairs")
        << QStringLiteral("note between")
        << QStringList({QStringLiteral("SCHMITT"), QStringLiteral("SCHMIT")})
        << QStringList({QStringLiteral("0:DUPONT"), QStringLiteral("1:DUPOND"),
                        QStringLiteral("3:SCHMITT"), QStringLiteral("4:SCHMIT")});
  }
  void MarksFollowThePairs() {
    QFETCH(QString, edit);
    QFETCH(QStringList, tinted);
    QFETCH(QStringList, red);
    Child<QCheckBox>("CheckBox1")->setChecked(true);
    PasteAndSearch(
        QStringLiteral("NOM\tPRENOM\tADRESSE\n"
                       "DUPONT\tJean\t1 RUE\nDUPOND\tJean\t1 RUE\n"
                       "SCHMITT\tLukas\t2 RUE\nSCHMIT\tLukas\t2 RUE\n"));
    QTextCursor cursor(Memo2()->document());
    if (edit == QStringLiteral("delete pair")) {
      cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 3);
      cursor.removeSelectedText();
    } else if (edit == QStringLiteral("delete line")) {
      cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    } else if (edit == QStringLiteral("add line")) {
      Memo2()->setTextCursor(cursor);
      Memo2()->moveCursor(QTextCursor::EndOfBlock);
      QTest::keyClick(Memo2(), Qt::Key_Return, Qt::ControlModifier);
      QTest::keyClicks(Memo2(), QStringLiteral("vu"));
    } else if (edit == QStringLiteral("edit line")) {
      cursor.setPosition(Memo2()->document()->findBlockByNumber(3).position());
      cursor.insertText(QStringLiteral("x"));
    } else if (edit == QStringLiteral("note between")) {
      cursor.setPosition(Memo2()->document()->findBlockByNumber(2).position());
      cursor.insertText(QStringLiteral("vu le 3/12"));
    }
    QApplication::processEvents();
    Memo2()->viewport()->repaint();
    QStringList tinted_lines, red_fields;
    for (const QTextEdit::ExtraSelection& mark : Memo2()->extraSelections()) {
      if (mark.format.property(QTextFormat::FullWidthSelection).toBool()) {
        tinted_lines.append(mark.cursor.block().text().section(u'\t', 0, 0));
      } else {
        red_fields.append(
            QStringLiteral("%1:%2").arg(mark.cursor.blockNumber()).arg(mark.cursor.selectedText()));
      }
    }
    QCOMPARE(tinted_lines, tinted);
    QCOMPARE(red_fields, red);
  }

  // The status after pasting back the report this window copied says it is kept only where the
  // box still shows it.
  void OwnReportKeptOnlyWhereShown() {
    PasteAndSearch(kWorkedExample);
    QTest::mouseClick(Button(2), Qt::LeftButton);
    Memo2()->selectAll();
    QTest::keyClick(Memo2(), Qt::Key_Backspace);
    QTest::mouseClick(Button(1), Qt::LeftButton);
    QCOMPARE(Status(),
             QStringLiteral("Le presse-papiers contient des doublons copi\u00e9s, pas une liste de "
                            "responsables\u00a0: rien n'a \u00e9t\u00e9 cherch\u00e9. Copiez "
                            "d'abord la liste dans Vadrino."));
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);  // the report back, as copied
    QTest::mouseClick(Button(1), Qt::LeftButton);
    QVERIFY(
        Status().endsWith(QStringLiteral("le rapport est gard\u00e9. Pour une nouvelle "
                                         "recherche, copiez d'abord la liste dans Vadrino.")));
  }

  // A search that replaces a report the user edited, by a new paste or by the check box, can be
  // undone: Ctrl+Z brings the edited report back, marks and all.
  void EditedReportComesBackWithCtrlZ() {
    PasteAndSearch(
        QStringLiteral("NOM\tPRENOM\nSCHMITT\tLukas\nDUPONT\tJean\nSCHMIT\tLukas\n"
                       "DUPOND\tJean\n"));
    Memo2()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo2(), QStringLiteral("vu"));
    const QString edited = Memo2()->toPlainText();
    Child<QCheckBox>("CheckBox1")->setChecked(true);
    QVERIFY(Memo2()->toPlainText().startsWith(QStringLiteral("SCHMITT\tLukas\nSCHMIT\tLukas\n")));
    QVERIFY2(Status().endsWith(QStringLiteral("(Ctrl+Z pour le retrouver).")),
             qPrintable(Status()));
    Child<QCheckBox>("CheckBox1")->setChecked(false);  // not edited since: nothing more to say
    QVERIFY(!Status().contains(QStringLiteral("Ctrl+Z")));
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Memo2()->toPlainText(), edited);
    Memo2()->viewport()->repaint();
    QVERIFY(!Memo2()->extraSelections().isEmpty());  // its pair still marked
    // A report nobody edited is simply replaced.
    MakeForm();
    PasteAndSearch(kWorkedExample);
    PasteAndSearch(kWorkedExample);
    QVERIFY(!Memo2()->document()->isUndoAvailable());
    // Notes typed before any search come back too, under the first status.
    MakeForm();
    QTest::keyClicks(Memo2(), QStringLiteral("notes"));
    PasteAndSearch(kWorkedExample);
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("notes"));
    QCOMPARE(Status(), FirstStatus());
  }

  // Ctrl+Z after a search that replaced an edited report brings it back laid out and said as it
  // was: its own columns and status, its list and check box; Ctrl+Y the search again. However many
  // searches, only the last edited report is kept.
  void UndoBringsBackTheReportWhole() {
    const QString narrow = QStringLiteral("NOM\tPRENOM\tTEL\nLI\tJo\t1\nLI\tJo\t2\n");
    PasteAndSearch(narrow);
    const QString narrow_status = Status();
    const QList<qreal> narrow_starts = SecondColumnStarts();
    Memo2()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo2(), QStringLiteral("vu"));
    const QString edited = Memo2()->toPlainText();
    PasteAndSearch(
        QStringLiteral("NOM\tPRENOM\tTEL\nDE LA FONTAINE-MONTMORENCY\tJean\t3\nDE LA "
                       "FONTAINE-MONTMORENCY\tJean\t4\n"));
    const QString wide_status = Status();
    QVERIFY(SecondColumnStarts().front() > narrow_starts.front());
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Memo2()->toPlainText(), edited);
    QCOMPARE(Status(), narrow_status);
    QApplication::processEvents();
    QCOMPARE(SecondColumnStarts(), narrow_starts);
    // Its list is the one held again: ticking the check box searches it.
    Child<QCheckBox>("CheckBox1")->setChecked(true);
    QVERIFY(Memo2()->toPlainText().startsWith(QStringLiteral("LI\tJo\t1")));
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Memo2()->toPlainText(), edited);
    QVERIFY(!Child<QCheckBox>("CheckBox1")->isChecked());  // as it was searched
    QVERIFY(!settings::WideSearch());                      // and so for the next run
    QTest::keyClick(Memo2(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(Child<QCheckBox>("CheckBox1")->isChecked());

    // Searched and edited again and again: Ctrl+Z, as often as pressed, goes back to the last
    // edited report and no further.
    QString last_edited;
    for (int round = 0; round < 4; ++round) {
      PasteAndSearch(narrow + QStringLiteral("MARTIN\tPaul\t%1\nMARTIN\tPaul\t%1\n").arg(round));
      Memo2()->moveCursor(QTextCursor::End);
      QTest::keyClicks(Memo2(), QStringLiteral("r%1").arg(round));
      last_edited = Memo2()->toPlainText();
    }
    PasteAndSearch(narrow);
    PasteAndSearch(kWorkedExample);  // an unedited report replaced: the edited one stays behind
    for (int k = 0; k < 20; ++k) QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Memo2()->toPlainText(), last_edited);
    QVERIFY(!Memo2()->document()->isUndoAvailable());
    Q_UNUSED(wide_status);
  }

  // "Ce n'est pas un doublon" takes the pair out of the box as an edit, keeping what the user typed
  // elsewhere; Ctrl+Z brings it back and takes the judgment back too, Ctrl+Y judges it again: the
  // box and the file never disagree.
  void JudgmentAndCtrlZAgree() {
    PasteAndSearch(QStringLiteral("N\tP\tT\nA\tB\t1\nA\tB\t2\nC\tD\t1\nC\tD\t2\n"));
    Memo2()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo2(), QStringLiteral("vu"));
    ChooseInMemoMenu(0, QStringLiteral("Ce n'est pas un doublon"));
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("C\tD\t1\nC\tD\t2\nvu"));
    QVERIFY(SetAsidePairs().Contains(u"A\tB\t1", u"A\tB\t2"));
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("A\tB\t1\nA\tB\t2\n\nC\tD\t1\nC\tD\t2\nvu"));
    QVERIFY(!SetAsidePairs().Contains(u"A\tB\t1", u"A\tB\t2"));
    QCOMPARE(Status(), SetAsideStatus(SetAsideChange::kUndone));
    QTest::keyClick(Memo2(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("C\tD\t1\nC\tD\t2\nvu"));
    QVERIFY(SetAsidePairs().Contains(u"A\tB\t1", u"A\tB\t2"));
    QCOMPARE(Status(), SetAsideStatus(SetAsideChange::kRedone));
  }

  // Ctrl+Z across searches and a judgment: the earlier report comes back with the pair set aside
  // since greyed and said, the copy leaves it out, the menu offers to take it back, and the status
  // offers no Ctrl+Z that would do nothing.
  void UndoAcrossSearchesAgrees() {
    const QString list = QStringLiteral("N\tP\tT\nA\tB\t1\nA\tB\t2\nC\tD\t1\nC\tD\t2\n");
    PasteAndSearch(list);
    // Edited twice: the report brought back had said that Ctrl+Z brings the first one back, which
    // the box no longer keeps.
    for (int round = 0; round < 2; ++round) {
      Memo2()->moveCursor(QTextCursor::End);
      QTest::keyClicks(Memo2(), QStringLiteral("vu"));
      PasteAndSearch(list);
    }
    QVERIFY(Status().contains(QStringLiteral("Ctrl+Z")));
    ChooseInMemoMenu(0, QStringLiteral("Ce n'est pas un doublon"));
    PasteAndSearch(list);
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Memo2()->toPlainText().startsWith(QStringLiteral("A\tB\t1\nA\tB\t2\n")));
    QVERIFY2(Status().endsWith(SetAsideSinceStatus(1)), qPrintable(Status()));
    QVERIFY2(!Status().contains(QStringLiteral("Ctrl+Z")), qPrintable(Status()));
    QVERIFY(!Memo2()->document()->isUndoAvailable());
    QApplication::processEvents();
    const QList<QTextEdit::ExtraSelection> marks = Memo2()->extraSelections();
    QVERIFY(std::any_of(marks.begin(), marks.end(), [](const QTextEdit::ExtraSelection& mark) {
      return mark.cursor.blockNumber() == 0 &&
             mark.format.foreground().color() == QColor(kSetAsideColour);
    }));
    QVERIFY(ChooseInMemoMenu(1, QString()).contains(QStringLiteral("C'est un doublon")));
    Memo2()->selectAll();
    const QString copied = CopiedText();
    QVERIFY(!Memo2()->textCursor().hasSelection());  // one stray key would erase it all
    QVERIFY(!copied.contains(QStringLiteral("A\tB")) && copied.contains(QStringLiteral("C\tD\t2")));
    QVERIFY2(Status().startsWith(QStringLiteral("1 paire copi\u00e9e")), qPrintable(Status()));
  }

  // Ctrl+Y redoes, as Ctrl+Maj+Z does; and both, with Ctrl+Z, work wherever the focus is in the
  // window, after a click on the check box as in the report.
  void UndoAndRedoFromAnywhere() {
    PasteAndSearch(QStringLiteral("N\tP\tT\nA\tB\t1\nA\tB\t2\nC\tD\t1\nC\tD\t2\n"));
    ChooseInMemoMenu(0, QStringLiteral("Ce n'est pas un doublon"));
    const QString judged = Memo2()->toPlainText();
    auto* check_box = Child<QCheckBox>("CheckBox1");
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    check_box->setFocus();
    QTest::keyClick(check_box, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Memo2()->toPlainText().startsWith(QStringLiteral("A\tB\t1")));
    QVERIFY(!SetAsidePairs().Contains(u"A\tB\t1", u"A\tB\t2"));
    QTest::keyClick(check_box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Memo2()->toPlainText(), judged);
    QVERIFY(SetAsidePairs().Contains(u"A\tB\t1", u"A\tB\t2"));
    QTest::keyClick(check_box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(check_box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Memo2()->toPlainText(), judged);
    QVERIFY(!check_box->isChecked());  // the keys never tick it
  }

  // Closing on notes the user typed asks first; No keeps the window, Yes closes it. A report
  // only searched and judged closes at once.
  void ClosingAsksBeforeLosingNotes() {
    PasteAndSearch(kWorkedExample);
    QVERIFY(form_->close());
    MakeForm();
    PasteAndSearch(kWorkedExample);
    Memo2()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo2(), QStringLiteral("appeler M. Dupont"));
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
      QString question;
      const NextBox next([&](QMessageBox& box) {
        question = box.text();
        box.button(answer)->click();
      });
      QCOMPARE(form_->close(), answer == QMessageBox::Yes);
      QCOMPARE(question, CloseQuestion());
    }
  }

  // A large list: the status says at once that the search runs, the window goes on painting and
  // taking its timers' events while it does, and it cannot be closed under the search.
  void LargeSearchSaysItRuns() {
    MakeForm([](QStringView, bool wide) {
      QThread::msleep(300);
      return WindowReport(kWorkedExample, kWindowLimits, wide);
    });
    QString status_meanwhile;
    bool closed_meanwhile = true;
    QTimer::singleShot(100, [&] {
      status_meanwhile = Status();
      closed_meanwhile = form_->close();
    });
    PasteAndSearch(QString(20'000'000, u'x'));
    QCOMPARE(status_meanwhile, SearchingStatus());
    QVERIFY(!closed_meanwhile);
    QVERIFY(form_->isVisible());
    QCOMPARE(Memo2()->toPlainText(), QStringLiteral("DUPONT\tJean\tA\nDUPOND\tJean Pierre\tB\n"));
  }

  // The marks of the pairs at the screen's edges: a pair whose second line is the first shown,
  // and one whose first line is the last shown, are marked like the others.
  void MarksAtTheScreensEdges() {
    QString list = QStringLiteral("N\tP\tT\n");
    for (int k = 0; k < 60; ++k) {
      list += QStringLiteral("NOM%1\tJean\t1\nNOM%1\tJean\t2\n")
                  .arg(QString(QChar(u'A' + k % 26)) + QChar(u'A' + k / 26));
    }
    PasteAndSearch(list);
    // The first and the last line shown, where they hold a pair's line, are marked once the box
    // has settled (a slower build takes the report in over a few turns of the event loop).
    QString unmarked;
    const auto edges_marked = [&] {
      Memo2()->viewport()->repaint();
      const int first = Memo2()->cursorForPosition(QPoint(0, 0)).blockNumber();
      const int last =
          Memo2()->cursorForPosition(QPoint(0, Memo2()->viewport()->height())).blockNumber();
      QSet<int> marked;
      for (const QTextEdit::ExtraSelection& mark : Memo2()->extraSelections()) {
        marked.insert(mark.cursor.blockNumber());
      }
      for (const int block : {first, last}) {
        if (Memo2()->document()->findBlockByNumber(block).text().isEmpty()) continue;
        if (!marked.contains(block)) {
          unmarked = QStringLiteral("line %1, shown %2 to %3").arg(block).arg(first).arg(last);
          return false;
        }
      }
      return true;
    };
    for (const int top : {1, 2, 4}) {
      Memo2()->verticalScrollBar()->setValue(top);
      QTRY_VERIFY2(edges_marked(), qPrintable(unmarked));
    }
  }

  // The model's reports: each list by the standard search and the wider one, with the pairs its
  // columns say are two people.
  static std::vector<BoxModel::Report> ModelReports(const QStringList& lists) {
    std::vector<BoxModel::Report> reports;
    for (const QString& list : lists) {
      for (const bool wide : {false, true}) {
        const WindowSearch found = WindowReport(list, kWindowLimits, wide);
        BoxModel::Report report;
        for (std::size_t pair = 0; pair < found.report.size(); ++pair) {
          report.pairs.emplace_back(found.report.First(pair).toString(),
                                    found.report.Second(pair).toString());
        }
        const std::shared_ptr<const PairVerdicts> verdicts =
            found.verdicts->ready ? found.verdicts->ready : WeighReport(list, found);
        report.weighed = verdicts && verdicts->weighable() && !report.pairs.empty();
        for (std::size_t pair = 0; report.weighed && pair < verdicts->size(); ++pair) {
          if ((*verdicts)[pair].verdict == durorudi::Verdict::kDifferent) {
            report.two_people.push_back(report.pairs[pair]);
          }
        }
        reports.push_back(std::move(report));
      }
    }
    return reports;
  }

  // Random runs of the gestures on the pairs set aside and on the box's history (searches, the
  // wider search ticked and unticked, judgments one at a time or the namesakes at once, taking
  // back, showing and hiding the pairs set aside, forgetting them, typing, Ctrl+Z, Ctrl+Y,
  // copies), checked after every step against a plain model: the box's lines, what the file
  // holds, the pairs greyed, what the copy takes, whether the box counts as typed into, what
  // Ctrl+Z and Ctrl+Y may still do, and what the status says. A failing run names its seed.
  void BoxCopyStatusAndFileAgree() {
    const QStringList lists = {
        QStringLiteral("N\tP\tT\nA\tB\t1\nA\tB\t2\nC\tD\t1\nC\tD\t2\nE\tF\t1\nE\tF\t2\n"),
        QStringLiteral("N\tP\tT\nA\tB\t1\nA\tB\t2\nA\tB\t3\nG\tH\t1\nG\tH\t2\n"),
        QStringLiteral("N\tP\tT\nC\tD\t1\nC\tD\t2\nDUPONT\tJean\t1\nDUPOND\tJean\t2\n"),
        kFamilies,
    };
    BoxModel model(ModelReports(lists));
    // A failing run is run again with its seed in DURORUDI_SEED.
    const quint32 seed = qEnvironmentVariableIsSet("DURORUDI_SEED")
                             ? qEnvironmentVariable("DURORUDI_SEED").toUInt()
                             : QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const QString two_people_entry = QStringLiteral(
        "\u00c9carter les paires \u00ab\u00a0sans doute deux personnes\u00a0\u00bb (");
    const auto agree = [&](const QString& where) {
      Memo2()->viewport()->repaint();
      QApplication::processEvents();
      Memo2()->viewport()->repaint();
      const BoxModel::State& now = model.now();
      QVERIFY2(MemoLines() == now.lines,
               qPrintable(where + u'\n' + MemoLines().join(u'|') + u'\n' + now.lines.join(u'|')));
      const SetAsidePairs file;
      QVERIFY2(file.size() == static_cast<std::size_t>(model.file().size()), qPrintable(where));
      for (const BoxModel::Pair& pair : model.file()) {
        QVERIFY2(file.Contains(pair.first, pair.second), qPrintable(where));
      }
      QSet<int> greyed, expected;
      for (const QTextEdit::ExtraSelection& mark : Memo2()->extraSelections()) {
        if (mark.format.foreground().color() == QColor(kSetAsideColour)) {
          greyed.insert(mark.cursor.blockNumber());
        }
      }
      for (const int start : model.PairStarts()) {
        if (model.file().contains(model.PairOf(start))) expected << start << start + 1;
      }
      QVERIFY2(greyed == expected, qPrintable(where));
      QVERIFY2(Memo2()->document()->isModified() == now.edited, qPrintable(where));
      QVERIFY2(Memo2()->document()->isUndoAvailable() == model.can_undo(), qPrintable(where));
      QVERIFY2(Memo2()->document()->isRedoAvailable() == model.can_redo(), qPrintable(where));
      if (now.report >= 0) {
        QVERIFY2(Child<QCheckBox>("CheckBox1")->isChecked() == (now.report % 2 == 1),
                 qPrintable(where));
      }
    };
    model.Search(0);
    PasteAndSearch(lists[0]);
    for (int step = 0; step < 2'000; ++step) {
      const int choice = static_cast<int>(random.bounded(20));
      const int line = static_cast<int>(random.bounded(Memo2()->blockCount()));
      const std::optional<int> pair = model.PairStart(line);
      const bool aside = pair && model.file().contains(model.PairOf(*pair));
      QString what = QStringLiteral("seed %1, step %2: ").arg(seed).arg(step);
      QString said;  // what the status must say, where it can be told whole
      const bool edited = model.now().edited;
      if (choice < 2) {
        const int list = static_cast<int>(random.bounded(lists.size()));
        what += QStringLiteral("search %1").arg(list);
        const bool wide = Child<QCheckBox>("CheckBox1")->isChecked();
        model.Search(2 * list + (wide ? 1 : 0));
        PasteAndSearch(lists[list]);
        QVERIFY2(Status().contains(QStringLiteral("Le rapport modifi\u00e9 est remplac\u00e9")) ==
                     edited,
                 qPrintable(what + u' ' + Status()));
      } else if (choice < 3) {
        what += QStringLiteral("wide search ticked or unticked");
        const int report = model.now().report;
        model.Search(report % 2 == 0 ? report + 1 : report - 1);
        QTest::mouseClick(Child<QCheckBox>("CheckBox1"), Qt::LeftButton);
      } else if (choice < 7) {
        what += QStringLiteral("judge line %1").arg(line);
        ChooseInMemoMenu(line, aside ? QStringLiteral("C'est un doublon")
                                     : QStringLiteral("Ce n'est pas un doublon"));
        if (pair && aside) {
          model.TakeBack(*pair);
          said = SetAsideStatus(SetAsideChange::kTakenBack);
        } else if (pair) {
          said = SetAsideStatus(model.now().shown ? SetAsideChange::kSetAsideShown
                                                  : SetAsideChange::kSetAside);
          model.SetAside(*pair);
        }
      } else if (choice < 8) {
        what += QStringLiteral("namesakes");
        const std::vector<BoxModel::Pair> two = model.TwoPeople();
        const NextBox yes([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
        ChooseInMemoMenu(line, two_people_entry);
        if (!two.empty()) {
          said = SetAsideStatus(
              model.now().shown ? SetAsideChange::kSetAsideShown : SetAsideChange::kSetAside, {},
              two.size());
          model.SetAsideTwoPeople();
        }
      } else if (choice < 10) {
        what += QStringLiteral("show or hide the pairs set aside");
        bool any = model.now().shown;
        for (const BoxModel::Pair& pair : model.report(model.now().report).pairs) {
          any = any || model.file().contains(pair);
        }
        ChooseInMemoMenu(line, model.now().shown
                                   ? SetAsideMenuText(SetAsideMenuEntry::kHide)
                                   : SetAsideMenuText(SetAsideMenuEntry::kShow, 0).chopped(2));
        if (any) model.ToggleShown();
      } else if (choice < 11 && random.bounded(4) == 0) {
        what += QStringLiteral("forget");
        const NextBox yes([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
        ChooseInMemoMenu(line, SetAsideMenuText(SetAsideMenuEntry::kForget));
        if (!model.file().isEmpty()) model.Forget();
      } else if (choice < 12) {
        what += QStringLiteral("type");
        Memo2()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(Memo2(), QStringLiteral("x"));
        model.Type();
      } else if (choice < 18) {
        const bool undo = choice < 15;
        what += undo ? QStringLiteral("undo") : QStringLiteral("redo");
        QTest::keyClick(Memo2(), undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        switch (model.UndoOrRedo(undo)) {
          case BoxModel::Kind::kNone:
            said = NothingToUndoStatus(undo);
            break;
          case BoxModel::Kind::kType:
            said = TypingUndoneStatus(undo);
            break;
          case BoxModel::Kind::kTakeBack:
            said = SetAsideStatus(undo ? SetAsideChange::kTakeBackUndone
                                       : SetAsideChange::kTakeBackRedone);
            break;
          case BoxModel::Kind::kJudge:
            QVERIFY2(Status().contains(undo ? QStringLiteral("Annul\u00e9")
                                            : QStringLiteral("R\u00e9tabli")),
                     qPrintable(what + u' ' + Status()));
            break;
          case BoxModel::Kind::kShow:
            QVERIFY2(Status().startsWith(undo ? QStringLiteral("Annul\u00e9\u00a0: ")
                                              : QStringLiteral("R\u00e9tabli\u00a0: ")),
                     qPrintable(what + u' ' + Status()));
            break;
          case BoxModel::Kind::kReport:
            // Brought back, the earlier report tells the pairs greyed in it, and only those.
            if (undo && !model.now().shown) {
              std::uint64_t greyed = 0;
              for (const int start : model.PairStarts()) {
                greyed += model.file().contains(model.PairOf(start));
              }
              QVERIFY2(greyed == 0 ? !Status().contains(QStringLiteral("depuis"))
                                   : Status().contains(SetAsideSinceStatus(greyed)),
                       qPrintable(what + u' ' + Status()));
            }
            break;
        }
      } else {
        what += QStringLiteral("copy");
        const QStringList copied = model.Copied();
        const QString before = QApplication::clipboard()->text();
        const QString text = CopiedText();
        QVERIFY2(text == (copied.isEmpty() ? before : ClipboardText(copied)),
                 qPrintable(what + u'\n' + text));
        if (copied.isEmpty()) said = CopyStatus(0, 0);
      }
      if (!said.isEmpty()) {
        QVERIFY2(Status().startsWith(said), qPrintable(what + u'\n' + Status() + u'\n' + said));
      }
      agree(what);
      if (QTest::currentTestFailed()) return;
      if (qEnvironmentVariableIsSet("DURORUDI_SEED")) {
        qInfo("%s [%s] %d", qPrintable(what), qPrintable(Status()),
              Memo2()->document()->isModified());
      }
    }
  }

  // The review's sequence on a list with families: the namesakes set aside, a judgment and its
  // Ctrl+Z, the list pasted again and Ctrl+Z, the pairs set aside shown, one of them taken back and
  // Ctrl+Z, from the menu's Annuler: the file, the box, the copy and the status agree at each step,
  // and no judgment counts as typing.
  void JudgmentsShownAndUndoneAgree() {
    const QStringList rows = kFamilies.split(u'\n');
    PasteAndSearch(kFamilies);
    QTRY_VERIFY(Gutter()->isVisible());
    {
      const NextBox yes([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
      ChooseInMemoMenu(0, QStringLiteral("\u00c9carter les paires \u00ab\u00a0sans doute deux "
                                         "personnes\u00a0\u00bb ("));
    }
    QCOMPARE(SetAsidePairs().size(), 2u);
    ChooseInMemoMenu(0, QStringLiteral("Ce n'est pas un doublon"));
    QCOMPARE(SetAsidePairs().size(), 3u);
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Status(), SetAsideStatus(SetAsideChange::kUndone));
    QCOMPARE(SetAsidePairs().size(), 2u);
    QVERIFY(!Memo2()->document()->isModified());
    PasteAndSearch(kFamilies);
    QVERIFY2(!Status().contains(QStringLiteral("modifi\u00e9")), qPrintable(Status()));
    // Nothing typed, nothing kept behind the new report.
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Status(), NothingToUndoStatus(true));
    QCOMPARE(MemoLines().size(), 3 * 3);
    ChooseInMemoMenu(0, QStringLiteral("Afficher les paires \u00e9cart\u00e9es ("));
    QCOMPARE(MemoLines().size(), 5 * 3);
    const int durand = static_cast<int>(MemoLines().indexOf(rows[3]));
    QVERIFY(durand >= 0);
    ChooseInMemoMenu(durand, QStringLiteral("C'est un doublon"));
    QCOMPARE(SetAsidePairs().size(), 1u);
    QCOMPARE(Status(), SetAsideStatus(SetAsideChange::kTakenBack));
    QVERIFY(CopiedText().contains(rows[3]));
    ChooseInMemoMenu(durand, QStringLiteral("edit-undo"));
    QCOMPARE(Status(), SetAsideStatus(SetAsideChange::kTakeBackUndone));
    QCOMPARE(SetAsidePairs().size(), 2u);
    const QString copied = CopiedText();
    QVERIFY(!copied.contains(rows[3]) && !copied.contains(rows[5]));
    QVERIFY2(Status().startsWith(QStringLiteral("3 paires copi\u00e9es")), qPrintable(Status()));
    // Ctrl+Z again hides the pairs set aside, as they were before being shown.
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(MemoLines().size(), 3 * 3);
    QVERIFY(Status().startsWith(ShownAgainStatus(true, SetAsideStatus(SetAsideChange::kHidden))));
    QTest::keyClick(Memo2(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(MemoLines().size(), 5 * 3);
    QVERIFY(Status().startsWith(ShownAgainStatus(false, SetAsideStatus(SetAsideChange::kShown))));
    // Nothing was typed: the window closes without a question.
    QVERIFY(form_->close());
  }

  // Once a standard search's verdicts are in, the status says what the wider search would add;
  // nothing where it adds none, nor after the wider search itself, nor once the status moved on.
  void StandardSearchSaysWhatTheWiderAdds() {
    PasteAndSearch(kFamilies);
    QTRY_VERIFY2(Status().endsWith(WiderAddsStatus(1, 1)), qPrintable(Status()));
    QVERIFY(Status().contains(QStringLiteral("Avis")));
    // A status said since stays: the copy's, right after the search.
    PasteAndSearch(kFamilies);
    const QString copied = (CopiedText(), Status());
    QTest::qWait(600);
    QCOMPARE(Status(), copied);
    QTest::mouseClick(Child<QCheckBox>("CheckBox1"), Qt::LeftButton);
    QTest::qWait(200);
    QVERIFY2(!Status().contains(QStringLiteral("en trouverait")), qPrintable(Status()));
    QTest::mouseClick(Child<QCheckBox>("CheckBox1"), Qt::LeftButton);
    QTRY_VERIFY2(Status().endsWith(WiderAddsStatus(1, 1)), qPrintable(Status()));
    PasteAndSearch(QStringLiteral("N\tP\tT\nA\tB\t1\nA\tB\t2\n"));
    QTest::qWait(200);
    QVERIFY2(!Status().contains(QStringLiteral("en trouverait")), qPrintable(Status()));
    // A pair the standard search misses: the sentence follows a status with no pair.
    PasteAndSearch(QStringLiteral("N\tP\nBERNARDIN\tApolline\nApolline\tBERNARDIN\n"));
    QTRY_VERIFY2(Status().endsWith(WiderAddsStatus(1, 0)), qPrintable(Status()));
    QVERIFY(Status().startsWith(QStringLiteral("Aucun doublon")));
  }

  // Ctrl+Z and Ctrl+Y keep in view the pair they touch, deep in a report; an edited report brought
  // back comes back where it was left.
  void UndoKeepsThePlace() {
    QString list = QStringLiteral("NOM\tPRENOM\tN\n");
    for (int k = 0; k < 300; ++k) {
      QString name = QStringLiteral("N");
      for (const QChar digit : QString::number(k)) name += QChar(u'A' + digit.digitValue()) + u'Z';
      list += QStringLiteral("%1\tJean\t1\n%1\tJean\t2\n").arg(name);
    }
    PasteAndSearch(list);
    QScrollBar* scroll = Memo2()->verticalScrollBar();
    scroll->setValue(scroll->maximum() / 2);
    const auto shown = [&](int block) {
      for (const TMemo::ShownLine& line : static_cast<TMemo*>(Memo2())->ShownLines()) {
        if (line.block.blockNumber() == block) return true;
      }
      return false;
    };
    const int first_shown = scroll->value();
    const int pair = first_shown + 3 - (first_shown + 3) % 3 + 3;  // a pair's first line
    QVERIFY(shown(pair + 1));
    const QString first_line = MemoLines()[pair];
    ChooseInMemoMenu(pair, QStringLiteral("Ce n'est pas un doublon"));
    Memo2()->moveCursor(QTextCursor::Start);  // the user reads elsewhere, then comes back
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(MemoLines()[pair], first_line);
    QCOMPARE(Memo2()->textCursor().blockNumber(), pair);
    QVERIFY(shown(pair) && shown(pair + 1));
    QCOMPARE(scroll->value(), first_shown);
    QTest::keyClick(Memo2(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(scroll->value(), first_shown);
    // Typed into deep down, replaced by a search, brought back by Ctrl+Z: where it was.
    QTest::keyClicks(Memo2(), QStringLiteral("vu"));
    const int typed_at = Memo2()->textCursor().position();
    const int typed_scroll = scroll->value();
    PasteAndSearch(kWorkedExample);
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(scroll->value(), typed_scroll);
    QCOMPARE(Memo2()->textCursor().position(), typed_at);
    QTest::keyClick(Memo2(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(scroll->value(), 0);
  }

  // A large report shows its first lines at once and takes the rest in after: whatever the user
  // does first (copy, type, undo, judge), it works on the whole report, stand-ins given back.
  void LargeReportIsThereWhole() {
    QString list = QStringLiteral("NOM\tPRENOM\tN\n");
    QString report;
    for (int k = 0; k < 3'000; ++k) {
      // Names each of their own key (its digits as letters, Z between them, so that no two run
      // together); one in a hundred with a character the box takes for a line break.
      QString name = QStringLiteral("N");
      for (const QChar digit : QString::number(k)) {
        name += QChar(u'A' + digit.digitValue());
        name += u'Z';
      }
      const QString mark = k % 100 == 99 ? QStringLiteral("\u2029") : QString();
      const QString first = QStringLiteral("%1%2\tJean\t1").arg(name, mark);
      const QString second = QStringLiteral("%1%2\tJean\t2").arg(name, mark);
      list += first + u'\n' + second + u'\n';
      report += first + QStringLiteral("\r\n") + second + QStringLiteral("\r\n\r\n");
    }
    const int lines = 3 * 3'000;
    // Copied at once.
    PasteAndSearch(list);
    QCOMPARE(CopiedText(), report);
    // Left to the event loop.
    PasteAndSearch(list + QStringLiteral("ZZZ\tA\nZZZ\tA\n"));
    QTRY_COMPARE(Memo2()->blockCount(), lines + 3);
    // Typed into at once, then replaced by a search and brought back with Ctrl+Z.
    PasteAndSearch(list);
    QTest::keyClick(Memo2(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Memo2(), QStringLiteral("vu"));
    QCOMPARE(Memo2()->blockCount(), lines);
    const QString edited = Memo2()->toPlainText();
    QVERIFY(edited.endsWith(QStringLiteral("vu")));
    PasteAndSearch(list);
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Memo2()->toPlainText(), edited);
    QTest::keyClick(Memo2(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Memo2()->blockCount(), lines);
    QCOMPARE(CopiedText(), report);
  }

  // Two windows on one file, as when the program is started twice: each sets a pair aside, and
  // the next run has both aside. A window searching again sees the other's judgments.
  void TwoWindowsJudgeOneFile() {
    const QString list =
        QStringLiteral("N\tP\tT\nA\tB\t1\nA\tB\t2\nC\tD\t1\nC\tD\t2\nE\tF\t1\nE\tF\t2\n");
    const QString ef = QStringLiteral("E\tF\t1\r\nE\tF\t2\r\n\r\n");
    PasteAndSearch(list);
    std::unique_ptr<TForm1> first = std::move(form_);
    MakeForm();
    PasteAndSearch(list);
    std::unique_ptr<TForm1> second = std::move(form_);
    form_ = std::move(first);
    ChooseInMemoMenu(0, QStringLiteral("Ce n'est pas un doublon"));  // A B, in the first window
    std::swap(form_, second);
    ChooseInMemoMenu(3, QStringLiteral("Ce n'est pas un doublon"));  // C D, in the second
    QCOMPARE(CopiedText(), ef);                                      // what the second window shows
    // Ctrl+Z in the first window takes back its own judgment, and only it: C D, set aside by the
    // other, is greyed there now and left out of its copy; Ctrl+Y sets A B aside again.
    std::swap(form_, second);
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!SetAsidePairs().Contains(u"A\tB\t1", u"A\tB\t2"));
    QVERIFY(SetAsidePairs().Contains(u"C\tD\t1", u"C\tD\t2"));
    QCOMPARE(CopiedText(), QStringLiteral("A\tB\t1\r\nA\tB\t2\r\n\r\n") + ef);
    QTest::keyClick(Memo2(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(SetAsidePairs().size(), 2u);
    std::swap(form_, second);
    PasteAndSearch(list);
    QCOMPARE(Status(), QStringLiteral("6 responsables lus, 3 paires de doublons, dont 2 "
                                      "\u00e9cart\u00e9es."));
    MakeForm();
    PasteAndSearch(list);
    QCOMPARE(CopiedText(), ef);
  }

  // With the pairs set aside shown greyed, the copy holds exactly the others, laid out as a report
  // of them, whichever pair is aside; and setting another aside says it stays, greyed.
  void GreyedPairsAreNeverCopied() {
    QString list = QStringLiteral("N\tP\tT\n");
    QString kept;
    for (int k = 0; k < 6; ++k) {
      const QString name = QString(QChar(u'A' + k));
      list += QStringLiteral("%1\tX\t1\n%1\tX\t2\n").arg(name);
      if (k != 2 && k != 5) kept += QStringLiteral("%1\tX\t1\r\n%1\tX\t2\r\n\r\n").arg(name);
    }
    PasteAndSearch(list);
    ChooseInMemoMenu(15, QStringLiteral("Ce n'est pas un doublon"));  // the last pair
    ChooseInMemoMenu(0, QStringLiteral("Afficher les paires \u00e9cart\u00e9es (1)"));
    ChooseInMemoMenu(6, QStringLiteral("Ce n'est pas un doublon"));  // the third
    QCOMPARE(Status(), SetAsideStatus(SetAsideChange::kSetAsideShown));
    QCOMPARE(Memo2()->blockCount(), 18);  // both still shown, greyed
    QCOMPARE(CopiedText(), kept);
    QCOMPARE(Status(), CopyStatus(4, 12));
  }

  // A long sentence on the status line never widens the window: at 150 % on a 1366 x 768 laptop
  // the window has 911 pixels, and keeps them; the tool tip holds the whole sentence.
  void LongStatusNeverWidensTheWindow() {
    form_->resize(911, 472);
    Child<QCheckBox>("CheckBox1")->setChecked(true);
    PasteAndSearch(QStringLiteral(
        "DUPONT-MONTMORENCY DE LA FONTAINE\tJean-Christophe Marie\t1\n"
        "DUPONT-MONTMORENCY DE LA FONTAINE\tJean-Christophe Marie\t2\nMARTIN\tPaul\t3\n"));
    QApplication::processEvents();
    QVERIFY(Status().contains(QStringLiteral("premi\u00e8re ligne")));
    QVERIFY2(form_->width() <= 911, qPrintable(QString::number(form_->width())));
    QVERIFY(form_->minimumSizeHint().width() <= 911);
    QVERIFY(QFontMetrics(Child<QLabel>("StatusBar1")->font()).horizontalAdvance(Status()) > 911);
    QCOMPARE(Child<QLabel>("StatusBar1")->toolTip(), Status());
  }

  // In a window narrower than the design, no caption of the tool bar is cut; where the design's
  // width fits, the design's places stay.
  void ToolBarCaptionsStayWhole_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("the design") << 969;
    QTest::newRow("1366 x 768 at 150 %") << 895;
    QTest::newRow("narrower still") << 760;
    QTest::newRow("560 pixels at 100 %") << 560;
    QTest::newRow("half of 1366 at 150 %") << 455;
  }
  void ToolBarCaptionsStayWhole() {
    QFETCH(int, width);
    form_->resize(width, form_->height());
    QApplication::processEvents();
    const QWidget* panel = Child<QWidget>("Panel1");
    QCOMPARE(panel->width(), width);
    const QWidget* controls[] = {Button(1), Button(3), Button(2), Child<QCheckBox>("CheckBox1")};
    for (const QWidget* control : controls) {
      QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(control->objectName()));
      QVERIFY2(panel->rect().contains(control->geometry()), qPrintable(control->objectName()));
      for (const QWidget* other : controls) {
        QVERIFY(other == control || !other->geometry().intersects(control->geometry()));
      }
    }
    // The report keeps the rest of the window below.
    QVERIFY(Memo2()->mapTo(form_.get(), QPoint(0, 0)).y() >= panel->geometry().bottom());
    if (width == 969) QCOMPARE(Button(2)->geometry(), QRect(480, 11, 345, 22));
  }

  // The step-1 picture shows its top 145 rows: the cut falls between menu entries, with no letter
  // cut in half in the last rows shown.
  void StepOnePictureIsCutBetweenEntries() {
    const QImage picture = Child<QLabel>("Image2")->pixmap().toImage();
    for (int y = 139; y < 145; ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QColor pixel = picture.pixelColor(x, y);
        QVERIFY2(std::max({pixel.red(), pixel.green(), pixel.blue()}) > 0x70,
                 qPrintable(QStringLiteral("dark pixel at %1, %2").arg(x).arg(y)));
      }
    }
  }

  // Beside each pair, what the list's other columns say of it: a mark for each verdict, the signs
  // in the tool tip and for a screen reader, the counts in the status; the report's text is what it
  // was. A list without such columns shows none of it.
  void VerdictsBesideThePairs() {
    PasteAndSearch(kFamilies);
    const QStringList report = MemoLines();
    QTRY_VERIFY(Gutter()->isVisible());
    QCOMPARE(MemoLines(), report);
    QCOMPARE(report.size(), 5 * 3);
    QCOMPARE(Status(), QStringLiteral("13 responsables lus, 5 paires de doublons. Avis\u00a0: 1 "
                                      "m\u00eame personne, 1 probablement la m\u00eame, 2 sans "
                                      "doute deux personnes, 1 \u00e0 v\u00e9rifier."));
    const struct {
      int line;
      durorudi::Verdict verdict;
      QString tip;
    } pairs[] = {
        {0, durorudi::Verdict::kSame,
         // One address and one mobile, each written two ways.
         QStringLiteral(
             "M\u00eame personne\u00a0:\nM\u00eame adresse (\u00e9crit autrement)\nM\u00eame "
             "portable\u00a0: 06 12 34 56 78 (\u00e9crit autrement)\nM\u00eame "
             "civilit\u00e9\nM\u00eame lien avec l'\u00e9l\u00e8ve\n"
             // The fuller line to keep: the second lacks the home phone and the e-mail.
             "Garder la 1re ligne (t\u00e9l\u00e9phone, courriel)")},
        {3, durorudi::Verdict::kDifferent,
         QStringLiteral("Sans doute deux personnes\u00a0:\nPortable diff\u00e9rent\nAdresse "
                        "diff\u00e9rente\nCourriel diff\u00e9rent\nM\u00eame "
                        "civilit\u00e9\nM\u00eame lien avec l'\u00e9l\u00e8ve\nT\u00e9l\u00e9phone "
                        "fixe diff\u00e9rent")},
        {6, durorudi::Verdict::kDifferent,
         // A woman and a man counted once, by the civility: the relationship that says it again
         // weighs nothing, and comes last.
         QStringLiteral("Sans doute deux personnes\u00a0:\nMme et M.\u00a0: deux "
                        "personnes\nM\u00eame adresse\nM\u00e8re et P\u00e8re\u00a0: deux "
                        "personnes")},
        {9, durorudi::Verdict::kUnsure,
         QStringLiteral("\u00c0 v\u00e9rifier\u00a0:\nM\u00eame civilit\u00e9\nM\u00eame lien "
                        "avec l'\u00e9l\u00e8ve")},
        {12, durorudi::Verdict::kLikely,
         QStringLiteral("Probablement la m\u00eame\u00a0:\nM\u00eame adresse (\u00e9crit "
                        "autrement)\nM\u00eame civilit\u00e9\nM\u00eame lien avec "
                        "l'\u00e9l\u00e8ve\nM\u00eame t\u00e9l\u00e9phone fixe\u00a0: 04 78 00 00 "
                        "04\nGarder la "
                        "1re ligne")},
    };
    // The marks follow the evidence: the first pair's mobile and street, one value each written two
    // ways, are not dark red; its home phone and e-mail, given on one line only, are.
    QStringList red;
    for (const QTextEdit::ExtraSelection& mark : Memo2()->extraSelections()) {
      if (mark.cursor.blockNumber() <= 1 &&
          mark.format.foreground().color() == QColor(kDifferingColour)) {
        red.append(mark.cursor.selectedText());
      }
    }
    QVERIFY2(red.contains(QStringLiteral("02 99 00 00 01")) &&
                 red.contains(QStringLiteral("marie.martin@exemple.fr")),
             qPrintable(red.join(u'|')));
    QVERIFY2(!red.contains(QStringLiteral("0612345678")) &&
                 !red.contains(QStringLiteral("12 r. des Lilas")),
             qPrintable(red.join(u'|')));
    const QImage gutter = Gutter()->grab().toImage();
    for (const auto& pair : pairs) {
      const QString at = QString::number(pair.line);
      QCOMPARE(GutterTip(pair.line), pair.tip);
      // The pair's bar, on both its lines, in its verdict's colour.
      for (const int line : {pair.line, pair.line + 1}) {
        const int y = Memo2()
                          ->cursorRect(QTextCursor(Memo2()->document()->findBlockByNumber(line)))
                          .center()
                          .y();
        QVERIFY2(gutter.pixelColor(1, y * gutter.height() / Gutter()->height()) ==
                     VerdictColour(pair.verdict),
                 qPrintable(at));
      }
      // Hovering the pair's second line in the box tells the same, the gutter's tip gone first.
      QToolTip::hideText();
      QTRY_VERIFY(!QToolTip::isVisible());
      const QPoint on_second =
          Memo2()
              ->cursorRect(QTextCursor(Memo2()->document()->findBlockByNumber(pair.line + 1)))
              .center();
      QHelpEvent hover(QEvent::ToolTip, on_second, Memo2()->viewport()->mapToGlobal(on_second));
      QApplication::sendEvent(Memo2()->viewport(), &hover);
      QVERIFY2(QToolTip::isVisible() && QToolTip::text() == pair.tip, qPrintable(at));
      QToolTip::hideText();
      // The text cursor on either line tells a screen reader the pair's verdict and signs.
      QTextCursor cursor(Memo2()->document()->findBlockByNumber(pair.line + 1));
      Memo2()->setTextCursor(cursor);
      QTRY_COMPARE(Memo2()->accessibleDescription(), pair.tip);
    }
    // Four marks that differ by their shape, not their colour alone.
    QSet<QString> marks;
    QSet<QRgb> colours;
    for (const auto verdict : kVerdictsByCertainty) {
      marks.insert(VerdictMark(verdict));
      colours.insert(QColor(VerdictColour(verdict)).rgb());
    }
    QCOMPARE(marks.size(), 4);
    QCOMPARE(colours.size(), 4);

    // A single pair's verdict is counted too.
    PasteAndSearch(QStringLiteral(
        "Nom\tPr\u00e9nom\tPortable\nMARTIN\tMarie\t06 12 34 56 78\nMARTIN\tMarie\t0612345678\n"));
    QTRY_VERIFY2(Status().contains(QStringLiteral("Avis\u00a0: 1 m\u00eame personne")),
                 qPrintable(Status()));
    PasteAndSearch(QStringLiteral("NOM\tPRENOM\nMARTIN\tMarie\nMARTIN\tMarie\n"));
    QTest::qWait(200);
    QVERIFY(!Gutter()->isVisible());
    QCOMPARE(Status(), QStringLiteral("2 responsables lus, 1 paire de doublons."));
  }

  // Verdicts that arrive after the user did something else leave the status as it says that, and
  // still show beside the pairs.
  void VerdictsLeaveALaterStatus() {
    PasteAndSearch(kFamilies);
    const QString copied = CopiedText();  // before the pairs are weighed
    const QString status = Status();
    QVERIFY(status.startsWith(QStringLiteral("5 paires copi\u00e9es")));
    QTRY_VERIFY(Gutter()->isVisible());
    QCOMPARE(Status(), status);
    QCOMPARE(CopiedText(), copied);
  }

  // A report replaced before its pairs were weighed, then brought back by Ctrl+Z, gets its
  // verdicts all the same: the list is read anew for them, the search kept for it being let go.
  void VerdictsOfAReportBroughtBack() {
    PasteAndSearch(kFamilies);
    Memo2()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo2(), QStringLiteral(" vu"));
    PasteAndSearch(kWorkedExample);
    QVERIFY(!Gutter()->isVisible());
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(MemoLines().first(), kFamilies.split(u'\n')[1]);
    QTRY_VERIFY(Gutter()->isVisible());
    QVERIFY(GutterTip(0).startsWith(QStringLiteral("M\u00eame personne\u00a0:")));
  }

  // With the wider search, the mother entered under both names is a pair, marked as found by her
  // mobile under another name.
  void MotherUnderBothNamesFound() {
    Child<QCheckBox>("CheckBox1")->setChecked(true);
    PasteAndSearch(kFamilies);
    QVERIFY(Gutter()->isVisible());  // weighed as the wider search finds its pairs
    const QStringList lines = MemoLines();
    const qsizetype petit = lines.indexOf(kFamilies.split(u'\n')[11]);
    QVERIFY(petit >= 0);
    QCOMPARE(lines[petit + 1], kFamilies.split(u'\n')[12]);
    QVERIFY(GutterTip(static_cast<int>(petit))
                .startsWith(QStringLiteral(
                    "M\u00eame portable, autre nom\u00a0: nom de naissance\u00a0?")));
  }

  // Grouped by verdict, the most certain first, from the menu and kept for the next run; a
  // judgment, Ctrl+Z and the copy follow the order shown.
  void OrderByCertainty() {
    PasteAndSearch(kFamilies);
    QTRY_VERIFY(Gutter()->isVisible());
    const QString by_list = Memo2()->toPlainText();
    ChooseInMemoMenu(0, QStringLiteral("Trier par avis, les plus s\u00fbres d'abord"));
    const QStringList rows = kFamilies.split(u'\n');
    const QStringList ordered = MemoLines();
    // MARTIN (same), ROUX (likely), DURAND and LEROY (two people), then BERNARD (to check).
    QCOMPARE(ordered[0], rows[1]);
    QCOMPARE(ordered[3], rows[9]);
    QCOMPARE(ordered[6], rows[3]);
    QCOMPARE(ordered[9], rows[5]);
    QCOMPARE(ordered[12], rows[7]);
    QVERIFY(settings::ByCertainty());
    QVERIFY(CopiedText().startsWith(rows[1] + QStringLiteral("\r\n") + rows[2] +
                                    QStringLiteral("\r\n\r\n") + rows[9]));
    // A judgment in that order, and its Ctrl+Z.
    ChooseInMemoMenu(3, QStringLiteral("Ce n'est pas un doublon"));
    QCOMPARE(MemoLines()[3], rows[3]);
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(MemoLines(), ordered);
    // The next run, and the next search, keep the order.
    MakeForm();
    PasteAndSearch(kFamilies);
    QCOMPARE(MemoLines(), ordered);
    ChooseInMemoMenu(0, QStringLiteral("Trier par avis, les plus s\u00fbres d'abord"));
    QCOMPARE(Memo2()->toPlainText(), by_list);
    QVERIFY(!settings::ByCertainty());
  }

  // The pairs said to be two people set aside in one command, after a question that counts them;
  // one Ctrl+Z takes them all back.
  void SetAsideTheNamesakes() {
    PasteAndSearch(kFamilies);
    QTRY_VERIFY(Gutter()->isVisible());
    const QString report = Memo2()->toPlainText();
    const QString entry = QStringLiteral(
        "\u00c9carter les paires \u00ab\u00a0sans doute deux personnes\u00a0\u00bb (2)\u2026");
    QString question;
    {
      const NextBox next([&](QMessageBox& box) {
        question = box.text();
        box.button(QMessageBox::Yes)->click();
      });
      ChooseInMemoMenu(0, entry);
    }
    QCOMPARE(question,
             QStringLiteral("\u00c9carter les 2 paires, que les autres colonnes de la liste disent "
                            "\u00ab\u00a0sans doute deux personnes\u00a0\u00bb\u00a0? Elles ne "
                            "seront plus montr\u00e9es\u00a0; Ctrl+Z les reprend."));
    const QStringList rows = kFamilies.split(u'\n');
    QVERIFY(!MemoLines().contains(rows[3]));
    QVERIFY(!MemoLines().contains(rows[5]));
    QCOMPARE(MemoLines().size(), 3 * 3);
    QVERIFY(Status().startsWith(QStringLiteral("2 paires \u00e9cart\u00e9es")));
    QTest::keyClick(Memo2(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Memo2()->toPlainText(), report);
    QVERIFY(Status().startsWith(QStringLiteral("Annul\u00e9\u00a0: les 2 paires")));
    // Set aside again by Ctrl+Y, both stay aside at the next search.
    QTest::keyClick(Memo2(), Qt::Key_Y, Qt::ControlModifier);
    PasteAndSearch(kFamilies);
    QVERIFY(Status().startsWith(
        QStringLiteral("13 responsables lus, 5 paires de doublons, dont 2 \u00e9cart\u00e9es.")));
    QCOMPARE(MemoLines().size(), 3 * 3);
    // Nothing left to set aside where none is said to be two people: the entry says 0, disabled.
    PasteAndSearch(kFamilies.section(u'\n', 0, 2) + u'\n');
    QTRY_VERIFY(Gutter()->isVisible());
    QVERIFY(ChooseInMemoMenu(0, QString())
                .contains(QStringLiteral("-\u00c9carter les paires \u00ab\u00a0sans doute deux "
                                         "personnes\u00a0\u00bb (0)\u2026")));
  }

  // The copy with the verdict as a first column: both lines of a pair carry it; the plain copy
  // stays as it was.
  void CopyWithTheVerdicts() {
    PasteAndSearch(kFamilies);
    QTRY_VERIFY(Gutter()->isVisible());
    const QString plain = CopiedText();
    ChooseInMemoMenu(0, QStringLiteral("Copier avec l'avis en premi\u00e8re colonne"));
    const QString with_verdicts = QApplication::clipboard()->text();
    const QStringList rows = kFamilies.split(u'\n');
    // The verdict in its column, how the names meet in the next (empty for the keys' pairs), and
    // which line to keep in the third (none for two people).
    QVERIFY(with_verdicts.startsWith(
        QStringLiteral("m\u00eame personne\t\t\u00e0 garder\t") + rows[1] +
        QStringLiteral("\r\nm\u00eame personne\t\t\u00e0 fusionner dans l'autre\t") + rows[2] +
        QStringLiteral("\r\n\r\nsans doute deux personnes\t\t\t") + rows[3]));
    QVERIFY(QApplication::clipboard()->mimeData()->html().contains(
        QStringLiteral("sans doute deux personnes")));
    QVERIFY(
        Status().endsWith(QStringLiteral("L'avis sur chaque paire est en premi\u00e8re colonne.")));
    QCOMPARE(CopiedText(), plain);
  }
};

QTEST_MAIN(WindowTest)
#include "Unit1_test.moc"
