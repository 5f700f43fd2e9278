// Typed input: the numeric key filter with its table of Enter targets, and the
// exit handlers that commit an edited value when the focus leaves an edit.
#include "tform1.h"
#include "ui_Form1.h"

#include <QKeyEvent>

#include <cmath>
#include <limits>

struct TForm1::Zatwierdzanie
{
    QLineEdit* edit;
    double* pole;                  // null: the value is not kept (ground level)
    QStringView wzor;
    double limit;                  // NaN: no upper limit
    std::vector<void (TForm1::*)()> potem;
};

namespace {
constexpr double kBezLimitu = std::numeric_limits<double>::quiet_NaN();
constexpr double kLimitHd = 15.0;          // m, invert depth
constexpr double kLimitOsadnika = 5.0;     // m, settler height
}

void TForm1::zainstalujFiltry()
{
    m_filtry = {
        {ui->LE_Hd, ui->LE_Hw, true},
        {ui->LE_Hw, ui->RzednaTerenu, true},
        {ui->RzednaTerenu, ui->LE_PorowatoscZasypki, true},
        {ui->LE_PorowatoscZasypki, ui->LE_KohezjaZasypki, true},
        {ui->LE_KohezjaZasypki, ui->LE_KatTarciaZasypki, true},
        {ui->LE_KatTarciaZasypki, ui->LE_GestoscZasypki, true},
        {ui->LE_GestoscZasypki, ui->LE_Hd, true},
        {ui->WysOsadnika, ui->LE_Hd, true},
        {ui->WprGruntPorowatosc, ui->WprGruntKohezja, true},
        {ui->WprGruntKohezja, ui->WprGruntKatTarcia, true},
        {ui->WprGruntKatTarcia, ui->WprGruntGestosc, true},
        {ui->WprGruntGestosc, ui->WprGruntuWprowadz, true},
        {ui->WprGruntNazwa, ui->WprGruntPorowatosc, false},
    };
    m_wyjscia = {
        {ui->LE_Hd, &TForm1::WprowadzanieHd},
        {ui->LE_Hw, &TForm1::LE_HwExit},
        {ui->WysOsadnika, &TForm1::WysOsadnikaExit},
        {ui->RzednaTerenu, &TForm1::RzednaTerenuExit},
        {ui->LE_PorowatoscZasypki, &TForm1::LE_PorowatoscZasypkiExit},
        {ui->LE_KohezjaZasypki, &TForm1::LE_KohezjaZasypkiExit},
        {ui->LE_KatTarciaZasypki, &TForm1::LE_KatTarciaZasypkiExit},
        {ui->LE_GestoscZasypki, &TForm1::LE_GestoscZasypkiExit},
    };
    // Every edit with an exit handler is also filtered, so one install covers both.
    for (const Filtr& f : m_filtry)
        f.edit->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (const Filtr& f : m_filtry) {
            if (f.edit == watched)
                return filtrKlawiszy(f.edit, static_cast<QKeyEvent*>(event));
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Only a move to another control of this window is an exit; a dialog
        // opening or another application taking the focus is not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool ruch = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason
            || reason == Qt::ShortcutFocusReason;
        const QWidget* nowy = QApplication::focusWidget();
        if (ruch && nowy && nowy != watched && nowy->window() == window()) {
            for (const auto& [edit, handler] : m_wyjscia) {
                if (edit == watched) {
                    // The edit takes its focus-out first (caret, selection):
                    // a commit that fails must not leave it drawn as focused.
                    watched->event(event);
                    uruchom(handler, event);
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm1::filtrKlawiszy(QLineEdit* edit, QKeyEvent* event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;   // focus navigation, not a character
    // Delete types no character, although X11 hands it over with the text 127.
    if (event->key() == Qt::Key_Delete)
        return false;
    const QString znaki = event->text();
    if (znaki.isEmpty())
        return false;   // arrows, Home, End: no character to filter
    const QChar znak = znaki.front();

    const Filtr* f = nullptr;
    for (const Filtr& kandydat : m_filtry) {
        if (kandydat.edit == edit)
            f = &kandydat;
    }

    if (znak == QChar(8))
        return false;
    if (znak == QChar(13) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        f->next->setFocus();
        return true;
    }
    if (!f->numeric)
        return false;
    if (znak == u',' || znak == u'.') {
        if (!edit->text().contains(m_nf.decimal))
            edit->insert(QString(m_nf.decimal));
        return true;
    }
    if (znak >= u'0' && znak <= u'9' && znaki.size() == 1)
        return false;
    return true;
}

void TForm1::zatwierdz(const Zatwierdzanie& z)
{
    double x = liczba(z.edit);
    if (x > z.limit)
        x = z.limit;
    if (z.pole)
        *z.pole = x;
    z.edit->setText(tekst(x, z.wzor));
    for (auto krok : z.potem)
        (this->*krok)();
}

void TForm1::WprowadzanieHd()
{
    const double x = liczba(ui->LE_Hd);
    if (x > kLimitHd)
        ui->LE_Hd->setText(tekst(kLimitHd, kWzorMetrow));
    CB_SrednicaKanaluChange();
}

void TForm1::LE_HwExit()
{
    zatwierdz({ui->LE_Hw, &dane.Hw, kWzorMetrow, kBezLimitu,
               {&TForm1::ZerujObliczenia, &TForm1::WpiszRzedne, &TForm1::Rysuj}});
}

void TForm1::WysOsadnikaExit()
{
    zatwierdz({ui->WysOsadnika, &dane.Hos, kWzorMetrow, kLimitOsadnika,
               {&TForm1::ZerujObliczenia, &TForm1::WpiszRzedne, &TForm1::Rysuj}});
}

void TForm1::RzednaTerenuExit()
{
    zatwierdz({ui->RzednaTerenu, nullptr, kWzorMetrow, kBezLimitu, {&TForm1::WpiszRzedne, &TForm1::Rysuj}});
}

void TForm1::LE_PorowatoscZasypkiExit()
{
    zatwierdz({ui->LE_PorowatoscZasypki, &dane.n, kWzorPorowatosci, kBezLimitu, {&TForm1::ZerujObliczenia}});
}

void TForm1::LE_KohezjaZasypkiExit()
{
    zatwierdz({ui->LE_KohezjaZasypki, &dane.c, kWzorGruntu, kBezLimitu, {&TForm1::ZerujObliczenia}});
}

void TForm1::LE_KatTarciaZasypkiExit()
{
    zatwierdz({ui->LE_KatTarciaZasypki, &dane.phi, kWzorGruntu, kBezLimitu, {&TForm1::ZerujObliczenia}});
}

void TForm1::LE_GestoscZasypkiExit()
{
    zatwierdz({ui->LE_GestoscZasypki, &dane.gamma, kWzorGruntu, kBezLimitu, {&TForm1::ZerujObliczenia}});
}
