// The calculation report of the default case: loading the template, filling
// its 26 variables, writing the window's drawing as rysunek.jpg and taking it
// as the picture, preparing the page and writing the PDF (aim: 100 ms),
// against the same page drawn directly with QPainter on a QPdfWriter (aim:
// within 2x); and the filled report printed to a PDF file as the print
// dialog sets the printer up, against saving it as PDF (aim: within 1.3x).
#include "benchmain.h"

#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "statyka/okno/tform1.h"
#include "statyka/rysunek/rysunek.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

// Answers every box at once; the input box with the investment text.
class CichaDialogs : public Dialogs
{
public:
    int messageBox(const QString&, const QString&, int) override { return IdOk; }
    QString inputBox(const QString&, const QString&, const QString&) override
    {
        return QStringLiteral("Kanalizacja sanitarna, studnia S1");
    }
};

// What the report takes from the window after "Oblicz" with the defaults.
struct Okno
{
    std::vector<std::pair<QString, QString>> zmienne;
    QImage rysunek;
};

Okno oknoPoObliczeniu(const vvbench::ProgramFolder& folder)
{
    CichaDialogs dialogs;
    UslugiOkna u;
    u.dialogs = &dialogs;
    u.katalogProgramu = folder.path();
    u.otworzDokument = [](const QString&) {};
    TForm1 okno(u);
    okno.R_OpisInwestClick();
    okno.But_ObliczWykopOtwClick();
    return {okno.zmienneRaportu(), okno.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().toImage()};
}

void BM_Raport(benchmark::State& state)
{
    const vvbench::ProgramFolder folder;
    const Okno okno = oknoPoObliczeniu(folder);
    const QString pdf = folder.file(QStringLiteral("raport.pdf"));
    const QString jpg = folder.file(QStringLiteral("rysunek.jpg"));
    QDir::setCurrent(folder.path());
    for (auto _ : state) {
        Report raport;
        raport.loadFromFile(QStringLiteral("Raport3.lrf"));
        for (const auto& [nazwa, wartosc] : okno.zmienne)
            raport.setVariable(nazwa, wartosc);
        raport.picture(QStringLiteral("Picture3"))
            .loadPicture(QStringLiteral("rysunek.jpg"), zapiszJpeg(okno.rysunek, jpg));
        raport.writePdf(pdf);
    }
    if (vvbench::errorCount() > 0)
        state.SkipWithError(vvbench::lastError().toStdString().c_str());
}
BENCHMARK(BM_Raport)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same page drawn directly: the texts of the default report with their
// fonts, boxes and alignments, its lines, frames and fills, and the section
// picture read from rysunek.jpg, on one QPdfWriter A4 page. The page's
// contents are gathered once from the filled template, as a program drawing
// its page directly would have them written in.
struct Napis
{
    QString tekst;
    QFont font;
    QRectF mm;
    int flagi;
    QColor kolor, tlo;
    double ramkaMm;
};

struct Kreska
{
    QRectF mm;
    double szerMm;
    bool prostokat;
    QColor tlo;
};

struct StronaWprost
{
    QPageLayout uklad;
    std::vector<Napis> napisy;
    std::vector<Kreska> kreski;
    QRectF obrazMm;
};

StronaWprost stronaRaportu(const vvbench::ProgramFolder& folder,
                           const std::vector<std::pair<QString, QString>>& zmienne)
{
    Report raport;
    raport.loadFromFile(folder.file(QStringLiteral("Raport3.lrf")));
    for (const auto& [nazwa, wartosc] : zmienne)
        raport.setVariable(nazwa, wartosc);
    const ReportPage& strona = raport.pages().front();
    StronaWprost s{strona.pageLayout(), {}, {}, {}};
    for (const auto& o : strona.objects()) {
        if (const auto* t = dynamic_cast<const TextView*>(o.get())) {
            const TextStyle& st = t->style();
            QFont f(st.family);
            f.setPointSizeF(st.pointSize);
            f.setBold(st.bold);
            f.setItalic(st.italic);
            // One page: the footer's page numbers are 1 of 1.
            const QString tekst = raport.substitute(t->text())
                                      .replace(QStringLiteral("[PAGES]"), QStringLiteral("1"))
                                      .replace(QStringLiteral("[PAGE]"), QStringLiteral("1"));
            s.napisy.push_back({tekst, f,
                                t->rectMm().adjusted(st.paddingMm, 0, -st.paddingMm, 0),
                                int(st.alignment) | Qt::TextWordWrap, st.color, st.fill, st.borderMm});
            if (st.fill.isValid() || st.borderMm > 0)
                s.kreski.push_back({t->rectMm(), st.borderMm, true, st.fill});
        } else if (const auto* l = dynamic_cast<const LineView*>(o.get())) {
            s.kreski.push_back({l->rectMm(), l->widthMm(), false, {}});
        } else if (const auto* r = dynamic_cast<const FrameView*>(o.get())) {
            s.kreski.push_back({r->rectMm(), r->widthMm(), true, {}});
        } else if (o->kind() == ReportObject::Kind::Picture) {
            s.obrazMm = o->rectMm();
            s.kreski.push_back({o->rectMm(), 0.2, true, {}});
        }
    }
    return s;
}

