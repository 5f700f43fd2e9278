// The standard error dialog, the Polish toolkit texts from the catalogues, and
// the window under a user format whose decimal separator is not the comma.
#include "okno.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>

#include <functional>

using testsupport::onModal;

TEST_F(OknoTest, error_dialog_shows_message_with_full_stop_and_the_two_polish_lines)
{
    // With the error reporter emptied, the test expects the toolkit's own modal box, not a
    // recorded error.
    app()->setErrorReporter({});
    bool widziany = false;
    // The handler is registered before the edit is left: the box is modal, so tab() only returns
    // after the handler clicks Ok.
    onModal<QMessageBox>([&](QMessageBox* dialog) {
        QMessageBox& box = *dialog;
        widziany = true;
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        // completeBaseName drops only the last suffix, so an executable "/opt/a.b.c" would give
        // the title "a.b".
        EXPECT_EQ(box.windowTitle(), QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        // The edit was cleared, so the quoted value is empty; the message gains a full stop and a
        // blank line before the two further lines.
        EXPECT_TRUE(box.text().startsWith(QStringLiteral("\"\" is an invalid float.\n\n")))
            << box.text().toStdString();
        EXPECT_TRUE(box.text().contains(u'\n'));
        // Ok is both the default and the escape button, so Enter and Escape close the box the same
        // way; Abort is still offered beside it.
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Ok));
        EXPECT_EQ(box.escapeButton(), box.button(QMessageBox::Ok));
        EXPECT_TRUE(box.button(QMessageBox::Abort));
        // The catalogue beside the executable translates the two lines and the buttons.
        EXPECT_FALSE(box.text().contains(QStringLiteral("Press OK")));
        // The '&' of a keyboard mnemonic may sit anywhere in the button text, so it is removed
        // before comparing.
        EXPECT_EQ(box.button(QMessageBox::Abort)->text().remove(u'&'), QStringLiteral("Przerwij"));
        box.button(QMessageBox::Ok)->click();
    });
    // After Ok the window stays open and the edit is not refilled: the error leaves the emptied
    // text in place.
    e("LE_GestoscZasypki")->clear();
    klik("LE_GestoscZasypki");
    tab();
    EXPECT_TRUE(widziany);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(t("LE_GestoscZasypki"), QString());
}

// "abc" gains a full stop, while "abc." keeps its own and does not become "abc..".
TEST_F(OknoTest, error_text_adds_a_full_stop_only_when_missing)
{
    EXPECT_TRUE(Application::errorText(QStringLiteral("abc")).startsWith(QStringLiteral("abc.\n\n")));
    EXPECT_TRUE(Application::errorText(QStringLiteral("abc.")).startsWith(QStringLiteral("abc.\n\n")));
}

// QtDialogs here opens real boxes parented to the window instead of the fixture's recorded ones.
TEST_F(OknoTest, message_box_buttons_read_polish_with_the_catalogue_present)
{
    QtDialogs prawdziwe(okno.get());
    bool widziany = false;
    onModal<QMessageBox>([&](QMessageBox* box) {
        widziany = true;
        EXPECT_EQ(box->button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Tak"));
        EXPECT_EQ(box->button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Nie"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Vovivuz Korvelan"));
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        box->button(QMessageBox::No)->click();
    });
    // The handler answers No, so messageBox must return Dialogs::IdNo.
    EXPECT_EQ(prawdziwe.messageBox(QStringLiteral("Zamknąć program?"), QStringLiteral("Vovivuz Korvelan"), 0x34),
              Dialogs::IdNo);
    EXPECT_TRUE(widziany);
}

// With the whole Lang folder gone the window still opens without errors and still writes numbers
// with the Polish comma.
TEST_F(OknoTest, a_missing_catalogue_folder_is_skipped_silently)
{
    QDir(katalog.filePath(QStringLiteral("Lang"))).removeRecursively();
    otworz(NumberFormat::polish());
    EXPECT_TRUE(bledy.isEmpty());
    EXPECT_EQ(t("RzednaDnaKanalu"), QStringLiteral("-3,00"));
}

