// Life cycle of the window: construction steps, start-up, end, help.
#include "tform1.h"
#include "ui_Form1.h"

#include "platform/i18n/potranslator.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/windowplacement.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QUrl>

namespace {
const QColor kKolorOkna(239, 242, 239);
const QColor kKolorMenu(240, 240, 240);           // read-only edits
const QColor kKolorTytuluPanelu(185, 209, 234);   // gradient of an active caption

// Liberation Sans has the metrics of the face the layout was made with;
// wider faces push the labels under the lists.
QFont czcionkaOkna()
{
    QFont czcionka(QStringLiteral("Liberation Sans"));
    czcionka.setPixelSize(11);
    return czcionka;
}
}

TForm1::TForm1(const UslugiOkna& uslugi, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), m_uslugi(uslugi), m_nf(uslugi.format)
{
    // The font before the controls, so that each is laid out once, in it.
    setFont(czcionkaOkna());
    ui->setupUi(this);
    // The resources live in this static library: nothing would pull them in.
    Q_INIT_RESOURCE(vovivuz);
    // From a PNG pixmap: an icon made from the file name loads every image
    // plugin to find the file's format.
    setWindowIcon(QIcon(QPixmap(QStringLiteral(":/vovivuz.png"), "PNG")));
    ustawCzcionkiIKolory();
    przesunGrupy();   // the client areas depend on the title font
    zamienTekstyStale();
    podlaczZdarzenia();
    zainstalujFiltry();
    ui->PanelWprowadzGrunt->hide();
    ui->WprGruntNazwa->setMaxLength(kFreeTextMaxLength);   // the soil's name takes any text

    // Start-up runs outside any event handler: report its failure the same way
    // and open the window all the same.
    uruchom(&TForm1::FormCreate);
}

TForm1::~TForm1()
{
    for (const auto& t : m_tlumaczenia)
        QCoreApplication::removeTranslator(t.get());
}

// Positions in the form are in the group boxes' client areas, which begin
// below the title and inside the frame.
void TForm1::przesunGrupy()
{
    for (QGroupBox* group : {ui->GrBoxWybInstDaneWyj, ui->GrBoxWybInstWyniki}) {
        group->ensurePolished();
        const QPoint origin = group->contentsRect().topLeft();
        for (QWidget* child : group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const auto* label = qobject_cast<QLabel*>(child);
            if (label && qobject_cast<LabeledEdit*>(label->buddy()))
                continue;   // follows its edit
            child->move(child->pos() + origin);
        }
    }
}

void TForm1::ustawCzcionkiIKolory()
{
    const QFont czcionka = font();

    QFont wnioski(QStringLiteral("Arial"));
    wnioski.setPixelSize(11);
    wnioski.setBold(true);
    ui->LabelWnioski->setFont(wnioski);

    QFont tytul = czcionka;
    tytul.setPixelSize(12);
    ui->Label2->setFont(tytul);

    setAutoFillBackground(true);
    QPalette okno = palette();
    okno.setColor(QPalette::Window, Qt::white);
    setPalette(okno);
    QPalette etykieta13 = ui->Label13->palette();
    etykieta13.setColor(QPalette::Window, Qt::white);
    ui->Label13->setPalette(etykieta13);

    QPalette panel = QApplication::palette();
    ui->PanelWprowadzGrunt->setPalette(panel);
    panel.setColor(QPalette::Window, kKolorTytuluPanelu);
    ui->Label2->setPalette(panel);

    for (QLineEdit* e : {ui->LE_Dzew, ui->RzednaDnaKanalu,
                         ui->RzednaDnaStudni, ui->RzednaWodyGruntowej,
                         ui->WysokoscStudniProj, ui->Zwienczenie,
                         ui->WysokoscStudniCalk, ui->RzeczWysStudni,
                         ui->LE_SilaTarciaGruntu, ui->LE_CiezarStudni,
                         ui->LE_SilaWyporu, ui->LE_WymaganaSilaKotwiaca,
                         ui->LE_WysKomDoc}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, kKolorMenu);
        e->setPalette(p);
    }
}

// The form's fixed texts are written with the decimal comma; show them in the
// user's notation so that they parse with the user's separator.
void TForm1::zamienTekstyStale()
{
    for (QLineEdit* e : {ui->LE_Dzew, ui->WysOsadnika,
                         ui->LE_Hd, ui->LE_Hw,
                         ui->RzednaTerenu, ui->LE_PorowatoscZasypki,
                         ui->LE_KohezjaZasypki, ui->LE_KatTarciaZasypki,
                         ui->LE_GestoscZasypki})
        e->setText(staly(e->text()));
}