void BM_TaSamaStronaWprost(benchmark::State& state)
{
    const vvbench::ProgramFolder folder;
    const StronaWprost strona = stronaRaportu(folder, oknoPoObliczeniu(folder).zmienne);
    const QString pdf = folder.file(QStringLiteral("wprost.pdf"));
    const QString jpg = folder.file(QStringLiteral("rysunek.jpg"));
    for (auto _ : state) {
        const QImage obraz(jpg);
        QPdfWriter writer(pdf);
        writer.setPageLayout(strona.uklad);
        QPainter p(&writer);
        p.setRenderHint(QPainter::Antialiasing);
        const double k = writer.logicalDpiX() / 25.4;
        const auto dev = [k](const QRectF& mm) { return QRectF(mm.topLeft() * k, mm.size() * k); };
        for (const Kreska& r : strona.kreski) {
            if (r.tlo.isValid())
                p.fillRect(dev(r.mm), r.tlo);
            if (r.szerMm > 0) {
                p.setPen(QPen(Qt::black, r.szerMm * k));
                if (r.prostokat)
                    p.drawRect(dev(r.mm));
                else
                    p.drawLine(dev(r.mm).topLeft(), dev(r.mm).bottomRight());
            }
        }
        QSizeF rozmiar = obraz.size();
        rozmiar.scale(dev(strona.obrazMm).size(), Qt::KeepAspectRatio);
        QRectF cel(QPointF(), rozmiar);
        cel.moveCenter(dev(strona.obrazMm).center());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(cel, obraz);
        for (const Napis& n : strona.napisy) {
            p.setFont(n.font);
            p.setPen(n.kolor);
            p.drawText(dev(n.mm), n.flagi, n.tekst);
        }
        p.end();
    }
}
BENCHMARK(BM_TaSamaStronaWprost)->UseRealTime()->Unit(benchmark::kMillisecond);

// The report of the default case, filled once.
void wypelnij(Report& raport, const vvbench::ProgramFolder& folder)
{
    const Okno okno = oknoPoObliczeniu(folder);
    raport.loadFromFile(folder.file(QStringLiteral("Raport3.lrf")));
    for (const auto& [nazwa, wartosc] : okno.zmienne)
        raport.setVariable(nazwa, wartosc);
    const QString jpg = folder.file(QStringLiteral("rysunek.jpg"));
    raport.picture(QStringLiteral("Picture3")).loadPicture(jpg, zapiszJpeg(okno.rysunek, jpg));
}

void BM_ZapisPdf(benchmark::State& state)
{
    const vvbench::ProgramFolder folder;
    Report raport;
    wypelnij(raport, folder);
    const QString pdf = folder.file(QStringLiteral("raport.pdf"));
    for (auto _ : state)
        raport.writePdf(pdf);
}
BENCHMARK(BM_ZapisPdf)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DrukDoPliku(benchmark::State& state)
{
    const vvbench::ProgramFolder folder;
    Report raport;
    wypelnij(raport, folder);
    // As the print dialog leaves it for "Print to File (PDF)". Set up once, as
    // the preview sets up one printer per print before its dialog opens: a
    // new QPrinter asks the print server for its queues, which is no printing.
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(raport.pages().front().pageLayout());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(QStringLiteral("wydruk.pdf")));
    for (auto _ : state)
        raport.print(printer, printer.resolution());
}
BENCHMARK(BM_DrukDoPliku)->UseRealTime()->Unit(benchmark::kMillisecond);

const vvbench::Limit l1("report: template, variables, picture, PDF", "BM_Raport", 100);
const vvbench::Ratio r1("report PDF / same page drawn directly", "BM_Raport", "BM_TaSamaStronaWprost", 2.0);
const vvbench::Ratio r2("report printed to a file / saved as PDF", "BM_DrukDoPliku", "BM_ZapisPdf", 1.3);

} // namespace