TEST_F(OknoTest, works_with_a_point_as_the_users_decimal_separator)
{
    // Every text the window fills in, and the results after a check, must use the point, e.g.
    // "900.0" rather than "900,0".
    otworz(NumberFormat{u'.', u','});
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
    EXPECT_EQ(t("LE_Dzew"), QStringLiteral("900.0"));
    EXPECT_EQ(t("LE_Hd"), QStringLiteral("3.00"));
    EXPECT_EQ(t("LE_KatTarciaZasypki"), QStringLiteral("37.0"));
    EXPECT_EQ(t("RzednaDnaStudni"), QStringLiteral("-2.58"));
    EXPECT_EQ(t("LE_CiezarStudni"), QStringLiteral("0.00"));

    // The guard of the report compares with the reset's own text.
    klik("But_Raport");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Przed wygenerowaniem raportu wykonaj obliczenia!"));

    // After a check the results use the point too, and picking a soil fills its cohesion in the
    // same format.
    oblicz();
    EXPECT_EQ(t("LE_CiezarStudni"), QStringLiteral("1.48"));
    EXPECT_EQ(t("LE_SilaTarciaGruntu"), QStringLiteral("73.44"));
    wybierz("CB_RodzajGruntuH2", QStringLiteral("gliny"));
    EXPECT_EQ(t("LE_KohezjaZasypki"), QStringLiteral("27.2"));
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
}

TEST_F(OknoTest, separators_are_read_again_when_the_regional_settings_change)
{
    // Start from a format other than the system's, whatever the system's is.
    const NumberFormat systemowy = NumberFormat::fromLocale(QLocale::system());
    // Whichever format the system has, the window starts in the other one, so the change after the
    // event can be seen.
    const NumberFormat inny = systemowy == NumberFormat::polish() ? NumberFormat{u'.', u','} : NumberFormat::polish();
    otworz(inny, true);
    EXPECT_EQ(okno->format(), inny);
    // One LocaleChange event is sent to both windows; only the one opened to follow the system
    // takes the system's format.
    QEvent zmiana(QEvent::LocaleChange);
    QApplication::sendEvent(okno.get(), &zmiana);
    EXPECT_EQ(okno->format(), systemowy);

    // A window that does not follow the system keeps its format.
    otworz(inny, false);
    QApplication::sendEvent(okno.get(), &zmiana);
    EXPECT_EQ(okno->format(), inny);
}

// ---------------------------------------------------------------------------
// Texts the user gave, in the message boxes

namespace {

// A tag pair and an image tag, which a rich-text label would render instead of showing them as
// typed.
const QString kZnaczniki = QStringLiteral("<b>x</b><img src=/etc/passwd>");

// The box and its buttons lie wholly on the screen.
void oczekujNaEkranie(const QMessageBox& box)
{
    // availableGeometry leaves out the screen's reserved areas, and frameGeometry includes the
    // window frame, so the whole box must fit the usable area.
    const QRect ekran = box.screen()->availableGeometry();
    EXPECT_TRUE(ekran.contains(box.frameGeometry()))
        << "box " << box.frameGeometry().width() << 'x' << box.frameGeometry().height() << " on a screen of "
        << ekran.width() << 'x' << ekran.height();
    for (const QAbstractButton* b : box.buttons()) {
        // The button's rectangle is mapped to global coordinates so it can be compared with the
        // screen's geometry.
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(b->isVisible() && ekran.contains(r)) << b->text().toStdString();
    }
}

}

TEST_F(OknoTest, message_boxes_show_markup_in_a_text_as_plain_text)
{
    app()->setErrorReporter({});
    bool widziany = false;
    onModal<QMessageBox>([&](QMessageBox* dialog) {
        // The checks run in a lambda called at once: an ASSERT that fails returns only from it,
        // and the outer handler still clicks Ok, so the modal box closes and the test does not
        // hang.
        [&](QMessageBox& box) {
            widziany = true;
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_TRUE(box.text().startsWith(u'"' + kZnaczniki + QStringLiteral("\" is an invalid float.\n\n")))
                << box.text().toStdString();
            // "qt_msgbox_label" is the object name of the label a QMessageBox shows its text in;
            // its own format decides how the text is drawn.
            const auto* etykieta = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_TRUE(etykieta);
            EXPECT_EQ(etykieta->textFormat(), Qt::PlainText);
        }(*dialog);
        dialog->button(QMessageBox::Ok)->click();
    });
    klik("LE_Hw");
    wklej("LE_Hw", kZnaczniki);
    tab();
    EXPECT_TRUE(widziany);

    // The program's own message box, and one the toolkit opens itself (a file
    // dialog's question naming the file the user typed).
    QtDialogs prawdziwe(okno.get());
    const std::pair<const char*, std::function<void()>> pokazania[] = {
        {"program's box", [&] { prawdziwe.messageBox(kZnaczniki, QStringLiteral("Vovivuz Korvelan"), 0x30); }},
        {"toolkit's box", [&] { QMessageBox::warning(okno.get(), QStringLiteral("Zapisz"), kZnaczniki + QStringLiteral(".pdf")); }},
    };
    // widziany is reset for each way of showing, so each one must open its own box.
    for (const auto& [opis, pokaz] : pokazania) {
        SCOPED_TRACE(opis);
        widziany = false;
        onModal<QMessageBox>([&](QMessageBox* dialog) {
            [&](QMessageBox& box) {
                widziany = true;
                const auto* etykieta = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_TRUE(etykieta);
                EXPECT_EQ(etykieta->textFormat(), Qt::PlainText);
                EXPECT_TRUE(etykieta->text().startsWith(kZnaczniki));
            }(*dialog);
            dialog->button(QMessageBox::Ok)->click();
        });
        pokaz();
        EXPECT_TRUE(widziany);
    }
}