void TForm1::uruchom(void (TForm1::*handler)(), const QEvent* event)
{
    try {
        (this->*handler)();
    } catch (const std::exception& error) {
        Application::handlerFailed(error, event);
    }
}

void TForm1::podlaczZdarzenia()
{
    const auto zdarzenie = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
        connect(sender, signal, this, [this, handler] { uruchom(handler); });
    };
    zdarzenie(ui->CB_RodzajRur, &QComboBox::activated, &TForm1::CB_RodzajRurChange);
    zdarzenie(ui->CombBox_Srednica, &QComboBox::activated, &TForm1::CombBox_SrednicaChange);
    zdarzenie(ui->CombBox_Klasa, &QComboBox::activated, &TForm1::CombBox_KlasaChange);
    zdarzenie(ui->CB_SrednicaKanalu, &QComboBox::activated, &TForm1::CB_SrednicaKanaluChange);
    zdarzenie(ui->CB_RodzajGruntuH2, &QComboBox::activated, &TForm1::CB_RodzajGruntuH2Change);

    zdarzenie(ui->But_Pomoc, &QPushButton::clicked, &TForm1::Menu_Pomoc_Obsluga);
    zdarzenie(ui->But_Inwestycja, &QPushButton::clicked, &TForm1::R_OpisInwestClick);
    zdarzenie(ui->But_Raport, &QPushButton::clicked, &TForm1::R_GenerujRaportClick);
    zdarzenie(ui->But_ObliczWykopOtw, &QPushButton::clicked, &TForm1::But_ObliczWykopOtwClick);
    zdarzenie(ui->Button2, &QPushButton::clicked, &TForm1::Menu_Zakoncz);
    zdarzenie(ui->WprGruntuWprowadz, &QPushButton::clicked, &TForm1::WprGruntuWprowadzClick);
    zdarzenie(ui->WprGruntuAnuluj, &QPushButton::clicked, &TForm1::WprGruntuAnulujClick);

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            ApplicationProperties1Deactivate();
    });
}

void TForm1::wczytajKatalogi()
{
    const QString katalog = m_uslugi.katalogProgramu + QStringLiteral("/Lang/");
    // The catalogues carry no language in their names: the same Polish files
    // apply whatever the user's language.
    if (QLocale::system().name().isEmpty())
        return;
    for (const char* plik : {"LR_Const.pl.po", "lclstrconsts.pl.po"}) {
        auto t = std::make_unique<PoTranslator>();
        if (t->load(katalog + QLatin1String(plik)) && QCoreApplication::installTranslator(t.get()))
            m_tlumaczenia.push_back(std::move(t));
    }
}

void TForm1::FormCreate()
{
    wczytajKatalogi();

    QPalette okno = palette();
    okno.setColor(QPalette::Window, kKolorOkna);
    setPalette(okno);
    QPalette etykieta13 = ui->Label13->palette();
    etykieta13.setColor(QPalette::Window, kKolorOkna);
    ui->Label13->setPalette(etykieta13);

    But_ObliczWykopOtwClick();
    ZerujObliczenia();
}

void TForm1::Menu_Zakoncz()
{
    const int odpowiedz = m_uslugi.dialogs->messageBox(QStringLiteral("Zamknąć program?"),
                                                       nazwaProgramu(),
                                                       Dialogs::MbYesNo | Dialogs::MbIconWarning);
    if (odpowiedz != Dialogs::IdYes)
        return;
    close();
    QCoreApplication::quit();
}

void TForm1::Menu_Pomoc_Obsluga()
{
    const QString sciezka = m_uslugi.katalogProgramu + QStringLiteral("/Pomoc_Vovivuz.pdf");
    if (m_uslugi.otworzDokument)
        m_uslugi.otworzDokument(sciezka);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(sciezka));
}

void TForm1::ApplicationProperties1Deactivate()
{
    update();
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange && m_uslugi.formatZSystemu)
        m_nf = NumberFormat::fromLocale(QLocale::system());
    QWidget::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    if (!m_pokazane) {
        m_pokazane = true;
        centreOnScreen(this);
    }
    QWidget::showEvent(event);
}
