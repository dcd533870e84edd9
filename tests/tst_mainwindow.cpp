#include "toolkit/application.h"
#include "toolkit/canvas.h"
#include "unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <memory>

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowHasItsStoredPlaceSizeAndCaption();
    void controlsStandAtTheirStoredPlaces_data();
    void controlsStandAtTheirStoredPlaces();
    void captionsAreTheStoredSlovakTexts();
    void labelsUseBoldArialSixteenPixelsAndFitTheirText();
    void startsIdleWithEmptyFieldsAndNoPicture();
    void fieldsAreNamedByTheirLabels();
    void windowsCarryTheProgramsIcon();
    void tabMovesThroughButtonFieldsAndButton();
    void drawingAreaShowsNothingUntilItsBitmapExists();
    void drawingAreaShowsItsBitmapUnscaled();

private:
    std::unique_ptr<TForm1> form_;
};

void TestMainWindow::init()
{
    RequireDerivedFormResource = true;
    form_ = std::make_unique<TForm1>(nullptr);
}

void TestMainWindow::cleanup()
{
    form_.reset();
}

void TestMainWindow::windowHasItsStoredPlaceSizeAndCaption()
{
    QCOMPARE(form_->Name, std::string("Form1"));
    QCOMPARE(form_->Caption(), std::string("Form1"));
    QCOMPARE(form_->Left(), 222);
    QCOMPARE(form_->Top(), 56);
    QCOMPARE(form_->ClientWidth(), 949);
    QCOMPARE(form_->ClientHeight(), 651);
    QCOMPARE(form_->ClientRect(), Rect(0, 0, 949, 651));
}

void TestMainWindow::controlsStandAtTheirStoredPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("Image1") << "Image1" << QRect(40, 24, 600, 600);
    QTest::newRow("Button1") << "Button1" << QRect(653, 24, 200, 90);
    QTest::newRow("Edit1") << "Edit1" << QRect(653, 196, 70, 23);
    QTest::newRow("Edit2") << "Edit2" << QRect(653, 233, 70, 23);
    QTest::newRow("Button2") << "Button2" << QRect(653, 488, 200, 90);
}

void TestMainWindow::controlsStandAtTheirStoredPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    const auto *control = dynamic_cast<TControl *>(form_->FindComponent(name.toStdString()));
    QVERIFY(control);
    QCOMPARE(QRect(control->Left(), control->Top(), control->Width(), control->Height()), place);
}

void TestMainWindow::captionsAreTheStoredSlovakTexts()
{
    QCOMPARE(form_->Button1->Caption(), std::string("Dom na plochu"));
    QCOMPARE(form_->Button2->Caption(), std::string("Zabielenie"));
    QCOMPARE(QString::fromStdString(form_->Label1->Caption()), QString::fromUtf8("Počet domov"));
    QCOMPARE(QString::fromStdString(form_->Label2->Caption()), QString::fromUtf8("Počet okien v dome (max 3)"));
}

void TestMainWindow::labelsUseBoldArialSixteenPixelsAndFitTheirText()
{
    for (TLabel *label : {form_->Label1, form_->Label2}) {
        const QFont font = label->Widget()->font();
        QCOMPARE(font.family(), QString("Arial"));
        QCOMPARE(font.pixelSize(), 16);
        QVERIFY(font.bold());
        // Arial is served by a font with its metrics, so the labels keep their stored sizes.
        QCOMPARE(QFontInfo(font).family(), QString("Liberation Sans"));
    }
    QCOMPARE(form_->Label1->Left(), 728);
    QCOMPARE(form_->Label1->Top(), 200);
    QCOMPARE(form_->Label2->Left(), 728);
    QCOMPARE(form_->Label2->Top(), 234);
    QVERIFY2(qAbs(form_->Label1->Width() - 101) <= 3, qPrintable(QString::number(form_->Label1->Width())));
    QVERIFY2(qAbs(form_->Label2->Width() - 209) <= 4, qPrintable(QString::number(form_->Label2->Width())));
    QVERIFY2(qAbs(form_->Label1->Height() - 19) <= 1, qPrintable(QString::number(form_->Label1->Height())));
    // The other controls keep the window's font.
    QCOMPARE(form_->Button1->Widget()->font(), form_->Widget()->font());
}

void TestMainWindow::startsIdleWithEmptyFieldsAndNoPicture()
{
    QCOMPARE(form_->Edit1->Text(), std::string());
    QCOMPARE(form_->Edit2->Text(), std::string());
    QVERIFY(!form_->Timer1->Enabled());
    QVERIFY(!form_->Timer2->Enabled());
    QCOMPARE(form_->Timer1->Interval(), 250);
    QCOMPARE(form_->Timer2->Interval(), 1);
    QVERIFY(!form_->Image1->HasBitmap());
    QCOMPARE(form_->Notice(), std::string());
}

void TestMainWindow::fieldsAreNamedByTheirLabels()
{
    QAccessibleInterface *field1 = QAccessible::queryAccessibleInterface(form_->Edit1->Widget());
    QAccessibleInterface *field2 = QAccessible::queryAccessibleInterface(form_->Edit2->Widget());
    QVERIFY(field1 && field2);
    QCOMPARE(field1->text(QAccessible::Name), QString::fromUtf8("Počet domov"));
    QCOMPARE(field2->text(QAccessible::Name), QString::fromUtf8("Počet okien v dome (max 3)"));
}

void TestMainWindow::windowsCarryTheProgramsIcon()
{
    Application->Initialize();
    const QList<QSize> sizes = form_->Widget()->windowIcon().availableSizes();
    for (int size : {16, 32, 48, 64, 128, 256})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
}

void TestMainWindow::tabMovesThroughButtonFieldsAndButton()
{
    form_->Show();
    QApplication::setActiveWindow(form_->Widget());
    QVERIFY(QTest::qWaitForWindowActive(form_->Widget()));
    form_->Button1->Widget()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form_->Button1->Widget());

    QWidget *const expected[] = {form_->Edit1->Widget(), form_->Edit2->Widget(), form_->Button2->Widget(),
                                 form_->Button1->Widget()};
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestMainWindow::drawingAreaShowsNothingUntilItsBitmapExists()
{
    const QImage shot = form_->Widget()->grab().toImage();
    const QRgb background = shot.pixel(5, 5);
    QCOMPARE(shot.pixel(40 + 300, 24 + 300), background);
    QCOMPARE(shot.pixel(40, 24), background);
}

void TestMainWindow::drawingAreaShowsItsBitmapUnscaled()
{
    form_->Image1->Canvas()->Brush.Color = clWhite;
    form_->Image1->Canvas()->FillRect(Rect(0, 0, 600, 300));
    const QImage shot = form_->Widget()->grab().toImage();
    QCOMPARE(shot.pixel(40, 24), qRgb(255, 255, 255));
    QCOMPARE(shot.pixel(639, 323), qRgb(255, 255, 255));
    QCOMPARE(shot.pixel(639, 324), qRgb(0, 0, 0));
    QCOMPARE(shot.pixel(40, 623), qRgb(0, 0, 0));
    QVERIFY(shot.pixel(39, 24) != qRgb(255, 255, 255));
    QVERIFY(shot.pixel(640, 24) != qRgb(255, 255, 255));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