TEST_F(OknoTest, error_dialog_with_a_very_long_text_fits_the_screen_and_keeps_the_whole_text_in_its_details)
{
    QString cyfry;
    // The digits 0 to 9 repeated 1000 times give 10,000 characters without a single space to wrap
    // at.
    for (int i = 0; i < 10000; ++i)
        cyfry += QChar(u'0' + i % 10);
    // skrocony says whether the box text is expected to be shortened, with the whole text moved
    // into the details.
    const struct
    {
        const char* opis;
        QString tekst;
        bool skrocony;
    } przypadki[] = {
        {"10,000 digits", cyfry, true},
        {"10,000 characters of words", QStringLiteral("ab cd ").repeated(1666) + QStringLiteral("abcd"), true},
        {"60 characters", u'x' + cyfry.left(59), false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Each case starts from a freshly opened window, and the reporter is emptied after
        // opening.
        otworz(NumberFormat::polish());
        app()->setErrorReporter({});
        // The message is built without the full stop, which errorText appends.
        const QString komunikat = QStringLiteral("\"%1\" is an invalid float").arg(p.tekst);
        bool widziany = false;
        onModal<QMessageBox>([&](QMessageBox* dialog) {
            [&](QMessageBox& box) {
                widziany = true;
                oczekujNaEkranie(box);
                if (!p.skrocony) {
                    EXPECT_EQ(box.text(), Application::errorText(komunikat));
                    EXPECT_TRUE(box.detailedText().isEmpty());
                    return;
                }
                // Shortened in the middle: its start, "…", its end with the pattern.
                EXPECT_TRUE(box.text().startsWith(komunikat.left(8))) << box.text().left(80).toStdString();
                EXPECT_TRUE(box.text().contains(QStringLiteral("…")));
                // For the digits the last 30 characters are 123456789" is an invalid float, so the
                // tail of the value must survive the shortening.
                EXPECT_TRUE(box.text().contains(komunikat.right(30) + QStringLiteral(".\n\n")))
                    << box.text().right(200).toStdString();
                EXPECT_LT(box.text().size(), 3000);
                EXPECT_TRUE(box.detailedText() == Application::errorText(komunikat))   // not printed: 10,000 characters
                    << box.detailedText().size() << " characters in the details";
    
                // With the details opened too.
                QAbstractButton* szczegoly = nullptr;
                for (QAbstractButton* b : box.buttons()) {
                    // The box's details button carries the ActionRole, the only button here with
                    // that role.
                    if (box.buttonRole(b) == QMessageBox::ActionRole)
                        szczegoly = b;
                }
                ASSERT_TRUE(szczegoly);
                szczegoly->click();
                // processEvents lets the box lay itself out again with the details open before its
                // geometry is checked.
                QCoreApplication::processEvents();
                oczekujNaEkranie(box);
            }(*dialog);
            dialog->button(QMessageBox::Ok)->click();
        });
        klik("LE_Hw");
        wklej("LE_Hw", p.tekst);
        tab();
        EXPECT_TRUE(widziany);
        // The edit keeps the pasted text after the error; == keeps a failure from printing 10,000
        // characters.
        EXPECT_TRUE(t("LE_Hw") == p.tekst);
    }
}
